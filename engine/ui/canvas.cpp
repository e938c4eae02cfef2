/*
 * Registers a canvas with the interface system while it is enabled.
 */
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::OnEnable() {
  engine().ui().Register(*this);
}
void Canvas::OnDisable() {
  engine().ui().Unregister(*this);
}

}  // namespace engine
