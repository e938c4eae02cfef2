#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ActionMap;
}

namespace game {

// The player's changes to the key and pad bindings, as the options make them: one control an
// action, a control taken from another action swapped over to it, kept in a file of their own
// beside the settings.
class BindingEditor {
 public:
  // The actions a player may rebind, in the order the options list them.
  static const std::vector<std::string>& Rebindable();

  // Binds `path` ("Keyboard/G", "Gamepad/North") alone to `action` in `scheme`. When another
  // rebindable action of the scheme had it, that one gets `action`'s old control; its name is
  // returned (empty when nothing clashed).
  static std::string Rebind(engine::ActionMap& actions, std::string_view action,
                            std::string_view scheme, const std::string& path);
  // Back to the authored bindings; the file is rewritten empty.
  static void RestoreDefaults(engine::ActionMap& actions, const std::string& file);
  // Writes the overrides when there is a file to write to (none in tests and shots).
  static bool Store(const engine::ActionMap& actions, const std::string& file);
};

}  // namespace game
