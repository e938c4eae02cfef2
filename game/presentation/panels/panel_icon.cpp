/*
 * Sets an image's sprite and shows or hides its object depending on whether the name is empty.
 */
#include "game/presentation/panels/panel_icon.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace game {

void PanelIcon::Show(engine::Image* image, const std::string& sprite) {
  if (!image) return;
  image->sprite = sprite;
  image->gameObject().SetActive(!sprite.empty());
}

}  // namespace game
