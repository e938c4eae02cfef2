#pragma once

#include <memory>

#include "game/scenes/template_values.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

class Content;

// Builds the scene "Game": the content tables on "DATA", money and experience on
// "GameComponents", the controllers on "GameController", the parents of spawned things, the
// tools under "Cursors" and the interface pieces the controllers talk to.
class GameSceneBuilder {
 public:
  struct Setup {
    std::shared_ptr<const Content> content;
    TemplateValues templates = TemplateValues::Defaults();
  };

  static constexpr const char* kSceneName = "Game";

  static void Build(engine::Scene& scene, const Setup& setup);
  // Registers the builder under "Game".
  static void Register(engine::Engine& engine, Setup setup);
};

}  // namespace game
