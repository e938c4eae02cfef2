/*
 * Keeps the light on the graphics service's list exactly while it is enabled, where LightTint
 * looks for it.
 */
#include "engine/render/global_light.h"

#include "engine/engine.h"
#include "engine/render/graphics.h"

namespace engine {

void GlobalLight::OnEnable() {
  engine().graphics().AddLight(*this);
}
void GlobalLight::OnDisable() {
  engine().graphics().RemoveLight(*this);
}

}  // namespace engine
