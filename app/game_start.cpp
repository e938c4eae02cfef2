/*
 * Prepares an engine for play in three steps that callers run themselves: register the scenes,
 * make the save controller, enter the main menu. A script run uses the first two and loads the
 * game scene itself.
 */
#include "app/game_start.h"

#include "engine/engine.h"
#include "engine/locale/locale_folder.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/menus/accessibility.h"
#include "game/presentation/menus/interface_scale.h"
#include "game/presentation/menus/language.h"
#include "game/scenes/game_scene_builder.h"
#include "game/scenes/loading_screen.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/template_values.h"

namespace app {

bool GameStart::RegisterScenes(engine::Engine& engine, std::shared_ptr<const game::Content> content,
                               const std::filesystem::path& dataDir, std::string& error) {
  // Loaded before anything is registered, so a failure returns with the engine's scenes untouched.
  auto templates = game::TemplateValues::Load(dataDir, error);
  if (!templates) return false;
  game::GameSceneBuilder::Register(engine, {std::move(content), std::move(*templates)});
  game::MainMenuScene::Register(engine);
  game::LoadingScreen::Register(engine);
  std::string localeError;
  // Missing or broken texts are logged and the start goes on, unlike the template values above.
  if (!engine::LocaleFolder::Load(engine.strings(), dataDir / "locale", localeError))
    engine.log().Warning("Texts: " + localeError);
  // Restored after the texts are loaded, so that the language is chosen with the string table
  // already filled.
  game::Language::Restore(engine);
  game::InterfaceScale::Restore(engine);
  game::Accessibility::Restore(engine);
  return true;
}

game::SaveLoadController& GameStart::MakeSaveController(engine::Engine& engine,
                                                        const std::filesystem::path& saveDir) {
  // The folder first: the controller makes its slot folders when it is made.
  engine.storage().SetRoot(saveDir);
  engine::GameObject& holder = engine.scene().CreateObject("SaveLoadController");
  // The controller has to outlive the change from menu to game scene, so its holder is exempt from
  // the clearing a scene load does.
  holder.DontDestroyOnLoad();
  auto& controller = holder.AddComponent<game::SaveLoadController>();
  controller.startNewGameFirstStart = true;
  return controller;
}

void GameStart::EnterMainMenu(engine::Engine& engine) {
  engine.LoadScene(game::MainMenuScene::kName);
}

}  // namespace app
