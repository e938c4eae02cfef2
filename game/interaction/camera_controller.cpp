/*
 * Moves the camera rig and changes the orthographic size, using the input that InputController has
 * gathered. Each Update pans first, then zooms, recomputes the allowed rectangle for the new size
 * and pulls the rig back if it fell outside. The rectangle depends on the size, so it has to be
 * computed after SetSize and before clamping.
 */
#include "game/interaction/camera_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/core/game_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_controller.h"
#include "game/interaction/input_device_controller.h"

namespace game {

namespace {
bool Inside(const engine::Bounds& box, engine::Vec2 p) {
  return box.Contains(p);
}
}  // namespace

void CameraController::Start() {
  if (engine::GameObject* hub = scene().Find("GameController")) {
    cursorController = hub->GetComponent<CursorController>();
    inputDeviceController = hub->GetComponent<InputDeviceController>();
    inputController = hub->GetComponent<InputController>();
  }
  camera_ = gameObject().GetComponentInChildren<engine::Camera>(true);
  // Set before the slider is hooked up, since both the listener and the starting value below use
  // it.
  zoomDelta = maxZoomDistance - minZoomDistance;
  if (engine::GameObject* sliderObject = scene().Find("ZoomSlider")) {
    zoomSlider = sliderObject->GetComponent<engine::Slider>();
    if (zoomSlider) {
      Listen(zoomSlider->onValueChanged,
             [this](float value) { SetSize(minZoomDistance + value * zoomDelta); });
      // Maps the size to 0..1: with limits 2 and 4, a size of 3 puts the slider at 0.5. An empty
      // zoom range gives 0 instead of a division by zero.
      zoomSlider->SetValueWithoutNotify(zoomDelta > 0 ? (Size() - minZoomDistance) / zoomDelta : 0);
    }
  }
  ComputeBounds();
}

float CameraController::Size() const {
  return camera_ ? camera_->orthographicSize : 0;
}

void CameraController::SetSize(float size) {
  if (!camera_) return;
  camera_->orthographicSize = size;
  engine::Vec3 local = camera_->gameObject().LocalPosition();
  // The camera moves back as the view grows: size 3 puts it at local z -3.
  local.z = -size;
  camera_->gameObject().SetLocalPosition(local);
}

engine::Bounds CameraController::ComputeBounds(const engine::Bounds& level, float size,
                                               float aspect) {
  // A field half-width of 10 with size 4 and aspect 1.5 leaves 10 - 4 * 1.5 * 0.5 = 7 to each side
  // of the origin.
  const float halfX = std::max(0.0f, level.extents.x - size * aspect * 0.5f);
  const float halfY = std::max(0.0f, level.extents.y - size * 0.5f);
  // Where the view is wider than the field the rectangle shrinks to its centre line.
  return {{0, 0, 0}, {halfX, halfY, 0}};
}

void CameraController::ComputeBounds() {
  if (!camera_) return;
  bounds = ComputeBounds(GameController::levelBounds, Size(), camera_->Aspect());
}

void CameraController::ClampIntoBounds() {
  engine::Vec3 p = gameObject().Position();
  const engine::Vec3 low = bounds.Min();
  const engine::Vec3 high = bounds.Max();
  if (p.x < low.x) {
    p.x = low.x;
  } else if (p.x > high.x) {
    p.x = high.x;
  }
  if (p.y < low.y) {
    p.y = low.y;
  } else if (p.y > high.y) {
    p.y = high.y;
  }
  gameObject().SetPosition(p);
}

void CameraController::Move(float x, float y, float speedMultiplier) {
  engine::Vec2 direction{x, y};
  // Keeps diagonals from being faster: (1, 1) has length 1.41 and is scaled to 1. Shorter input
  // stays as it is, so a half-pushed stick pans slowly.
  if (direction.Length() > 1) direction = direction * (1.0f / direction.Length());
  const bool run = inputController && inputController->runInput;
  const float scale = moveSpeed * (run ? 2.0f : 1.0f) * speedMultiplier * engine().time().deltaTime;
  const engine::Vec2 step = direction * scale;
  const engine::Vec3 here = gameObject().Position();
  const engine::Vec2 at = here.XY();
  // Tries the full step, then x alone, then y alone, so the rig slides along an edge instead of
  // sticking to it.
  if (Inside(bounds, at + step)) {
    gameObject().SetPosition(here + engine::Vec3{step.x, step.y, 0});
  } else if (Inside(bounds, at + engine::Vec2{step.x, 0})) {
    gameObject().SetPosition(here + engine::Vec3{step.x, 0, 0});
  } else if (Inside(bounds, at + engine::Vec2{0, step.y})) {
    gameObject().SetPosition(here + engine::Vec3{0, step.y, 0});
  } else if (!Inside(bounds, at)) {
    ClampIntoBounds();
  }
}

void CameraController::Update() {
  if (!inputController) return;
  Move(inputController->moveInput.x, inputController->moveInput.y, 1);
  // Panning has already run, so the pointer being over the interface blocks only the zoom.
  if (CursorController::overUI || inputController->zoomInput == 0) return;
  // Positive input shrinks the size and so zooms in: size 3, input 1, speed 10 and a 0.02 s frame
  // give 2.8.
  const float size =
      std::clamp(Size() - inputController->zoomInput * zoomSpeed * engine().time().deltaTime,
                 minZoomDistance, maxZoomDistance);
  SetSize(size);
  ComputeBounds();
  if (zoomSlider && zoomDelta > 0) {
    zoomSlider->SetValueWithoutNotify((size - minZoomDistance) / zoomDelta);
  }
  // Zooming out shrinks the rectangle, which can leave a rig near the edge outside it.
  if (!Inside(bounds, gameObject().Position().XY())) ClampIntoBounds();
}

}  // namespace game
