#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class Collider2D;
struct ActionEvent;
struct InputDevice;
}  // namespace engine

namespace game {

class CursorController;
class GUIPanel;
class GridController;
class InputDeviceController;
class InteractComponent;
class MyCursor;
class ObjectsController;
class ObjectsPanel;
class PlantsController;
class SeedsPanel;
class WetOverlay;

// The road from the pointer and the keys to the game: finds the interactive things under the
// pointer, gives each a hover once a second while the pointer rests on it, hands the tool to
// them on a press, plants with a held shovel, buys land, and turns the named input actions
// into tool choices, menus and the camera's move and zoom.
class InputController : public engine::Behaviour {
 public:
  PlantsController* plantsController = nullptr;
  CursorController* cursorController = nullptr;
  GridController* gridController = nullptr;
  InputDeviceController* inputDeviceController = nullptr;
  SeedsPanel* seedsPanel = nullptr;
  ObjectsController* objectsController = nullptr;
  ObjectsPanel* objectsPanel = nullptr;
  // May be missing: then nothing is painted.
  WetOverlay* wetOverlay = nullptr;
  GUIPanel* inGameMenu = nullptr;
  GUIPanel* statsMenu = nullptr;
  engine::Vec2 worldPosition;
  // The things under the pointer this frame, one entry per collider hit, in hit order.
  std::vector<InteractComponent*> interactComponents;
  std::vector<InteractComponent*> tempList;
  float timeBetweenMouseOverTrigger = 1;
  engine::Vec2 moveInput;
  float zoomInput = 0;
  bool runInput = false;
  bool mouseDown = false;
  engine::Event<MyCursor&, InteractComponent&> onCursorInteract;
  float lastDist = 0;

  engine::Vec3 GetWorldPosition() const { return {worldPosition.x, worldPosition.y, 0}; }

  // Action handlers, by the name of their action.
  void OnMenu();
  void OnStatsMenu();
  void OnMouse(bool pressed);
  void OnTouchClick();
  void OnMove(engine::Vec2 value) { moveInput = value; }
  void OnZoom(float value) { zoomInput = value; }
  void OnMoveFast(float value) { runInput = value == 1.0f; }
  void OnTool(int number);
  void OnNextTool();
  void OnPreviousTool();
  void OnInputDeviceChange(PlayerInputDevice inputDevice, const engine::InputDevice* device);

  // Runs the handler of a named action once, as a press and its release; false for a name
  // that has no handler.
  bool FireAction(const std::string& name);
  // The handler of one action change.
  void OnAction(const engine::ActionEvent& event);
  // Lists the interactive things under the pointer, keeping the hover timers of those that
  // were there the frame before.
  void Raycast();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void MouseDown();
  void Pinch();
  bool Dispatch(const std::string& name, bool pressed, engine::Vec2 value);

  std::vector<engine::Collider2D*> hits_;
};

}  // namespace game
