#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace game {
class Content;
class SaveLoadController;
}  // namespace game

namespace app {

// What every way of playing needs before its first frame: the game's scenes registered from
// the content and the template values, the texts in every language (the player's own chosen),
// and the save controller over a save folder.
class GameStart {
 public:
  // False, with `error` set, when the template values cannot be read.
  static bool RegisterScenes(engine::Engine& engine, std::shared_ptr<const game::Content> content,
                             const std::filesystem::path& dataDir, std::string& error);
  // The one save controller, kept across scenes, keeping its slots in `saveDir`.
  static game::SaveLoadController& MakeSaveController(engine::Engine& engine,
                                                      const std::filesystem::path& saveDir);
  // The main menu; on the very first start (no slot table yet) it goes straight into a new game
  // in slot 0.
  static void EnterMainMenu(engine::Engine& engine);
};

}  // namespace app
