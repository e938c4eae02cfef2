/*
 * Turns the time, day and season it is given into label texts and a season picture. Awake finds
 * the widgets, and each setter skips a widget that is absent. Init should come before SetTime,
 * since the clock divides by the minute length it sets.
 */
#include "game/presentation/hud/day_time_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

namespace {

// The picture index and localisation key of one season flag; -1 for anything else.
int SeasonIndex(Season season) {
  switch (season) {
    case Season::Spring:
      return 0;
    case Season::Summer:
      return 1;
    case Season::Fall:
      return 2;
    case Season::Winter:
      return 3;
    default:
      return -1;
  }
}

constexpr const char* kSeasonKeys[] = {"spring", "summer", "fall", "winter"};

// Bit i of the value selects key i, so 5 gives "spring, fall". With none of the four bits set, the
// number itself becomes the text.
std::string SeasonName(Season season) {
  std::string name;
  for (int i = 0; i < 4; ++i) {
    if (!HasFlag(season, static_cast<Season>(1 << i))) continue;
    if (!name.empty()) name += ", ";
    name += kSeasonKeys[i];
  }
  return name.empty() ? std::to_string(static_cast<int>(season)) : name;
}

}  // namespace

void DayTimePanel::Awake() {
  // Only unset fields are looked up, so widgets assigned beforehand stay.
  if (!clockLabel) clockLabel = gameObject().GetComponentAt<TextWobbleEffect>("ClockLabel");
  if (!dayLabel) dayLabel = gameObject().GetComponentAt<TextWobbleEffect>("DayLabel");
  if (auto* image = gameObject().Find("SeasonImage")) {
    if (!seasonImage) seasonImage = image->GetComponent<engine::Image>();
    if (!seasonLabel) seasonLabel = image->GetComponentAt<TextWobbleEffect>("Label");
  }
  Listen(engine().strings().languageChanged, [this] { LanguageUpdate(); });
}

void DayTimePanel::Init(float timePerDay) {
  // A day has 1440 minutes: a day of 720 seconds makes each one last 0.5 seconds.
  minuteDuration = timePerDay / 1440.0f;
}

std::string DayTimePanel::FormatClock(float currentTime, float minuteDuration) {
  // Rounds to the nearest minute instead of cutting: 224.9 at 0.5 per minute is 449.8, so 450,
  // shown as "07:30". A minute length of zero or less shows "00:00" and avoids the division.
  const double minutes =
      minuteDuration > 0 ? std::nearbyint(static_cast<double>(currentTime) / minuteDuration) : 0;
  const long long whole = static_cast<long long>(minutes);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", whole / 60, whole % 60);
  return buffer;
}

void DayTimePanel::SetTime(float currentTime) {
  time_ = currentTime;
  if (clockLabel) clockLabel->SetLabelText(FormatClock(currentTime, minuteDuration));
}

void DayTimePanel::SetDay(int day) {
  currentDay = day;
  if (dayLabel)
    dayLabel->SetLabelText(UiFormat::Format(Utils::GetLocalizedString(engine().strings(), "day"),
                                            {std::to_string(day)}));
}

void DayTimePanel::SetSeason(Season season) {
  season_ = season;
  const int index = SeasonIndex(season);
  // Combined seasons have index -1; the check keeps them out of the array and leaves the previous
  // picture.
  if (seasonImage && index >= 0) seasonImage->sprite = seasonSprites[index];
  if (!seasonLabel) return;
  // A value made of several flags has no picture but still gets a text: the names of its
  // flags, which no table holds, so the key itself is shown.
  seasonLabel->SetLabelTextWithLocalization(SeasonName(season));
}

void DayTimePanel::LanguageUpdate() {
  // Only the day is rebuilt: the clock holds no words, and the season label keeps its key and
  // follows the language by itself.
  SetDay(currentDay);
}

}  // namespace game
