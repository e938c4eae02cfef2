#pragma once

namespace engine {
class Scene;
}

namespace game {

// The grass around the field dressed for the season ("SeasonDecor"): blossoms in spring,
// leaves drifting in the fall, snowflakes in winter. Drawn under the soil, so bought land
// covers them.
struct SeasonDecorBuilder {
  static void Build(engine::Scene& scene);
};

}  // namespace game
