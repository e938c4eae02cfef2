#pragma once

#include "game/items/spinning_object.h"

namespace game {

// Lights every plant in its area once a second (the area's LanternTrigger does), by day and by
// night alike; its glow turns slowly.
class Lantern : public SpinningObject {};

}  // namespace game
