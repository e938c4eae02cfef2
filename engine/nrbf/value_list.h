/*
 * Keeps values in one of two places: the fixed array, counted by size_, or the vector once onHeap_
 * is set. The accessors pick the store by that flag, so callers see one contiguous range either
 * way. Growth past the array goes through Spill, after which size_ is 0 and the vector does the
 * counting. A list on the heap stays there even when it shrinks, until clear or an assignment
 * resets it.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/nrbf/value.h"

namespace engine::nrbf {

// The member values of a class object. Records have a dozen members or fewer, so they are held
// in the object itself, which then takes one allocation instead of two: a save is tens of
// thousands of such objects. Longer lists move to the heap.
class ValueList {
 public:
  static constexpr size_t kInline = 12;

  ValueList() = default;
  ValueList(std::initializer_list<Value> values) { *this = values; }
  ValueList(const ValueList&) = default;
  ValueList& operator=(const ValueList&) = default;
  ValueList(ValueList&& other) noexcept { *this = std::move(other); }
  ValueList& operator=(ValueList&& other) noexcept {
    if (this == &other) return *this;
    clear();
    onHeap_ = other.onHeap_;
    // A heap list hands over its vector whole; inline values live inside the source and have to be
    // moved slot by slot.
    if (onHeap_) {
      heap_ = std::move(other.heap_);
    } else {
      for (uint32_t i = 0; i < other.size_; ++i)
        inline_[i] = std::move(other.inline_[i]);
      size_ = other.size_;
    }
    // Nulls the moved-from slots and drops onHeap_, leaving the source an empty inline list.
    other.clear();
    return *this;
  }
  ValueList& operator=(std::initializer_list<Value> values) {
    clear();
    reserve(values.size());
    for (const Value& v : values)
      push_back(v);
    return *this;
  }

  size_t size() const { return onHeap_ ? heap_.size() : size_; }
  bool empty() const { return size() == 0; }
  Value* data() { return onHeap_ ? heap_.data() : inline_.data(); }
  const Value* data() const { return onHeap_ ? heap_.data() : inline_.data(); }
  Value* begin() { return data(); }
  Value* end() { return data() + size(); }
  const Value* begin() const { return data(); }
  const Value* end() const { return data() + size(); }
  Value& operator[](size_t i) { return data()[i]; }
  const Value& operator[](size_t i) const { return data()[i]; }
  Value& back() { return data()[size() - 1]; }

  // Taking the value by copy keeps it valid when it comes from this same list, whose elements
  // Spill moves. The 13th value finds size_ at 12 and goes to the heap with the others.
  void push_back(Value value) {
    if (!onHeap_ && size_ < kInline) {
      inline_[size_++] = std::move(value);
      return;
    }
    if (!onHeap_) Spill(size_ + 1);
    heap_.push_back(std::move(value));
  }
  void pop_back() {
    if (onHeap_) {
      heap_.pop_back();
    } else {
      // The list must not be empty, or size_ would wrap around.
      inline_[--size_] = Value();
    }
  }
  void reserve(size_t count) {
    if (count <= kInline && !onHeap_) return;
    if (!onHeap_) Spill(count);
    heap_.reserve(count);
  }
  void resize(size_t count) {
    if (!onHeap_ && count <= kInline) {
      // Growing from 3 to 7 writes nothing, as slots 3 to 6 are null already; shrinking from 7 to
      // 3 nulls them again.
      for (size_t i = count; i < size_; ++i)
        inline_[i] = Value();
      size_ = static_cast<uint32_t>(count);
      return;
    }
    if (!onHeap_) Spill(count);
    heap_.resize(count);
  }
  void clear() {
    for (uint32_t i = 0; i < size_; ++i)
      inline_[i] = Value();
    size_ = 0;
    heap_.clear();
    onHeap_ = false;
  }

 private:
  void Spill(size_t capacity) {
    heap_.reserve(std::max<size_t>(capacity, 2 * kInline));
    for (uint32_t i = 0; i < size_; ++i)
      heap_.push_back(std::move(inline_[i]));
    for (uint32_t i = 0; i < size_; ++i)
      inline_[i] = Value();
    size_ = 0;
    onHeap_ = true;
  }

  // Slots past size_ always hold nulls.
  std::array<Value, kInline> inline_;
  std::vector<Value> heap_;
  uint32_t size_ = 0;
  bool onHeap_ = false;
};

}  // namespace engine::nrbf
