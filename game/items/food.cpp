/*
 * Has ItemsController collect the food, then takes it out of play.
 */
#include "game/items/food.h"

#include "game/items/items_controller.h"

namespace game {

void Food::Eat() {
  if (itemsController) itemsController->Collect(*this);
  DisableObject();
}

}  // namespace game
