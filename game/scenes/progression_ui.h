#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The progression screens of the scene "Game": the task menu, the unlock card, the plant
// upgrade page, the statistics menu, the tutorial's card, hand and bubble, the console line,
// the bonus and free-land buttons, and the buttons on the display that open the menus.
struct ProgressionUi {
  static void Build(engine::Scene& scene, engine::GameObject& canvas);
  // The buttons on the display that open the task menu, the upgrade page and the statistics;
  // wired once the controllers exist.
  static void Wire(engine::Scene& scene);
};

}  // namespace game
