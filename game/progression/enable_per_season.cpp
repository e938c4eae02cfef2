/*
 * Switches its object on or off whenever DayController raises a season, including the one raised
 * at its start. If no DayController is found, the object keeps the state it had.
 */
#include "game/progression/enable_per_season.h"

#include "engine/engine.h"
#include "game/progression/day_controller.h"

namespace game {

void EnablePerSeason::Awake() {
  auto* controller = scene().Find("GameController");
  auto* day = controller ? controller->GetComponent<DayController>() : nullptr;
  if (day) Listen(day->OnNewSeason, [this](Season season) { OnNewSeason(season); });
}

void EnablePerSeason::OnNewSeason(Season season) {
  // A season value outside the four cases leaves the object shown.
  bool enable = true;
  switch (season) {
    case Season::Spring:
      enable = springEnable;
      break;
    case Season::Summer:
      enable = summerEnable;
      break;
    case Season::Fall:
      enable = fallEnable;
      break;
    case Season::Winter:
      enable = winterEnable;
      break;
    default:
      break;
  }
  gameObject().SetActive(enable);
}

}  // namespace game
