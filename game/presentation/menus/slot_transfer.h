#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/behaviour.h"

namespace game {

class LoadMenu;
class NoticeMenu;

// In the load menu, on the slot under the pointer or the focus: E (the pad's North) writes it
// into one file in the exports folder, I reads the newest file there back into it, never over
// a slot that holds a game. Says what it did, or why not, in a notice.
class SlotTransfer : public engine::Behaviour {
 public:
  LoadMenu* loadMenu = nullptr;
  NoticeMenu* noticeMenu = nullptr;
  // Empty: the player's documents folder (see engine::Storage).
  std::filesystem::path exportFolder;

  void Export(int slot);
  void Import(int slot);
  // The newest exported file in the folder, or empty.
  std::filesystem::path NewestExport() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Tell(const std::string& text);
};

}  // namespace game
