#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/presentation/menus/gui_panel.h"

namespace engine {
class Button;
}

namespace game {

class SlotTransfer;
class TextWobbleEffect;

// Where an exported slot goes, or which exported file comes back: a list of rows, a page at a
// time. For an export the rows are the folders it may go to; for an import, the exported files
// in them, newest first, with their dates. Picking a row does it.
class TransferPicker : public GUIPanel {
 public:
  static constexpr int kRows = 5;
  SlotTransfer* transfer = nullptr;
  TextWobbleEffect* title = nullptr;
  TextWobbleEffect* where = nullptr;
  std::vector<engine::Button*> rows;
  engine::Button* previousButton = nullptr;
  engine::Button* nextButton = nullptr;

  void OpenExport(int slot);
  void OpenImport(int slot);
  void Pick(int row);
  void Page(int direction);
  bool Exporting() const { return exporting_; }
  // What the rows offer, in order, and the first one on the page.
  const std::vector<std::filesystem::path>& Choices() const { return choices_; }
  int First() const { return first_; }

 private:
  void Open(int slot, bool exporting);
  void Refresh();

  std::vector<std::filesystem::path> choices_;
  std::vector<std::string> captions_;
  int first_ = 0;
  int slot_ = -1;
  bool exporting_ = false;
};

}  // namespace game
