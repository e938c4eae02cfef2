#pragma once

#include <string>
#include <vector>

#include "game/presentation/menus/gui_panel.h"

namespace engine {
class StringTable;
}

namespace game {

class DeleteSaveMenu;
class NoticeMenu;
class SaveSlotGUI;
struct LoadReport;

// The save slots: load one, or delete one after a confirmation.
class LoadMenu : public GUIPanel {
 public:
  std::vector<SaveSlotGUI*> saveSlots;
  int hoverSlotID = -1;
  DeleteSaveMenu* deleteSaveMenu = nullptr;
  // Tells the player when a slot's files were damaged.
  NoticeMenu* noticeMenu = nullptr;

  void LoadGame(int slotID);
  void Hover(int slotID);
  void DeleteSaveGame(int slotID);
  void UpdateSaveSlotsInfo();
  // The delete shortcut ("DeleteSlot": X on the keyboard, the west button of a gamepad) was
  // pressed.
  void OnDeleteShortcut();

  bool Loading() const { return loading_; }
  // The player-facing account of a damaged slot: empty when nothing went wrong.
  static std::string DamageNotice(const engine::StringTable& strings, int slotID,
                                  const LoadReport& report);

 protected:
  void SetUp() override;
  void Update() override;

 private:
  void StartLoading();
  // Set by the first pick: later presses (a double click, a second pad button) do nothing.
  bool loading_ = false;
};

}  // namespace game
