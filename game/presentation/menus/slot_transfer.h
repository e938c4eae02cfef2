#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace game {

class LoadMenu;
class NoticeMenu;
class TransferPicker;

// In the load menu, on the slot under the pointer or the focus: E (the pad's North) opens the
// picker to write it into one file in a folder the player chooses, I opens it to read one of
// the exported files there back into it; over a slot that holds a game only after asking. Says
// what it did, or why not, in a notice.
class SlotTransfer : public engine::Behaviour {
 public:
  struct ExportFile {
    std::filesystem::path path;
    std::filesystem::file_time_type written;
  };
  LoadMenu* loadMenu = nullptr;
  NoticeMenu* noticeMenu = nullptr;
  TransferPicker* picker = nullptr;
  // The only places files are written to or listed from. Empty: the player's documents
  // folder, home and desktop (see engine::Storage).
  std::vector<std::filesystem::path> folders;

  void Export(int slot, const std::filesystem::path& folder);
  // Checks the whole file first; asks before replacing a game.
  void Import(int slot, const std::filesystem::path& file);
  // The exported files in the folders, newest first.
  std::vector<ExportFile> Exports() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Tell(const std::string& text);
  void Finish(int slot, const std::filesystem::path& file, bool overwrite);
};

}  // namespace game
