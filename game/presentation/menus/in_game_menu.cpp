#include "game/presentation/menus/in_game_menu.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "game/core/utils.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/menus/notice_menu.h"
#include "game/presentation/menus/options_menu.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

void InGameMenu::Awake() {
  GUIPanel::Awake();
  if (!gameSavedToolTip) {
    if (auto* label = gameObject().Find("MenuPanel/GameSavedLabel"))
      gameSavedToolTip = label->GetComponent<ToolTip>();
  }
  if (auto* saves = SaveLoadController::instance) {
    Listen(saves->onSaveFinished,
           [this](bool ok, const std::string& reason) { SaveFinished(ok, reason); });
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
  if (!saves) return;
  savePressed_ = true;
  saves->SaveInBackground();
}

void InGameMenu::SaveFinished(bool ok, const std::string& reason) {
  const bool pressed = std::exchange(savePressed_, false);
  // Leaving asks its own question.
  if (leaving_) return;
  if (ok) {
    toldFailure_.clear();
    if (pressed && gameSavedToolTip) gameSavedToolTip->ShowTimed();
    return;
  }
  if (!pressed && reason == toldFailure_) return;
  toldFailure_ = reason;
  if (!noticeMenu) return;
  const auto& strings = engine().strings();
  noticeMenu->Tell(Utils::GetLocalizedString(strings, "save_failed_title"),
                   UiFormat::Format(Utils::GetLocalizedString(strings, "save_failed"), {reason}),
                   {});
}

void InGameMenu::MainMenu() {
  // The scene switch waits for the end of the frame: a second press must not save again.
  if (leaving_) return;
  leaving_ = true;
  auto* saves = SaveLoadController::instance;
  // Leaving waits for the save: the game must not go before it is safe on disk.
  if (!saves || saves->Save()) {
    Leave();
    return;
  }
  // Leaving now would lose what was played since the last save: the player decides.
  if (!noticeMenu) {
    leaving_ = false;
    return;
  }
  const auto& strings = engine().strings();
  noticeMenu->Ask(
      Utils::GetLocalizedString(strings, "save_failed_title"),
      UiFormat::Format(Utils::GetLocalizedString(strings, "save_failed_leave"),
                       {saves->lastSaveReason}),
      [this] { leaving_ = false; }, [this] { Leave(); });
}

void InGameMenu::Leave() {
  engine().LoadScene("MainMenu");
}

}  // namespace game
