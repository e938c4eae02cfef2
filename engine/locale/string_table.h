#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

// Localised texts by key, one table per language, with a fallback language for keys the
// current one lacks. Deferred lookups are answered on a later frame, as a table that streams
// in would answer them.
class StringTable {
 public:
  using Entries = std::map<std::string, std::string, std::less<>>;
  using Callback = std::function<void(const std::string&)>;

  void SetTable(const std::string& language, Entries entries);
  bool HasLanguage(const std::string& language) const { return tables_.contains(language); }
  std::vector<std::string> Languages() const;

  const std::string& Language() const { return language_; }
  // Switching language re-answers nothing by itself; listeners of `languageChanged` refresh.
  bool SetLanguage(const std::string& language);
  // Raised after the current language changed.
  Event<> languageChanged;
  const std::string& FallbackLanguage() const { return fallback_; }
  void SetFallbackLanguage(std::string language) { fallback_ = std::move(language); }

  // The text of `key` in the current language, else in the fallback language.
  std::optional<std::string> Lookup(std::string_view key) const;
  // Answers through `callback` during the next DeliverPending, if the key exists.
  void LookupDeferred(std::string key, Callback callback);
  // Called by the engine once per frame.
  void DeliverPending();
  size_t PendingCount() const { return pending_.size(); }

 private:
  std::map<std::string, Entries> tables_;
  std::string language_ = "en";
  std::string fallback_ = "en";
  std::vector<std::pair<std::string, Callback>> pending_;
};

}  // namespace engine
