/*
 * Answers text lookups from per-language tables, either at once or from a queue that is drained
 * later.
 */
#include "engine/locale/string_table.h"

namespace engine {

void StringTable::SetTable(const std::string& language, Entries entries) {
  tables_[language] = std::move(entries);
}

std::vector<std::string> StringTable::Languages() const {
  std::vector<std::string> names;
  for (const auto& [name, entries] : tables_)
    names.push_back(name);
  return names;
}

bool StringTable::SetLanguage(const std::string& language) {
  if (!tables_.contains(language)) return false;
  // Choosing the current language again succeeds without raising the event.
  if (language_ == language) return true;
  language_ = language;
  languageChanged.Raise();
  return true;
}

std::optional<std::string> StringTable::Lookup(std::string_view key) const {
  // The order matters: a key missing from the current language's table falls through to the
  // fallback.
  for (const std::string* language : {&language_, &fallback_}) {
    auto table = tables_.find(*language);
    if (table == tables_.end()) continue;
    auto entry = table->second.find(key);
    if (entry != table->second.end()) return entry->second;
  }
  return std::nullopt;
}

void StringTable::LookupDeferred(std::string key, Callback callback) {
  pending_.emplace_back(std::move(key), std::move(callback));
}

void StringTable::DeliverPending() {
  // Callbacks may ask for more texts; those wait for the next frame.
  std::vector<std::pair<std::string, Callback>> due;
  // Swapping first keeps a callback that queues another lookup from growing the vector being
  // iterated.
  due.swap(pending_);
  for (auto& [key, callback] : due) {
    // The key is resolved now, in the language current at delivery; without a text the callback is
    // dropped uncalled.
    if (auto text = Lookup(key)) callback(*text);
  }
}

}  // namespace engine
