/*
 * Turns named input actions into what happens on the field and in the menus. Action events go
 * through OnAction to Dispatch, which calls a handler by name; movement and zoom are left as
 * values for the camera to read. Update handles what lasts, such as hovering, pinching and
 * planting while the button is held, whereas MouseDown handles what happens once a press. Both
 * rely on Raycast to refresh the world position and the list of things under the pointer, so it
 * has to run before either acts on them.
 */
#include "game/interaction/input_controller.h"

#include <algorithm>
#include <charconv>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "game/field/grid_controller.h"
#include "game/field/plants_controller.h"
#include "game/field/wet_overlay.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_device_controller.h"
#include "game/interaction/interact_component.h"
#include "game/interaction/my_cursor.h"
#include "game/interaction/touch_device.h"
#include "game/items/objects_controller.h"
#include "game/presentation/menus/gui_panel.h"
#include "game/presentation/shop/objects_panel.h"
#include "game/presentation/shop/seeds_panel.h"
#include "game/progression/cheats_controller.h"

namespace game {

namespace {
template <class T>
T* ComponentOn(engine::Scene& scene, const char* name) {
  // Gives null both for a missing object and for one without the component, so panels and the
  // overlay are optional in a scene.
  auto* object = scene.Find(name);
  return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace

void InputController::Awake() {
  plantsController = gameObject().GetComponent<PlantsController>();
  cursorController = gameObject().GetComponent<CursorController>();
  gridController = gameObject().GetComponent<GridController>();
  inputDeviceController = gameObject().GetComponent<InputDeviceController>();
  seedsPanel = ComponentOn<SeedsPanel>(scene(), "SeedsPanel");
  objectsController = gameObject().GetComponent<ObjectsController>();
  objectsPanel = ComponentOn<ObjectsPanel>(scene(), "ObjectsPanel");
  wetOverlay = ComponentOn<WetOverlay>(scene(), "WetOverlay");
  inGameMenu = ComponentOn<GUIPanel>(scene(), "InGameMenu");
  statsMenu = ComponentOn<GUIPanel>(scene(), "StatsMenu");
  if (inputDeviceController) {
    Listen(inputDeviceController->onInputDeviceChange,
           [this](PlayerInputDevice kind, const engine::InputDevice* device) {
             OnInputDeviceChange(kind, device);
           });
  }
  Listen(engine().input().actions().onAction,
         [this](const engine::ActionEvent& event) { OnAction(event); });
}

void InputController::Update() {
  // Over the interface nothing is hovered or planted, and the list from the last cast stays as it
  // was.
  if (CursorController::overUI) return;
  Raycast();
  MyCursor* tool = cursorController ? cursorController->GetCurrentCursor() : nullptr;
  if (tool) {
    const float dt = engine().time().deltaTime;
    // Index loop: a hover may collect a pickup, which does not change this list.
    for (size_t i = 0; i < interactComponents.size(); ++i) {
      InteractComponent* entry = interactComponents[i];
      entry->targetedTime += dt;
      // Fires at most once a frame for each entry. With an interval of 0.25 s and frames of 0.1 s,
      // a new entry starts at 0.25, reaches 0.35 and fires, leaving 0.1; it then reaches 0.2, and
      // fires again at 0.3.
      if (entry->targetedTime > timeBetweenMouseOverTrigger) {
        entry->MouseOver(*tool);
        // Subtracting rather than zeroing keeps the excess, so the average rate does not depend on
        // the frame length.
        entry->targetedTime -= timeBetweenMouseOverTrigger;
        onCursorInteract.Raise(*tool, *entry);
      }
    }
  }
  if (TouchDevice::instance && TouchDevice::instance->isTouchDevice) Pinch();
  // Planting with the shovel happens here and not in MouseDown, so dragging with the button held
  // plants at each place that allows it.
  if (mouseDown && tool && tool->type == CursorType::Shovel && plantsController) {
    const engine::Vec3 at = GetWorldPosition();
    if (plantsController->CanSpawnAtPosition(at)) plantsController->SpawnPrefab(at);
  }
}

void InputController::Raycast() {
  if (cursorController) worldPosition = cursorController->GetCursorWorldPosition();
  engine().physics().OverlapPointAll(worldPosition, hits_);
  // The former list tells new things from those already hovered. Each one found again is removed,
  // so what remains at the end is what the pointer has left.
  tempList = interactComponents;
  interactComponents.clear();
  const MyCursor* tool = cursorController ? cursorController->GetCurrentCursor() : nullptr;
  const bool pouring = wetOverlay && tool &&
                       (tool->type == CursorType::WateringCan || tool->type == CursorType::Cloud);
  // Bare soil has no collider of its own: it counts as one hit without an interaction.
  if (pouring && hits_.empty()) wetOverlay->WateringCan(worldPosition);
  for (engine::Collider2D* hit : hits_) {
    // Ground without an interaction is wetted by the wet overlay, where the scene has one.
    auto* interact = hit->gameObject().GetComponent<InteractComponent>();
    if (!interact) {
      if (pouring) wetOverlay->WateringCan(worldPosition);
      continue;
    }
    interactComponents.push_back(interact);
    auto seen = std::find(tempList.begin(), tempList.end(), interact);
    // Already under the pointer before: its targetedTime runs on, otherwise it would fire on each
    // frame.
    if (seen != tempList.end()) {
      tempList.erase(seen);
    } else {
      // New under the pointer: its first hover comes in this very frame.
      interact->targetedTime = timeBetweenMouseOverTrigger;
    }
  }
}

void InputController::MouseDown() {
  mouseDown = true;
  // The panels are told to close before the pointer is tested, so a press closes them even if it
  // then turns out to be over the interface.
  if (seedsPanel) seedsPanel->Show(false);
  if (objectsPanel) objectsPanel->Show(false);
  // The press acts where the pointer is now, not where the last frame saw it.
  if (cursorController) cursorController->MoveCursor();
  if (CursorController::overUI) return;
  // Cast again, since MoveCursor may have moved the pointer after the last Update.
  Raycast();
  MyCursor* tool = cursorController ? cursorController->GetCurrentCursor() : nullptr;
  if (!tool) return;
  // A copy: a click may take a thing out of play.
  const std::vector<InteractComponent*> clicked = interactComponents;
  for (InteractComponent* entry : clicked)
    entry->Click(*tool);
  if (tool->type == CursorType::Shovel && plantsController && gridController) {
    const engine::Vec3 at = GetWorldPosition();
    // Only where nothing can be planted is the ground made into sand. Where planting is possible,
    // the next Update does it while the button is still down.
    if (!plantsController->CanSpawnAtPosition(at)) gridController->MakeSand(at, false);
  }
  // One object a press: holding the hammer down builds nothing more.
  if (tool->type == CursorType::Hammer && objectsController) {
    const engine::Vec3 at = GetWorldPosition();
    if (objectsController->CanSpawnAtPosition(at)) objectsController->SpawnPrefab(at);
  }
}

void InputController::Pinch() {
  const auto& touches = engine().input().Touches();
  // Both counts are checked, because the two elements read below must exist.
  if (engine().input().TouchCount() != 2 || touches.size() < 2) {
    // A finished pinch leaves no zoom behind.
    zoomInput = 0;
    return;
  }
  const auto& a = touches[0];
  const auto& b = touches[1];
  // Measures the starting distance, so the first movement is compared with this pinch and not with
  // an earlier one.
  if (a.phase == engine::TouchPhase::Began && b.phase == engine::TouchPhase::Began)
    lastDist = (a.position - b.position).Length();
  if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved) {
    const float d = (a.position - b.position).Length();
    // Fingers going from 100 to 120 apart give (120 - 100) * 0.1 = 2, which zooms in; closing them
    // gives a negative value. The distance is then stored, so each frame counts only its own
    // change.
    zoomInput = (d - lastDist) * 0.1f;
    lastDist = d;
  }
}

void InputController::OnMenu() {
  auto* cheats = gameObject().GetComponent<CheatsController>();
  // While cheating, the menu action closes the cheats menu and leaves the game menu alone.
  if (cheats && cheats->IsCheating()) {
    cheats->CloseCheatsMenu();
    return;
  }
  if (inGameMenu) inGameMenu->ToggleShow();
}

void InputController::OnStatsMenu() {
  // Typing in the console is not a key press for the game.
  auto* cheats = gameObject().GetComponent<CheatsController>();
  if (cheats && cheats->IsActive()) return;
  if (statsMenu) statsMenu->ToggleShow();
}

void InputController::OnMouse(bool pressed) {
  // A release is taken even over the interface; otherwise a drag ending there would leave the
  // button held.
  if (!pressed) {
    mouseDown = false;
    return;
  }
  if (CursorController::overUI) return;
  MouseDown();
}

void InputController::OnTouchClick() {
  // A new touch can land far from the last pointer position, so overUI has to be worked out again
  // before it is tested.
  if (cursorController) cursorController->MoveCursor();
  if (!CursorController::overUI) MouseDown();
}

void InputController::OnTool(int number) {
  if (cursorController) cursorController->ShowCursor(number);
}

void InputController::OnNextTool() {
  if (cursorController) cursorController->NextCursor();
}

void InputController::OnPreviousTool() {
  if (cursorController) cursorController->PreviousCursor();
}

void InputController::OnInputDeviceChange(PlayerInputDevice inputDevice,
                                          const engine::InputDevice* device) {
  // Without a device there is no id to pair with the scheme, so the current scheme stays.
  if (!device) return;
  // Touch shares the keyboard and mouse scheme.
  const char* scheme = inputDevice == PlayerInputDevice::GamePad ? "GamePad" : "KeyboardMouse";
  engine().input().actions().SwitchControlScheme(scheme, device->id);
}

void InputController::OnAction(const engine::ActionEvent& event) {
  if (!event.action) return;
  // Buttons act when they go down and, for the pointer button, when it comes up.
  if (event.phase == engine::ActionPhase::Started) return;
  // Any phase other than Started and Performed counts as a release.
  const bool pressed = event.phase == engine::ActionPhase::Performed;
  Dispatch(event.action->Name(), pressed, event.value);
}

// Plays a full press and release in one call. A "Mouse" fired this way runs MouseDown, but
// mouseDown is false again before the next Update, so planting while held does not take place.
bool InputController::FireAction(const std::string& name) {
  // An unknown name is reported by the press, and no release is sent for it.
  if (!Dispatch(name, true, {1, 0})) return false;
  Dispatch(name, false, {0, 0});
  return true;
}

// Returns whether the name is known, not whether anything happened.
bool InputController::Dispatch(const std::string& name, bool pressed, engine::Vec2 value) {
  if (name == "Mouse") {
    OnMouse(pressed);
  } else if (name == "Move") {
    // A release sends zero whatever value came with it, so the movement stops.
    OnMove(pressed ? value : engine::Vec2{});
  } else if (name == "Zoom") {
    OnZoom(pressed ? value.y : 0.0f);
  } else if (name == "MoveFast") {
    OnMoveFast(pressed ? 1.0f : 0.0f);
  } else if (name == "Menu" || name == "StatsMenu" || name == "TouchClick" || name == "NextTool" ||
             name == "PreviousTool" ||
             (name.size() == 5 && name.starts_with("Tool") && name[4] >= '1' && name[4] <= '9')) {
    // These act on the press alone; their release still counts as handled.
    if (!pressed) return true;
    if (name == "Menu") {
      OnMenu();
    } else if (name == "StatsMenu") {
      OnStatsMenu();
    } else if (name == "TouchClick") {
      OnTouchClick();
    } else if (name == "NextTool") {
      OnNextTool();
    } else if (name == "PreviousTool") {
      OnPreviousTool();
    } else {
      // The digit becomes the number: "Tool4" gives 4, the shovel. 8 and 9 are accepted too and
      // end at the hand through the default in ShowCursor.
      OnTool(name[4] - '0');
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace game
