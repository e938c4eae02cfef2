/*
 * Keeps counts in a vector, for order, and finds them through a map from key to vector index.
 */
#include "game/persistence/count_map.h"

#include <limits>

namespace game {

void CountMap::Add(const std::string& key, int32_t amount) {
  // The index stored for a new key is the slot it is about to fill, so the append must follow at
  // once.
  auto [it, fresh] = index_.emplace(key, entries_.size());
  if (fresh) entries_.emplace_back(key, 0);
  int32_t& count = entries_[it->second].second;
  if (amount <= 0) return;
  // Summed in 64 bits: 2147483000 + 1000 is capped at 2147483647 and does not wrap.
  const int64_t sum = int64_t{count} + amount;
  count = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

void CountMap::Set(const std::string& key, int32_t value) {
  auto [it, fresh] = index_.emplace(key, entries_.size());
  if (fresh) {
    entries_.emplace_back(key, value);
  } else {
    entries_[it->second].second = value;
  }
}

int32_t CountMap::Get(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? 0 : entries_[it->second].second;
}

}  // namespace game
