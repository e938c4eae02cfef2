#pragma once

#include "game/core/enums.h"

namespace app {

// How the state dump writes the values it shares between its parts.
struct DumpValues {
  // A float as the shortest decimal that reads back as the same float, so that 0.3f shows as
  // 0.3 rather than 0.30000001192092896.
  static double Number(float value);
  // "Idle", "Wander", "Move", "Follow", "Flee" or "Attack".
  static const char* StateName(game::AIState state);
};

}  // namespace app
