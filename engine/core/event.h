#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// What a subscription needs to know of its event, whatever the event's arguments.
class SlotList {
 public:
  virtual ~SlotList() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Owns one handler's place in an event. Dropping the handle (or its owner) unsubscribes, so a
// listener that goes away can never be called again. Outliving the event is harmless.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::SlotList> list, uint64_t id)
      : list_(std::move(list)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      list_ = std::move(other.list_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto list = list_.lock(); list && id_ != 0) list->Remove(id_);
    list_.reset();
    id_ = 0;
  }
  bool Active() const { return id_ != 0 && !list_.expired(); }

 private:
  std::weak_ptr<detail::SlotList> list_;
  uint64_t id_ = 0;
};

// A multicast callback raised synchronously by its owner. Handlers run in subscription order;
// a handler added while the event is being raised first runs at the next raise, and one removed
// while it is being raised is not called after its removal.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : slots_(std::make_shared<Slots>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const uint64_t id = ++slots_->nextId;
    slots_->entries.push_back({id, std::move(handler), true});
    return Subscription(slots_, id);
  }

  void Raise(Args... args) const {
    // Keeps the list alive should a handler destroy the event's owner.
    auto slots = slots_;
    const size_t count = slots->entries.size();
    ++slots->raising;
    for (size_t i = 0; i < count; ++i) {
      if (!slots->entries[i].live) continue;
      // A copy, so that a handler removing itself does not destroy the function it runs in.
      Handler handler = slots->entries[i].handler;
      handler(args...);
    }
    if (--slots->raising == 0) slots->Compact();
  }

  size_t Count() const { return slots_->entries.size() - slots_->dead; }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    bool live = true;
  };
  // Entries stay in subscription order, which is also the order of their ids, so a removal
  // finds its entry by halving; the dead are swept once they make up half the list. Thousands
  // of subscribers leaving together (a big field's plants at the end of a game) then cost
  // little instead of a walk of the whole list each.
  struct Slots final : detail::SlotList {
    std::vector<Entry> entries;
    uint64_t nextId = 0;
    int raising = 0;
    size_t dead = 0;

    void Remove(uint64_t id) override {
      auto it =
          std::lower_bound(entries.begin(), entries.end(), id,
                           [](const Entry& entry, uint64_t wanted) { return entry.id < wanted; });
      if (it == entries.end() || it->id != id || !it->live) return;
      it->live = false;
      // Let go of what the handler holds now; a handler running at this moment runs on its copy.
      it->handler = nullptr;
      ++dead;
      if (raising == 0) Compact();
    }
    void Compact() {
      if (dead == 0 || dead * 2 < entries.size()) return;
      std::erase_if(entries, [](const Entry& e) { return !e.live; });
      dead = 0;
    }
  };
  std::shared_ptr<Slots> slots_;
};

}  // namespace engine
