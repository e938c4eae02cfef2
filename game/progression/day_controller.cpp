/*
 * Advances the world clock and derives day parts, days, seasons and sunlight from it. Update moves
 * the time, checks the day part, wraps the day and then samples the light. SetDay announces a new
 * day and, on a season boundary, calls SetSeason, which also picks the light gradient. Only the
 * time and the day number are saved; the rest is worked out again after loading.
 */
#include "game/progression/day_controller.h"

#include "engine/engine.h"
#include "engine/render/global_light.h"
#include "game/core/start_order.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/hud/day_time_panel.h"

namespace game {

namespace {
// Night blue, a pink dawn, the day's own light, a golden evening, night again.
engine::Gradient Day(engine::Color noon, engine::Color dusk) {
  // Used for both the first and the last key, so the light doesn't jump when the time wraps to a
  // new day.
  const engine::Color night{0.38f, 0.42f, 0.62f, 1};
  return engine::Gradient({{0.0f, night},
                           {0.2f, night},
                           {0.3f, {1.0f, 0.82f, 0.78f, 1}},
                           {0.45f, noon},
                           {0.7f, noon},
                           {0.85f, dusk},
                           {1.0f, night}});
}
}  // namespace

DayController::DayController()
    : springSunColors(Day({1.0f, 1.0f, 0.98f, 1}, {1.0f, 0.78f, 0.6f, 1})),
      summerSunColors(Day({1.0f, 0.98f, 0.9f, 1}, {1.0f, 0.72f, 0.5f, 1})),
      fallSunColors(Day({1.0f, 0.94f, 0.86f, 1}, {0.95f, 0.66f, 0.5f, 1})),
      winterSunColors(Day({0.92f, 0.96f, 1.0f, 1}, {0.82f, 0.74f, 0.8f, 1})) {
  SetStartOrder(start_order::kDay);
}

void DayController::Awake() {
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void DayController::Start() {
  if (auto* light = scene().Find("Sun")) sun = light->GetComponent<engine::GlobalLight>();
  if (auto* panel = scene().Find("DayTimePanel"))
    dayTimePanel = panel->GetComponent<DayTimePanel>();
  if (dayTimePanel) {
    dayTimePanel->Init(timePerDay);
    dayTimePanel->SetDay(dayNumber);
    dayTimePanel->SetSeason(currentSeason);
  }
  sunColors = &springSunColors;
  auto* saves = SaveLoadController::instance;
  if (saves && !saves->saveData->newSave) {
    // The time is restored before SetDay, so listeners to OnNewDay already see the saved time.
    currentTime = saves->saveData->gameTime;
    SetDay(saves->saveData->gameDay);
  }
  // Needed even after SetDay, which updates the season only on boundary days: a save at day 8 has
  // 8 % 6 = 2, and this call is what makes it summer. It also tells listeners the season of a new
  // game.
  SetSeason();
}

void DayController::Update() {
  const float dt = engine().time().deltaTime;
  currentTime += dt * timeSpeed;
  if (dayTimePanel) dayTimePanel->SetTime(currentTime);
  // Must run before the wrap below. Night starts at 600, which is also the day's length, so after
  // the wrap the time would be near 0 and evening would never turn into night.
  DayPartCheck();
  if (currentTime >= timePerDay) {
    // Subtracting instead of zeroing keeps the surplus: 600.3 becomes 0.3.
    currentTime -= timePerDay;
    SetDay(dayNumber + 1);
  }
  // Counts unscaled by timeSpeed, so a faster clock doesn't refresh the light more often.
  colorsTime += dt;
  if (colorsTime >= colorsUpdateTime) {
    if (sun && timePerDay > 0) sun->color = sunColors->Evaluate(currentTime / timePerDay);
    colorsTime -= colorsUpdateTime;
  }
}

void DayController::DayPartCheck() {
  // Moves at most one part per call. A save loaded at time 500 starts from Night and passes
  // through Morning and Day to Evening in three updates, raising the event each time.
  DayPart next = currentDayPart;
  switch (currentDayPart) {
    case DayPart::Morning:
      if (currentTime >= startDayTime) next = DayPart::Day;
      break;
    case DayPart::Day:
      if (currentTime >= startEveningTime) next = DayPart::Evening;
      break;
    case DayPart::Evening:
      if (currentTime >= startNightTime) next = DayPart::Night;
      break;
    case DayPart::Night:
      if (currentTime >= startMorningTime) next = DayPart::Morning;
      break;
  }
  if (next == currentDayPart) return;
  currentDayPart = next;
  onDayPartChange.Raise(next);
}

void DayController::SetDay(int day) {
  dayNumber = day;
  if (dayTimePanel) dayTimePanel->SetDay(day);
  OnNewDay.Raise(day);
  // Comes after OnNewDay, so on day 6 its listeners still read spring from GetCurrentSeason; the
  // season event follows.
  if (daysPerSeason > 0 && day % daysPerSeason == 0) SetSeason();
}

Season DayController::SeasonOfDay(int day) const {
  if (daysPerSeason <= 0) return Season::Spring;
  // Modulo of a non-negative index: a damaged save with a negative day still gets a season.
  const int r = ((day / daysPerSeason) % 4 + 4) % 4;
  static constexpr Season kSeasons[] = {Season::Spring, Season::Summer, Season::Fall,
                                        Season::Winter};
  // With six days per season, days 1 to 5 give 0 (spring), day 6 gives 1 (summer) and day 24 gives
  // 4 % 4 = 0, spring again. Day -7 gives -1, which becomes 3, winter.
  return kSeasons[r];
}

void DayController::SetSeason() {
  currentSeason = SeasonOfDay(dayNumber);
  OnNewSeason.Raise(currentSeason);
  if (dayTimePanel) dayTimePanel->SetSeason(currentSeason);
  switch (currentSeason) {
    case Season::Summer:
      sunColors = &summerSunColors;
      break;
    case Season::Fall:
      sunColors = &fallSunColors;
      break;
    case Season::Winter:
      sunColors = &winterSunColors;
      break;
    default:
      sunColors = &springSunColors;
      break;
  }
}

void DayController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  saves->saveData->gameTime = currentTime;
  saves->saveData->gameDay = dayNumber;
}

}  // namespace game
