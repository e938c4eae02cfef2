#include "app/game_start.h"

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
  // The folder first: the controller makes its slot folders when it is made.
  engine.storage().SetRoot(saveDir);
  engine::GameObject& holder = engine.scene().CreateObject("SaveLoadController");
  holder.DontDestroyOnLoad();
  return holder.AddComponent<game::SaveLoadController>();
}

void GameStart::EnterFirstSlot(engine::Engine& engine) {
  auto* saves = game::SaveLoadController::instance;
  if (!saves) return;
  saves->slotID = 0;
  saves->Load();
  engine.LoadScene(game::GameSceneBuilder::kSceneName);
}

}  // namespace app
