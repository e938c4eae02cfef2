#pragma once

#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace engine {

// The light over the whole world: its colour times its intensity multiplies every world item
// (the interface is not lit). With several, the first enabled one counts.
class GlobalLight : public Behaviour {
 public:
  Color color = Color::White();
  float intensity = 1;

  Color Tint() const { return {color.r * intensity, color.g * intensity, color.b * intensity, 1}; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
