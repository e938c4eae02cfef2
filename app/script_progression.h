#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// The script commands that work the progression screens as a player would: claiming a task in
// the task menu, buying a plant upgrade, typing in the console, clicking any interface button.
// Each returns the empty string on success, else what kept it from running.
class ScriptProgression {
 public:
  // Runs `count` frames of the game.
  using Frames = std::function<void(long count)>;
  // The keyboard and mouse the script plays with.
  static constexpr int kKeyboard = 1;
  static constexpr int kMouse = 2;

  static std::string Claim(engine::Engine& engine, const std::string& taskID, const Frames& frames);
  static std::string Upgrade(engine::Engine& engine, const std::string& plantID,
                             const std::string& stat, const Frames& frames);
  static std::string Console(engine::Engine& engine, const std::string& text, const Frames& frames);
  static std::string Button(engine::Engine& engine, const std::string& name, const Frames& frames);
};

}  // namespace app
