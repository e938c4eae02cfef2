#pragma once

#include "engine/math/vec.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace engine {

// An orthographic camera looking straight down on the world plane. Its object's world x and y
// are the centre of the view; `orthographicSize` is half the view's height in world units.
// Screen positions are in pixels with the origin at the top-left corner and y growing down.
class Camera : public Behaviour {
 public:
  float orthographicSize = 3;
  Color backgroundColor{0.18f, 0.26f, 0.16f, 1};

  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  float Aspect() const;
  // Screen pixels per world unit at the current zoom.
  float PixelsPerUnit() const;
  // The world rectangle the view covers (when the camera is turned, the box around it).
  Bounds ViewBounds() const;

  // z passes through unchanged.
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 screen) const;

  // Set by the graphics service from the window; tests may set it directly.
  void SetPixelSize(int width, int height);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int pixelWidth_ = 1280;
  int pixelHeight_ = 720;
};

}  // namespace engine
