#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vec.h"
#include "engine/math/vec_int.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
struct InputDevice;
}

namespace game {

class GridController;
class InputController;
class InputDeviceController;
class MyCursor;

// The tools and the pointer: which tool is in hand, where the pointer is on the screen and in
// the world, whether it is over the interface, and the markers of the cell or land tile under
// it.
class CursorController : public engine::Behaviour {
 public:
  GridController* gridController = nullptr;
  InputController* inputController = nullptr;
  InputDeviceController* inputDeviceController = nullptr;
  engine::GameObject* cursorsTransform = nullptr;
  engine::GameObject* virtualCursorTransform = nullptr;
  engine::GameObject* gridCursor = nullptr;
  engine::GameObject* tileCursor = nullptr;
  engine::Vec3 cursorPosition;
  engine::Vec3 cursorWorldPosition;
  // All tools, in stepping order (set by the scene before it wakes).
  std::vector<MyCursor*> cursors;
  std::vector<std::string> cursorsDictKeys;
  MyCursor* currentCursor = nullptr;
  int currentCursorID = 0;
  // The pointer is over the interface this frame.
  static inline bool overUI = false;
  bool lastOverUI = false;
  engine::Vec2Int gridPosition;
  engine::Vec2Int lastGridPosition{-1, -1};
  engine::Event<MyCursor&> onCursorChange;

  // By the tool's type name; an unknown name is logged, a locked tool ignored.
  void ShowCursor(const std::string& id);
  // The number keys: 2 Cloud, 3 Sun, 4 Shovel, 5 Hammer, 6 Net, 7 Remove, any other Hand.
  void ShowCursor(int number);
  void NextCursor();
  void PreviousCursor();
  MyCursor* GetCurrentCursor() const { return currentCursor; }
  bool IsCursorUnlocked(CursorType cursorType) const;
  engine::Vec2 GetCursorWorldPosition() const { return cursorWorldPosition.XY(); }
  // The pointer update of each frame, also run on demand (a touch begins).
  void MoveCursor();
  bool IsPointerOverUIElement() const;
  MyCursor* FindCursor(const std::string& id) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Step(int direction);
  void UpdateMarkers();
  void OnInputDeviceChange(PlayerInputDevice inputDevice, const engine::InputDevice* device);

  std::unordered_map<std::string, MyCursor*> cursorsDict_;
};

}  // namespace game
