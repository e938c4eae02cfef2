/*
 * Asks before a save slot is wiped. DeleteSaveGame remembers the slot and opens the dialog, Yes
 * starts that slot anew and has the load menu refresh its rows, and No only closes. The slot
 * number is kept after closing, so a language change can rebuild the title at any time.
 */
#include "game/presentation/menus/delete_save_menu.h"

#include "engine/engine.h"
#include "game/core/utils.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/menus/load_menu.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

void DeleteSaveMenu::Awake() {
  GUIPanel::Awake();
  Listen(engine().strings().languageChanged, [this] { Retitle(); });
}

void DeleteSaveMenu::SetUp() {
  GUIPanel::SetUp();
  if (!loadMenu) {
    if (auto* panel = scene().Find("LoadMenuPanel")) loadMenu = panel->GetComponent<LoadMenu>();
  }
  if (!title) {
    if (auto* object = gameObject().Find("MenuPanel/Title"))
      title = object->GetComponent<TextWobbleEffect>();
  }
}

void DeleteSaveMenu::DeleteSaveGame(int slot) {
  slotID = slot;
  Retitle();
  OpenMenu();
}

void DeleteSaveMenu::Retitle() {
  // Until a first slot is asked about slotID is -1, and a language change leaves the title alone.
  if (!title || slotID < 0) return;
  title->SetLabelText(
      UiFormat::Format(Utils::GetLocalizedString(engine().strings(), "delete_save_title"),
                       {std::to_string(slotID + 1)}));
}

void DeleteSaveMenu::Yes() {
  // Only an open dialog deletes: a stray submit after it closed must not.
  if (!show) return;
  if (auto* saves = SaveLoadController::instance; saves && slotID >= 0) {
    // NewSave takes no argument, so the slot has to be set before it.
    saves->slotID = slotID;
    saves->NewSave();
  }
  if (loadMenu) loadMenu->UpdateSaveSlotsInfo();
  CloseMenu();
}

void DeleteSaveMenu::No() {
  CloseMenu();
}

}  // namespace game
