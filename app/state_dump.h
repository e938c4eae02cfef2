#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// The state of a running game scene as one JSON object: money, experience and level, the day,
// the tool and seed in hand, the inventory, the open land, every plant, weed and pickup, the
// statistics and the unlocked tools.
class StateDump {
 public:
  static nlohmann::json Capture(engine::Engine& engine);
};

}  // namespace app
