/*
 * Finds an element's rectangle on its own game object and makes the UI system forget disabled
 * elements.
 */
#include "engine/ui/ui_element.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* UiElement::GetRectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

void UiElement::OnDisable() {
  engine().ui().Forget(*this);
}

}  // namespace engine
