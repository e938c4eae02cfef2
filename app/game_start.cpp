#include "app/game_start.h"

#include <cstdlib>

#include "engine/engine.h"
#include "game/persistence/save_load_controller.h"
#include "game/scenes/game_scene_builder.h"
#include "game/scenes/template_values.h"

namespace app {

bool GameStart::RegisterScenes(engine::Engine& engine, std::shared_ptr<const game::Content> content,
                               const std::filesystem::path& dataDir, std::string& error) {
  auto templates = game::TemplateValues::Load(dataDir, error);
  if (!templates) return false;
  game::GameSceneBuilder::Register(engine, {std::move(content), std::move(*templates)});
  return true;
}

game::SaveLoadController& GameStart::MakeSaveController(engine::Engine& engine,
                                                        const std::filesystem::path& saveDir) {
  engine::GameObject& holder = engine.scene().CreateObject("SaveLoadController");
  holder.DontDestroyOnLoad();
  auto& saves = holder.AddComponent<game::SaveLoadController>();
  saves.root = saveDir.string();
  return saves;
}

std::filesystem::path GameStart::DefaultSaveFolder() {
  if (const char* own = std::getenv("SUNPATCH_SAVE_DIR"); own && *own) return own;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "sunpatch";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "sunpatch";
}

void GameStart::EnterFirstSlot(engine::Engine& engine) {
  auto* saves = game::SaveLoadController::instance;
  if (!saves) return;
  saves->slotID = 0;
  saves->Load();
  engine.LoadScene(game::GameSceneBuilder::kSceneName);
}

}  // namespace app
