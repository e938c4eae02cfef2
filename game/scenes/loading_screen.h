#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

// The scene "LoadingScene": the loader of the game scene and a calm screen while it works.
struct LoadingScreen {
  static constexpr const char* kName = "LoadingScene";

  static void Register(engine::Engine& engine);
  static void Build(engine::Scene& scene);
};

}  // namespace game
