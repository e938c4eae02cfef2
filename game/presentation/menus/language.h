#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

// The player's choice of language, remembered in the stored settings.
struct Language {
  static constexpr const char* kSettingKey = "Language";

  // The remembered language, if its table is there; the fallback language otherwise.
  static void Restore(engine::Engine& engine);
  // The next (or previous, for a negative step) language in name order, remembered.
  static void Step(engine::Engine& engine, int step);
  // Makes `language` current and remembers it; false for a language without a table.
  static bool Choose(engine::Engine& engine, const std::string& language);
};

}  // namespace game
