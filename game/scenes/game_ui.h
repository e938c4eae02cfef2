#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class LabelsController;
class PickUpLabelsController;

// The interface of the scene "Game": the heads-up display (money, experience, clock and
// season, fertiliser), the phone with its pages and the seed shop, the pick-up lines, the
// shared tooltip line and the in-game menu.
struct GameUi {
  static engine::GameObject& Build(engine::Scene& scene);
  // Gives the label controllers their templates: world labels under "WorldObjects/Labels" and
  // pick-up lines on "PickUpLabelsPanel".
  static void ConfigureLabels(LabelsController& labels, PickUpLabelsController& pickUps);
};

}  // namespace game
