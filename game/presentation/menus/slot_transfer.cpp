#include "game/presentation/menus/slot_transfer.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/storage/storage.h"
#include "game/core/utils.h"
#include "game/persistence/save_load_controller.h"
#include "game/persistence/save_transfer.h"
#include "game/presentation/menus/load_menu.h"
#include "game/presentation/menus/notice_menu.h"

namespace game {

namespace fs = std::filesystem;

namespace {
constexpr const char* kExtension = ".sunpatch";
}  // namespace

void SlotTransfer::Awake() {
  if (exportFolder.empty()) exportFolder = engine::Storage::ResolveExportFolder();
}

void SlotTransfer::Update() {
  if (!loadMenu || !loadMenu->show || loadMenu->Loading() || loadMenu->hoverSlotID < 0) return;
  if (noticeMenu && noticeMenu->show) return;
  auto& actions = engine().input().actions();
  const engine::InputAction* exportKey = actions.Find("ExportSlot");
  const engine::InputAction* importKey = actions.Find("ImportSlot");
  if (exportKey && exportKey->WasPressedThisFrame()) {
    Export(loadMenu->hoverSlotID);
  } else if (importKey && importKey->WasPressedThisFrame()) {
    Import(loadMenu->hoverSlotID);
  }
}

void SlotTransfer::Export(int slot) {
  const fs::path root = engine().storage().Root();
  std::error_code ec;
  fs::create_directories(exportFolder, ec);
  std::string stamp;
  for (char c : engine().clock().Now().ToText().substr(0, 19)) {
    if (c >= '0' && c <= '9') stamp += c;
  }
  const fs::path file =
      exportFolder / ("sunpatch-slot" + std::to_string(slot) + "-" + stamp + kExtension);
  Tell(SaveTransfer::Export(root, slot, file).message);
}

fs::path SlotTransfer::NewestExport() const {
  fs::path newest;
  fs::file_time_type newestTime{};
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(exportFolder, ec)) {
    if (entry.path().extension() != kExtension || !entry.is_regular_file(ec)) continue;
    const auto time = entry.last_write_time(ec);
    if (newest.empty() || time > newestTime) {
      newest = entry.path();
      newestTime = time;
    }
  }
  return newest;
}

void SlotTransfer::Import(int slot) {
  const fs::path file = NewestExport();
  if (file.empty()) {
    Tell(Utils::GetLocalizedString(engine().strings(), "import_none") + " " +
         exportFolder.string());
    return;
  }
  // Never over a game from here: the player deletes the slot first, after being asked.
  const auto result = SaveTransfer::Import(file, engine().storage().Root(), slot, false);
  if (result.ok && SaveLoadController::instance) {
    SaveLoadController::instance->LoadSlotsInfo();
    if (loadMenu) loadMenu->UpdateSaveSlotsInfo();
  }
  Tell(result.message);
}

void SlotTransfer::Tell(const std::string& text) {
  engine().log().Info(text);
  if (noticeMenu)
    noticeMenu->Tell(Utils::GetLocalizedString(engine().strings(), "transfer_title"), text, {});
}

}  // namespace game
