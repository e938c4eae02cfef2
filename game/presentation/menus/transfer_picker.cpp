/*
 * Offers a paged list of paths and hands the picked one to the slot transfer. Open fills two
 * parallel lists, the paths and the captions shown for them, then Refresh lays one page over the
 * fixed row buttons. Page moves the start of the window, and Pick maps a row back to its path and
 * calls Export or Import according to the mode set when opening.
 */
#include "game/presentation/menus/transfer_picker.h"

#include <chrono>
#include <ctime>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/selectable.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/slot_transfer.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

namespace fs = std::filesystem;

namespace {
std::string DateOf(fs::file_time_type written) {
  // File times run on their own clock, so they are converted to system time before being shown in
  // the local time zone.
  const auto seconds =
      std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
  const std::time_t time = std::chrono::system_clock::to_time_t(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

TextWobbleEffect* LabelOf(engine::Button* button) {
  if (!button) return nullptr;
  auto* label = button->gameObject().Find("LabelArea/Label");
  return label ? label->GetComponent<TextWobbleEffect>() : nullptr;
}
}  // namespace

void TransferPicker::OpenExport(int slot) {
  Open(slot, true);
}

void TransferPicker::OpenImport(int slot) {
  Open(slot, false);
}

// Mode, slot and page are reset on each opening, so nothing carries over from an earlier,
// abandoned one.
void TransferPicker::Open(int slot, bool exporting) {
  if (!transfer) return;
  slot_ = slot;
  exporting_ = exporting;
  first_ = 0;
  choices_.clear();
  captions_.clear();
  if (exporting) {
    for (const fs::path& folder : transfer->folders) {
      choices_.push_back(folder);
      captions_.push_back(folder.string());
    }
  } else {
    for (const auto& file : transfer->Exports()) {
      choices_.push_back(file.path);
      captions_.push_back(DateOf(file.written) + "   " + file.path.filename().string());
    }
  }
  const auto& strings = engine().strings();
  const std::string number = std::to_string(slot + 1);
  if (title)
    title->SetLabelText(UiFormat::Format(
        Utils::GetLocalizedString(strings, exporting ? "export_title" : "import_title"), {number}));
  if (where) {
    std::string line;
    if (exporting) {
      line = Utils::GetLocalizedString(strings, "export_where");
    } else if (choices_.empty()) {
      line = Utils::GetLocalizedString(strings, "import_none");
    } else {
      line = Utils::GetLocalizedString(strings, "import_where");
    }
    where->SetLabelText(line);
  }
  // The rows are filled before the panel opens, so it does not appear with the previous list.
  Refresh();
  OpenMenu();
}

void TransferPicker::Refresh() {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const int index = first_ + i;
    // Rows past the end of the list are switched off, and their captions are not read.
    const bool used = index < static_cast<int>(choices_.size());
    rows[i]->gameObject().SetActive(used);
    if (auto* label = LabelOf(rows[i]); label && used) label->SetLabelText(captions_[index]);
  }
  const int count = static_cast<int>(choices_.size());
  if (previousButton) previousButton->gameObject().SetActive(first_ > 0);
  if (nextButton) nextButton->gameObject().SetActive(first_ + kRows < count);
  // The focus must not stay on a row that just went away.
  if (show) Focus();
}

void TransferPicker::Page(int direction) {
  const int count = static_cast<int>(choices_.size());
  const int first = first_ + direction * kRows;
  // A step outside the list is refused. With 12 choices the pages start at 0, 5 and 10; going on
  // to 15 or back to -5 changes nothing.
  if (first < 0 || first >= count) return;
  first_ = first;
  Refresh();
}

void TransferPicker::Pick(int row) {
  const int index = first_ + row;
  // A closed picker ignores picks, so a second press on the same row does not start a second
  // transfer.
  if (!show || !transfer || row < 0 || index >= static_cast<int>(choices_.size())) return;
  // The choice is copied out first: closing comes before the transfer, which may put up a notice
  // of its own, and the call must not depend on the picker's state by then.
  const fs::path choice = choices_[index];
  const int slot = slot_;
  const bool exporting = exporting_;
  CloseMenu();
  if (exporting) {
    transfer->Export(slot, choice);
  } else {
    transfer->Import(slot, choice);
  }
}

}  // namespace game
