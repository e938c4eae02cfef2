#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::nrbf {

// A map from keys to object ids, open-addressed in one array: the writer looks up every object
// and string it meets, tens of thousands in a large save, and a node per entry costs more than
// the lookup itself.
template <class Key, class Hash = std::hash<Key>>
class IdTable {
 public:
  // The id stored for `key`, inserting `id` first if there is none; `inserted` tells which.
  int32_t FindOrInsert(const Key& key, int32_t id, bool& inserted) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    size_t at = Slot(key);
    while (slots_[at].id != 0) {
      if (slots_[at].key == key) {
        inserted = false;
        return slots_[at].id;
      }
      at = (at + 1) & (slots_.size() - 1);
    }
    slots_[at] = {key, id};
    ++count_;
    inserted = true;
    return id;
  }
  // 0 when the key is absent (no object has id 0).
  int32_t Find(const Key& key) const {
    if (slots_.empty()) return 0;
    for (size_t at = Slot(key); slots_[at].id != 0; at = (at + 1) & (slots_.size() - 1)) {
      if (slots_[at].key == key) return slots_[at].id;
    }
    return 0;
  }

 private:
  // Pointers hash to themselves, whose low bits are always 0: spread every bit before masking.
  size_t Slot(const Key& key) const {
    const uint64_t h = static_cast<uint64_t>(Hash()(key)) * 0x9e3779b97f4a7c15ULL;
    return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
  }
  struct Entry {
    Key key{};
    int32_t id = 0;
  };
  void Grow() {
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    count_ = 0;
    bool ignored;
    for (const Entry& slot : old) {
      if (slot.id != 0) FindOrInsert(slot.key, slot.id, ignored);
    }
  }

  std::vector<Entry> slots_;
  size_t count_ = 0;
};

}  // namespace engine::nrbf
