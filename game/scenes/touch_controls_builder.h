#pragma once

namespace engine {
class Scene;
}

namespace game {

// The on-screen controls of a touch screen on "GameCanvas" ("TouchControls", shown only on a
// touch device): the zoom slider the camera follows and a pause button. Tools are picked on
// the tool bar; panning is a drag.
struct TouchControlsBuilder {
  static void Build(engine::Scene& scene);
};

}  // namespace game
