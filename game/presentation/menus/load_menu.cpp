/*
 * Lists the save slots and starts a game from one of them. The slot table is loaded once at
 * set-up, and the rows are filled from it then and whenever the delete dialog asks. LoadGame loads
 * the slot at once, but the scene changes only after any damage has been told. Deleting goes
 * through a separate dialog, reached by a call with a slot or by the shortcut on the hovered one.
 */
#include "game/presentation/menus/load_menu.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/core/utils.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/menus/delete_save_menu.h"
#include "game/presentation/menus/notice_menu.h"
#include "game/presentation/menus/save_slot_gui.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

void LoadMenu::SetUp() {
  GUIPanel::SetUp();
  auto* saves = SaveLoadController::instance;
  if (saves) {
    // Has to come before UpdateSaveSlotsInfo, which shows whatever slot table the controller
    // holds.
    const FileLoadOutcome table = saves->LoadSlotsInfo();
    if (noticeMenu && (table == FileLoadOutcome::Rebuilt || table == FileLoadOutcome::Damaged)) {
      noticeMenu->Tell(Utils::GetLocalizedString(engine().strings(), "notice_title"),
                       Utils::GetLocalizedString(engine().strings(), "slot_table_rebuilt"), {});
    }
  }
  if (!deleteSaveMenu) {
    if (auto* panel = scene().Find("DeleteSaveMenuPanel"))
      deleteSaveMenu = panel->GetComponent<DeleteSaveMenu>();
  }
  UpdateSaveSlotsInfo();
}

void LoadMenu::UpdateSaveSlotsInfo() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  const auto& slots = saves->savesInfo->slots;
  // The table and the rows may differ in number: only slots present in both are filled, and a slot
  // without data is shown as new.
  for (size_t i = 0; i < slots.size() && i < saveSlots.size(); ++i) {
    if (!saveSlots[i]) continue;
    if (slots[i]) {
      saveSlots[i]->SetInfo(slots[i]->saveDate);
    } else {
      saveSlots[i]->SetInfoNew();
    }
  }
}

// A negative slot means that none is hovered, which turns the delete shortcut off.
void LoadMenu::Hover(int slotID) {
  hoverSlotID = slotID;
}

void LoadMenu::Update() {
  const engine::InputAction* shortcut = engine().input().actions().Find("DeleteSlot");
  if (shortcut && shortcut->WasPressedThisFrame()) OnDeleteShortcut();
}

void LoadMenu::OnDeleteShortcut() {
  if (show && hoverSlotID >= 0) DeleteSaveGame(hoverSlotID);
}

void LoadMenu::DeleteSaveGame(int slotID) {
  // Once a slot is being loaded nothing can be deleted, even while the damage notice is still
  // waiting for an answer.
  if (!show || loading_ || slotID < 0 || slotID >= static_cast<int>(saveSlots.size())) return;
  if (deleteSaveMenu) deleteSaveMenu->DeleteSaveGame(slotID);
}

void LoadMenu::LoadGame(int slotID) {
  auto* saves = SaveLoadController::instance;
  if (loading_ || !saves) return;
  // Stays set while the notice is open, so a second pick cannot load another slot beneath it.
  loading_ = true;
  saves->slotID = slotID;
  const LoadReport report = saves->Load();
  const std::string notice = DamageNotice(engine().strings(), slotID, report);
  if (!notice.empty() && noticeMenu) {
    // The player reads what happened first; the game starts when they go on.
    noticeMenu->Tell(Utils::GetLocalizedString(engine().strings(), "notice_title"), notice,
                     [this] { StartLoading(); });
    return;
  }
  // Without a notice menu the damage goes untold and the game starts all the same.
  StartLoading();
}

void LoadMenu::StartLoading() {
  engine().LoadScene("LoadingScene");
}

// Each file has a single outcome, so the notice has at most two lines, the save's before the
// statistics'. Outcomes not named here add nothing.
std::string LoadMenu::DamageNotice(const engine::StringTable& strings, int slotID,
                                   const LoadReport& report) {
  const std::string slot = std::to_string(slotID + 1);
  std::string notice;
  auto add = [&](const char* key) {
    if (!notice.empty()) notice += "\n";
    notice += UiFormat::Format(Utils::GetLocalizedString(strings, key), {slot});
  };
  if (report.save == FileLoadOutcome::RecoveredFromBackup) add("save_recovered_from_backup");
  if (report.save == FileLoadOutcome::Damaged) add("save_damaged_new_game");
  if (report.statistics == FileLoadOutcome::RecoveredFromBackup)
    add("statistics_recovered_from_backup");
  if (report.statistics == FileLoadOutcome::Damaged) add("statistics_damaged_reset");
  return notice;
}

}  // namespace game
