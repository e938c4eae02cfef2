/*
 * Picks the string table to use from the settings and writes the player's choice back. Step goes
 * through Choose, so a language is stored only after the string table has accepted it.
 */
#include "game/presentation/menus/language.h"

#include <algorithm>

#include "engine/engine.h"

namespace game {

void Language::Restore(engine::Engine& engine) {
  const std::string stored = engine.settings().GetString(kSettingKey, "");
  engine::StringTable& strings = engine.strings();
  if (!stored.empty() && strings.HasLanguage(stored)) {
    strings.SetLanguage(stored);
  } else {
    // The fallback is not stored, so the player's earlier choice is kept and applies again once
    // its table is back.
    strings.SetLanguage(strings.FallbackLanguage());
  }
}

bool Language::Choose(engine::Engine& engine, const std::string& language) {
  if (!engine.strings().SetLanguage(language)) return false;
  engine.settings().SetString(kSettingKey, language);
  return true;
}

void Language::Step(engine::Engine& engine, int step) {
  const std::vector<std::string> languages = engine.strings().Languages();
  if (languages.empty()) return;
  const auto current = std::find(languages.begin(), languages.end(), engine.strings().Language());
  const int count = static_cast<int>(languages.size());
  // A current language missing from the list counts as the first.
  const int index = current == languages.end() ? 0 : static_cast<int>(current - languages.begin());
  // Adding count keeps a backward step in range: with 3 languages, index 0 and step -1 give (-1 +
  // 3) % 3 = 2, the last one.
  const int next = ((index + step) % count + count) % count;
  Choose(engine, languages[next]);
}

}  // namespace game
