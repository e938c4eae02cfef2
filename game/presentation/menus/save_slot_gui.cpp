/*
 * Draws one save slot's title, date and delete button from a slot number and an optional date.
 * SetInfo and SetInfoNew store or clear that date and end in Redraw, as does a language change, so
 * the labels and the button's state come from one place. FormatDate turns the ticks into calendar
 * fields through ToCivil and writes them in the order the language uses.
 */
#include "game/presentation/menus/save_slot_gui.h"

#include <cstdio>

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

namespace {

struct Civil {
  int64_t year, month, day, hour, minute;
};

// Days since 0001-01-01 to a proleptic Gregorian date (the algorithm of H. Hinnant's civil
// calendar, shifted to the year 1).
Civil ToCivil(int64_t ticks) {
  const int64_t seconds = ticks / engine::DateTime::kTicksPerSecond;
  const int64_t days = seconds / 86400;
  const int64_t inDay = seconds % 86400;
  // 0001-01-01 is 719162 days before 1970-01-01; from there as days since 0000-03-01.
  const int64_t z = days - 719162 + 719468;
  // Counting years from 1 March puts the leap day last, and an era is 400 years or 146097 days.
  // Tick 0 gives z = 306, hence era 0, yoe 0, doy 306 and mp 10, which comes out as 1 January of
  // year 1.
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March-based year before, so they add one.
  const int64_t year = yoe + era * 400 + (month <= 2);
  return {year, month, day, inDay / 3600, inDay % 3600 / 60};
}

}  // namespace

std::string SaveSlotGUI::FormatDate(engine::DateTime dateTime, std::string_view language) {
  const Civil c = ToCivil(dateTime.Ticks());
  char buffer[48];
  if (language == "en") {
    // Hour 0 prints as 12 AM, 12 as 12 PM and 21 as 9 PM.
    const int64_t hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
    std::snprintf(buffer, sizeof buffer, "%lld/%lld/%lld %lld:%02lld %s",
                  static_cast<long long>(c.month), static_cast<long long>(c.day),
                  static_cast<long long>(c.year), static_cast<long long>(hour12),
                  static_cast<long long>(c.minute), c.hour < 12 ? "AM" : "PM");
  } else {
    std::snprintf(buffer, sizeof buffer, "%02lld.%02lld.%04lld %02lld:%02lld",
                  static_cast<long long>(c.day), static_cast<long long>(c.month),
                  static_cast<long long>(c.year), static_cast<long long>(c.hour),
                  static_cast<long long>(c.minute));
  }
  return buffer;
}

void SaveSlotGUI::Awake() {
  Listen(engine().strings().languageChanged, [this] { Redraw(); });
  Redraw();
}

void SaveSlotGUI::SetInfo(engine::DateTime dateTime) {
  date_ = dateTime;
  Redraw();
}

void SaveSlotGUI::SetInfoNew() {
  // An empty date marks a slot without a game; HoldsGame reads the same field.
  date_.reset();
  Redraw();
}

void SaveSlotGUI::Redraw() {
  // Slots count from 0 inside and from 1 on screen.
  if (titleText)
    titleText->SetLabelText(UiFormat::Format(Utils::GetLocalizedString(engine().strings(), "slot"),
                                             {std::to_string(slotID + 1)}));
  if (dateText)
    dateText->SetLabelText(date_ ? FormatDate(*date_, engine().strings().Language())
                                 : std::string("-"));
  // Only a slot that holds a game can be deleted.
  if (deleteButton) deleteButton->SetInteractable(date_.has_value());
}

}  // namespace game
