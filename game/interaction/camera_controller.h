#pragma once

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Camera;
class Slider;
}  // namespace engine

namespace game {

class CursorController;
class InputController;
class InputDeviceController;

// Pans the view with the move input (twice as fast while the fast-move input is held) and
// zooms it with the zoom input or the optional zoom slider, keeping the view over the field.
// It sits on the rig that carries the main camera.
class CameraController : public engine::Behaviour {
 public:
  InputDeviceController* inputDeviceController = nullptr;
  CursorController* cursorController = nullptr;
  InputController* inputController = nullptr;
  float minZoomDistance = 2;
  float maxZoomDistance = 4;
  float zoomSpeed = 10;
  float moveSpeed = 2;
  float zoomDelta = 0;
  engine::Slider* zoomSlider = nullptr;
  engine::Bounds bounds;

  void Move(float x, float y, float speedMultiplier);
  // The rig's allowed rectangle: the field shrunk by half the view's half-extent on each side.
  static engine::Bounds ComputeBounds(const engine::Bounds& level, float size, float aspect);
  void ComputeBounds();
  float Size() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetSize(float size);
  void ClampIntoBounds();

  engine::Camera* camera_ = nullptr;
};

}  // namespace game
