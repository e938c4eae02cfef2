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
// the content and the template values, and the save controller over a save folder.
class GameStart {
 public:
  // False, with `error` set, when the template values cannot be read.
  static bool RegisterScenes(engine::Engine& engine, std::shared_ptr<const game::Content> content,
                             const std::filesystem::path& dataDir, std::string& error);
  // The one save controller, kept across scenes, keeping its slots in `saveDir`.
  static game::SaveLoadController& MakeSaveController(engine::Engine& engine,
                                                      const std::filesystem::path& saveDir);
  // Until the menus come: straight into slot 0, a new game the first time.
  static void EnterFirstSlot(engine::Engine& engine);
};

}  // namespace app
