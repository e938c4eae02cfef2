/*
 * Turns a click into a rewarded break that opens one land tile. Awake finds the controllers and
 * ties the button's visibility to tool changes and unlocked land, and Start connects the click.
 * Click gives up quietly when a controller is absent or the pointer is outside the grid.
 */
#include "game/progression/unlock_land_button.h"

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/field/grid_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/progression/ads_controller.h"

namespace game {

void UnlockLandButton::Awake() {
  auto* controller = scene().Find("GameController");
  if (!controller) return;
  adsController = controller->GetComponent<AdsController>();
  gridController = controller->GetComponent<GridController>();
  inputController = controller->GetComponent<InputController>();
  if (auto* cursors = controller->GetComponent<CursorController>()) {
    Listen(cursors->onCursorChange,
           [this](MyCursor& cursor) { gameObject().SetActive(cursor.type == CursorType::Shovel); });
  }
  if (gridController)
    Listen(gridController->onUnlockedLand, [this] { gameObject().SetActive(false); });
}

void UnlockLandButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    Listen(button->onClick, [this] { Click(); });
}

void UnlockLandButton::Click() {
  if (!adsController || !adsController->ads || !inputController || !gridController) return;
  const engine::Vec3 position = inputController->GetWorldPosition();
  if (!gridController->InGridBounds(gridController->GetGridPosition(position))) return;
  // Stored before the break begins: ReceiveFreeLand takes no position, and the pointer may have
  // moved by the time it runs.
  adsController->SetTilePosition(position);
  adsController->ShowRewardedBreak([ads = adsController] { ads->ReceiveFreeLand(); });
}

}  // namespace game
