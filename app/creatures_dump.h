#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// The creatures that help or visit, for the state dump: "pets", "bees", "farmers" and "bugs".
class CreaturesDump {
 public:
  static void Capture(engine::Engine& engine, nlohmann::json& state);
};

}  // namespace app
