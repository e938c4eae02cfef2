#include "game/presentation/menus/in_game_menu.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/menus/options_menu.h"
#include "game/presentation/labels/tool_tip.h"

namespace game {

void InGameMenu::Awake() {
  GUIPanel::Awake();
  if (!gameSavedToolTip) {
    if (auto* label = gameObject().Find("MenuPanel/GameSavedLabel"))
      gameSavedToolTip = label->GetComponent<ToolTip>();
  }
}

void InGameMenu::Show(bool value) {
  show = value;
  // Real-time effects (this menu's own motion among them) keep running through the pause.
  engine().time().timeScale = value ? 0.0f : 1.0f;
  if (show) {
    OpenMenu();
  } else {
    // Leaving the menu leaves its options too.
    if (OptionsOpen()) optionsMenu->CloseMenu();
    CloseMenu();
  }
}

void InGameMenu::OpenOptions() {
  if (!show || !optionsMenu || OptionsOpen()) return;
  if (animator) animator->SetBool("Show", false);
  optionsMenu->OpenMenu();
}

void InGameMenu::CloseOptions() {
  if (!OptionsOpen()) return;
  optionsMenu->CloseMenu();
  if (show) OpenMenu();
}

bool InGameMenu::OptionsOpen() const {
  return optionsMenu && (optionsMenu->show || optionsMenu->PageOpen());
}

void InGameMenu::Continue() {
  engine().ui().SetSelected(nullptr);
  Show(false);
}

void InGameMenu::SaveGame() {
  auto* saves = SaveLoadController::instance;
  if (saves && saves->Save() && gameSavedToolTip) gameSavedToolTip->ShowTimed();
}

void InGameMenu::MainMenu() {
  // The scene switch waits for the end of the frame: a second press must not save again.
  if (leaving_) return;
  leaving_ = true;
  if (auto* saves = SaveLoadController::instance) saves->Save();
  engine().LoadScene("MainMenu");
}

}  // namespace game
