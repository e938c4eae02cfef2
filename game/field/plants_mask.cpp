#include "game/field/plants_mask.h"

#include "engine/scene/game_object.h"

namespace game {

void PlantsMask::Awake() {
  // Lower rows draw in front: the order falls with the height.
  const int order = static_cast<int>(gameObject().Position().y * -100.0f);
  frontOrder_ = order + 5;
  backOrder_ = order - 5;
}

}  // namespace game
