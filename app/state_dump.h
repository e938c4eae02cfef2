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
  // The progression's part: tasks claimed and their counts, plant upgrades, the tutorial's
  // steps and the unlock cards shown.
  static void AddProgression(engine::Engine& engine, nlohmann::json& state);
};

}  // namespace app
