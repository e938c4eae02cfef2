#include "game/progression/day_controller.h"

#include "engine/engine.h"
#include "game/core/start_order.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/day_time_panel.h"

namespace game {

DayController::DayController() {
  SetStartOrder(start_order::kDay);
}

void DayController::Awake() {
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void DayController::Start() {
  if (auto* panel = scene().Find("DayTimePanel"))
    dayTimePanel = panel->GetComponent<DayTimePanel>();
  if (dayTimePanel) {
    dayTimePanel->Init(timePerDay);
    dayTimePanel->SetDay(dayNumber);
    dayTimePanel->SetSeason(currentSeason);
  }
  auto* saves = SaveLoadController::instance;
  if (saves && !saves->saveData.newSave) {
    currentTime = saves->saveData.gameTime;
    SetDay(saves->saveData.gameDay);
  }
  SetSeason();
}

void DayController::Update() {
  const float dt = engine().time().deltaTime;
  currentTime += dt * timeSpeed;
  if (dayTimePanel) dayTimePanel->SetTime(currentTime);
  DayPartCheck();
  if (currentTime >= timePerDay) {
    currentTime -= timePerDay;
    SetDay(dayNumber + 1);
  }
  colorsTime += dt;
  if (colorsTime >= colorsUpdateTime) colorsTime -= colorsUpdateTime;
}

void DayController::DayPartCheck() {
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
  if (daysPerSeason > 0 && day % daysPerSeason == 0) SetSeason();
}

Season DayController::SeasonOfDay(int day) const {
  if (daysPerSeason <= 0) return Season::Spring;
  // Modulo of a non-negative index: a damaged save with a negative day still gets a season.
  const int r = ((day / daysPerSeason) % 4 + 4) % 4;
  static constexpr Season kSeasons[] = {Season::Spring, Season::Summer, Season::Fall,
                                        Season::Winter};
  return kSeasons[r];
}

void DayController::SetSeason() {
  currentSeason = SeasonOfDay(dayNumber);
  OnNewSeason.Raise(currentSeason);
  if (dayTimePanel) dayTimePanel->SetSeason(currentSeason);
}

void DayController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  saves->saveData.gameTime = currentTime;
  saves->saveData.gameDay = dayNumber;
}

}  // namespace game
