#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// Leans a thing back the lower it stands in the view, which gives the flat field its slanted
// look: upright at the top edge, 30 degrees at the centre, 60 at the bottom edge. The lean is
// shown by foreshortening the object's height (cosine of the angle).
class Billboard : public engine::Behaviour {
 public:
  // The angle of the last physics step, degrees about the horizontal axis (negative leans back).
  float Tilt() const { return tilt_; }
  static float TiltFor(float cameraY, float ownY, float orthographicSize);

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  float tilt_ = 0;
  float uprightScaleY_ = 1;
};

}  // namespace game
