#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// Counts by key, in the order the keys were first added (the order the statistics menu lists
// them in, and the order the file keeps).
class CountMap {
 public:
  using Entry = std::pair<std::string, int32_t>;

  // Adds `amount` to the key's count, adding the key first if it is new. Counts never go down
  // and stop at the largest int32 rather than wrap to a negative number; a negative amount only
  // registers the key.
  void Add(const std::string& key, int32_t amount);
  // Sets a count as read from disk.
  void Set(const std::string& key, int32_t value);

  int32_t Get(std::string_view key) const;
  bool Contains(std::string_view key) const { return index_.contains(std::string(key)); }
  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace game
