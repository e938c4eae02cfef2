#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

// The scene "MainMenu": the save controller and the frame-rate watcher (both kept for the whole
// run), the device and volume controllers on "GameController", and the menus over a sunny field.
struct MainMenuScene {
  static constexpr const char* kName = "MainMenu";

  static void Register(engine::Engine& engine);
  static void Build(engine::Scene& scene);
};

}  // namespace game
