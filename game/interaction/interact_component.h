#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class MyCursor;

// Makes a world thing interactive: sits beside the thing's collider and carries its click and
// hover events, each handing over the current tool. The pointer input raises them.
class InteractComponent : public engine::Behaviour {
 public:
  engine::Event<MyCursor&> OnClick;
  engine::Event<MyCursor&> OnMouseOver;
  // Hover timer in seconds, owned and advanced by the pointer input.
  float targetedTime = 0;

  void Click(MyCursor& cursor) { OnClick.Raise(cursor); }
  void MouseOver(MyCursor& cursor) { OnMouseOver.Raise(cursor); }
};

}  // namespace game
