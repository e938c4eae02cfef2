#pragma once

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {

// The root of an interface tree. Its children are laid out over the whole window at a scale
// that fits the reference size into it (times the player's interface-scale setting).
class Canvas : public Behaviour {
 public:
  Vec2 referenceSize{1280, 720};
  // The canvas units its content needs to fit on screen: the player's interface-scale setting
  // never enlarges the canvas past the point where less than this is left (0 = no limit).
  Vec2 minimumSize{0, 0};
  // Higher orders draw on top and are hit first.
  int sortingOrder = 0;
  // Drawn under the world's sprites (a backdrop that creatures walk in front of).
  bool behindWorld = false;

  float Scale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scale_ = 1;
};

}  // namespace engine
