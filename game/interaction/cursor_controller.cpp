/*
 * Keeps the tool in hand and the pointer's place, and shows the markers on the field below it.
 * Awake indexes the tools by type name, and Start puts the first one in hand. Each Update then
 * runs MoveCursor, which reads the active device, converts the position to world space, tests for
 * the interface and, when clear of it, updates the markers. The static overUI flag is how the
 * input and camera controllers learn that the field should not react, so it has to be refreshed
 * before they rely on it for a new pointer position.
 */
#include "game/interaction/cursor_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/content/data_controller.h"
#include "game/field/grid_controller.h"
#include "game/interaction/input_controller.h"
#include "game/interaction/input_device_controller.h"
#include "game/interaction/my_cursor.h"

namespace game {

void CursorController::Awake() {
  gridController = gameObject().GetComponent<GridController>();
  inputController = gameObject().GetComponent<InputController>();
  inputDeviceController = gameObject().GetComponent<InputDeviceController>();
  cursorsTransform = scene().Find("Cursors");
  virtualCursorTransform = scene().Find("VirtualCursor");
  gridCursor = scene().Find("GridCursor");
  tileCursor = scene().Find("TileCursor");
  overUI = false;
  // Over the field the tool is the pointer; the system's shows only over the interface.
  engine().platform().systemCursorVisible = false;
  DataController* data = nullptr;
  if (auto* holder = scene().Find("DATA")) data = holder->GetComponent<DataController>();
  cursorsDict_.clear();
  cursorsDictKeys.clear();
  for (MyCursor* cursor : cursors) {
    const std::string key = MyCursor::TypeName(cursor->type);
    // The first tool of a type wins. A duplicate gets no key and no saved value, but it stays in
    // `cursors`, so Start still hides it.
    if (!cursorsDict_.emplace(key, cursor).second) continue;
    cursorsDictKeys.push_back(key);
    // Without a DATA object or its game data, the tool keeps the value it came with.
    if (data && data->gameData) cursor->value = data->gameData->GetCursorValue(cursor->type);
  }
  if (inputDeviceController) {
    Listen(inputDeviceController->onInputDeviceChange,
           [this](PlayerInputDevice kind, const engine::InputDevice* device) {
             OnInputDeviceChange(kind, device);
           });
  }
}

void CursorController::OnDestroy() {
  // The flag is static and outlives this object; left true, it would go on blocking field input.
  overUI = false;
  // The scenes after this one (the menu, the loading screen) have no tool to point with.
  engine().platform().systemCursorVisible = true;
}

void CursorController::Start() {
  // All are hidden first, because ShowCursor hides only the tool that was current before.
  for (MyCursor* cursor : cursors)
    cursor->Show(false);
  ShowCursor("Shovel");
  auto& graphics = engine().graphics();
  // Centres the virtual mouse, so a pad player starts from the middle of the screen.
  engine().input().virtualMouse().SetPosition(
      {graphics.ScreenWidth() * 0.5f, graphics.ScreenHeight() * 0.5f});
}

void CursorController::Update() {
  MoveCursor();
}

MyCursor* CursorController::FindCursor(const std::string& id) const {
  auto it = cursorsDict_.find(id);
  return it == cursorsDict_.end() ? nullptr : it->second;
}

void CursorController::ShowCursor(const std::string& id) {
  MyCursor* cursor = FindCursor(id);
  if (!cursor) {
    engine().log().Warning("Missing cursor with: '" + id +
                           "' type, check spelling is same as CursorType enum");
    return;
  }
  // Choosing the tool already in hand raises no event, so listeners hear only of real changes.
  if (!cursor->unlocked || cursor == currentCursor) return;
  if (currentCursor) currentCursor->Show(false);
  currentCursor = cursor;
  cursor->Show(true);
  // The id is certain to be found, as Awake adds to the dictionary and the key list together. Step
  // continues from this index.
  currentCursorID = static_cast<int>(std::find(cursorsDictKeys.begin(), cursorsDictKeys.end(), id) -
                                     cursorsDictKeys.begin());
  // Raised last, so listeners already see the new tool and its index.
  onCursorChange.Raise(*cursor);
}

void CursorController::ShowCursor(int number) {
  switch (number) {
    case 2:
      ShowCursor("Cloud");
      break;
    case 3:
      ShowCursor("Sun");
      break;
    case 4:
      ShowCursor("Shovel");
      break;
    case 5:
      ShowCursor("Hammer");
      break;
    case 6:
      ShowCursor("Net");
      break;
    case 7:
      ShowCursor("Remove");
      break;
    default:
      ShowCursor("Hand");
      break;
  }
}

void CursorController::Step(int direction) {
  const int count = static_cast<int>(cursorsDictKeys.size());
  if (count == 0) return;
  for (int i = 0; i < count; ++i) {
    // Adding count keeps the index from going negative: with 7 tools, stepping back from 0 gives
    // (0 - 1 + 7) % 7 = 6.
    currentCursorID = (currentCursorID + direction + count) % count;
    // Locked tools are passed over. If all are locked, the loop ends after one full round where it
    // began, and ShowCursor then ignores the locked tool.
    if (cursorsDict_.at(cursorsDictKeys[currentCursorID])->unlocked) break;
  }
  ShowCursor(cursorsDictKeys[currentCursorID]);
}

void CursorController::NextCursor() {
  Step(1);
}

void CursorController::PreviousCursor() {
  Step(-1);
}

bool CursorController::IsCursorUnlocked(CursorType cursorType) const {
  const MyCursor* cursor = FindCursor(MyCursor::TypeName(cursorType));
  return cursor && cursor->unlocked;
}

bool CursorController::IsPointerOverUIElement() const {
  return engine().ui().IsPointerOverUi(cursorPosition.XY());
}

void CursorController::MoveCursor() {
  auto& input = engine().input();
  const PlayerInputDevice device =
      inputDeviceController ? inputDeviceController->inputDevice : PlayerInputDevice::KeyboardMouse;
  switch (device) {
    case PlayerInputDevice::Touch: {
      const auto& touches = input.Touches();
      // With no finger down the last position stays, so the pointer does not jump when the touch
      // ends.
      if (!touches.empty()) cursorPosition = engine::Vec3{touches.front().position};
      break;
    }
    case PlayerInputDevice::GamePad:
      cursorPosition = engine::Vec3{input.virtualMouse().Position()};
      break;
    case PlayerInputDevice::KeyboardMouse:
      cursorPosition = engine::Vec3{input.MousePosition()};
      break;
  }
  // Without a main camera the last world position is kept.
  if (const engine::Camera* camera = engine().graphics().MainCamera()) {
    const engine::Vec3 world = camera->ScreenToWorld(cursorPosition);
    cursorWorldPosition = {world.x, world.y, 0};
  }
  if (cursorsTransform) cursorsTransform->SetPosition(cursorWorldPosition);

  overUI = IsPointerOverUIElement();
  // Pointer visibility is touched only when the pointer enters or leaves the interface, not on
  // each frame.
  if (overUI != lastOverUI) {
    if (device == PlayerInputDevice::GamePad && virtualCursorTransform)
      virtualCursorTransform->SetActive(overUI);
    if (device == PlayerInputDevice::KeyboardMouse)
      engine().platform().systemCursorVisible = overUI;
  }
  // Over the interface the markers stay where they were.
  if (!overUI) UpdateMarkers();
  lastOverUI = overUI;
}

// Shows one marker at most: the grid cursor on sand, the tile cursor on other ground, neither
// outside the grid.
void CursorController::UpdateMarkers() {
  if (!gridController) return;
  gridPosition = gridController->GetGridPosition(cursorWorldPosition);
  // Tested before the unchanged-cell shortcut, so both markers are hidden for a position outside
  // the grid. That position is remembered too, which makes coming back to the former cell count as
  // a change.
  if (!gridController->InGridBounds(gridPosition)) {
    if (gridCursor) gridCursor->SetActive(false);
    if (tileCursor) tileCursor->SetActive(false);
  } else if (gridPosition == lastGridPosition) {
    return;
  } else if (gridController->GridIsSand(gridPosition)) {
    if (gridCursor) {
      gridCursor->SetActive(true);
      gridCursor->SetPosition(gridController->GetWorldPositionGrid(gridPosition));
    }
    if (tileCursor) tileCursor->SetActive(false);
    // Ends the hover that HoverTile may have begun on the land tile the pointer came from.
    gridController->EndHoverTile();
  } else {
    if (gridCursor) gridCursor->SetActive(false);
    // HoverTile also returns the place for the marker, so it is called even when there is no tile
    // cursor.
    const engine::Vec3 tile = gridController->HoverTile(gridPosition);
    if (tileCursor) {
      tileCursor->SetActive(true);
      tileCursor->SetPosition(tile);
    }
  }
  lastGridPosition = gridPosition;
}

// Sets the visibility directly, because MoveCursor reacts only to a change of overUI, and a change
// of device need not bring one.
void CursorController::OnInputDeviceChange(PlayerInputDevice inputDevice,
                                           const engine::InputDevice* /*device*/) {
  if (inputDevice == PlayerInputDevice::KeyboardMouse) {
    if (virtualCursorTransform) virtualCursorTransform->SetActive(false);
    // Back on the mouse: its pointer shows where the interface is under it already.
    engine().platform().systemCursorVisible = overUI;
  } else {
    engine().platform().systemCursorVisible = false;
  }
}

}  // namespace game
