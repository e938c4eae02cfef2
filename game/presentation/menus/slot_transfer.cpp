/*
 * Moves save slots to and from single files, with the configured folders as the limit on both
 * directions. Update turns a key press over a hovered slot into opening the picker, and the picker
 * calls back into Export or Import with the choice. Import passes through Finish, directly or
 * after a confirmed question, and the outcomes are reported through Tell.
 */
#include "game/presentation/menus/slot_transfer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/storage/storage.h"
#include "game/core/utils.h"
#include "game/persistence/save_load_controller.h"
#include "game/persistence/save_transfer.h"
#include "game/presentation/menus/load_menu.h"
#include "game/presentation/menus/notice_menu.h"
#include "game/presentation/menus/transfer_picker.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

namespace fs = std::filesystem;

namespace {
constexpr const char* kExtension = ".sunpatch";
}  // namespace

void SlotTransfer::Awake() {
  // Folders set before Awake are kept; the defaults fill in just for an empty list.
  if (folders.empty()) folders = engine::Storage::ResolveTransferFolders();
}

void SlotTransfer::Update() {
  // Keys are ignored while the menu is loading, no slot is hovered, or a notice or the picker is
  // already open, so one press cannot stack panels.
  if (!loadMenu || !loadMenu->show || loadMenu->Loading() || loadMenu->hoverSlotID < 0) return;
  if ((noticeMenu && noticeMenu->show) || !picker || picker->show) return;
  auto& actions = engine().input().actions();
  const engine::InputAction* exportKey = actions.Find("ExportSlot");
  const engine::InputAction* importKey = actions.Find("ImportSlot");
  if (exportKey && exportKey->WasPressedThisFrame()) {
    picker->OpenExport(loadMenu->hoverSlotID);
  } else if (importKey && importKey->WasPressedThisFrame()) {
    picker->OpenImport(loadMenu->hoverSlotID);
  }
}

void SlotTransfer::Export(int slot, const fs::path& folder) {
  // Only a folder of the list: nothing the player typed becomes a path.
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string stamp;
  // Keeping just the digits leaves the separators of the time text out of the file name.
  for (char c : engine().clock().Now().ToText().substr(0, 19)) {
    if (c >= '0' && c <= '9') stamp += c;
  }
  const fs::path file =
      folder / ("sunpatch-slot" + std::to_string(slot) + "-" + stamp + kExtension);
  Tell(SaveTransfer::Export(engine().storage().Root(), slot, file).message);
}

std::vector<SlotTransfer::ExportFile> SlotTransfer::Exports() const {
  std::vector<ExportFile> files;
  std::error_code ec;
  for (const fs::path& folder : folders) {
    // A folder that cannot be opened reports through ec and gives an empty range, so the other
    // folders are still listed.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      if (entry.path().extension() != kExtension || !entry.is_regular_file(ec)) continue;
      files.push_back({entry.path(), entry.last_write_time(ec)});
    }
  }
  std::sort(files.begin(), files.end(),
            [](const ExportFile& a, const ExportFile& b) { return a.written > b.written; });
  // A folder listed twice yields the same path twice; neighbours with equal paths collapse into
  // one.
  files.erase(
      std::unique(files.begin(), files.end(),
                  [](const ExportFile& a, const ExportFile& b) { return a.path == b.path; }),
      files.end());
  return files;
}

void SlotTransfer::Import(int slot, const fs::path& file) {
  // The list is read afresh, so a file removed since the picker opened is ignored, as is a path
  // outside the folders.
  const auto exports = Exports();
  if (std::none_of(exports.begin(), exports.end(),
                   [&](const ExportFile& known) { return known.path == file; }))
    return;
  // A damaged file is refused before any question: the answer would change nothing.
  if (auto check = SaveTransfer::Check(file); !check.ok) {
    Tell(check.message);
    return;
  }
  const fs::path root = engine().storage().Root();
  // Without a notice menu there is no way to ask, so even a used slot goes on with overwrite
  // false.
  if (!SaveTransfer::SlotUsed(root, slot) || !noticeMenu) {
    Finish(slot, file, false);
    return;
  }
  const auto& strings = engine().strings();
  // The answer comes later, so the action holds its own copies of slot and path instead of the
  // caller's reference.
  noticeMenu->Ask(
      Utils::GetLocalizedString(strings, "transfer_title"),
      UiFormat::Format(Utils::GetLocalizedString(strings, "import_overwrite"),
                       {std::to_string(slot + 1), file.filename().string()}),
      [] {}, [this, slot, file] { Finish(slot, file, true); }, "no", "yes");
}

void SlotTransfer::Finish(int slot, const fs::path& file, bool overwrite) {
  const auto result = SaveTransfer::Import(file, engine().storage().Root(), slot, overwrite);
  // The slot list is reloaded before the menu redraws from it; a failed import leaves both alone.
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
