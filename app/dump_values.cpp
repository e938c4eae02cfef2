/*
 * Converts floats by way of their decimal text, and AI states by a plain switch.
 */
#include "app/dump_values.h"

#include <string>

#include "game/core/utils.h"

namespace app {

double DumpValues::Number(float value) {
  return std::stod(game::Utils::FloatToString(value));
}

const char* DumpValues::StateName(game::AIState state) {
  switch (state) {
    case game::AIState::Idle:
      return "Idle";
    case game::AIState::Wander:
      return "Wander";
    case game::AIState::Move:
      return "Move";
    case game::AIState::Follow:
      return "Follow";
    case game::AIState::Flee:
      return "Flee";
    case game::AIState::Attack:
      return "Attack";
  }
  // Reached only by a value outside the six states; the switch has no default.
  return "";
}

}  // namespace app
