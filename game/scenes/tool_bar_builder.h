#pragma once

#include <vector>

namespace engine {
class Scene;
}

namespace game {

class MyCursor;

// The tool bar of the scene "Game": a button a tool on "GameCanvas", named "Tool" and the
// tool's type ("ToolShovel"), each selecting its tool through the cursor controller.
struct ToolBarBuilder {
  static void Build(engine::Scene& scene, const std::vector<MyCursor*>& tools);
};

}  // namespace game
