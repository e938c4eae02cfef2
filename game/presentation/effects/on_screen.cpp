/*
 * Tests a sprite's position against the main camera's view rectangle, widened on all four sides by
 * the sprite's own size.
 */
#include "game/presentation/effects/on_screen.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"

namespace game {

bool OnScreen(const engine::SpriteRenderer& sprite) {
  if (!sprite.IsActiveAndEnabled()) return false;
  const engine::Camera* camera = sprite.engine().graphics().MainCamera();
  if (!camera) return false;
  const engine::Bounds view = camera->ViewBounds();
  const engine::Vec2 scale = engine::WorldScale(sprite.gameObject());
  // The larger side serves both axes: a 2 by 1 sprite at scale 1 still counts as seen 2 units past
  // an edge.
  const float margin = std::max(sprite.size.x * scale.x, sprite.size.y * scale.y);
  const engine::Vec3 at = sprite.gameObject().Position();
  return at.x >= view.center.x - view.extents.x - margin &&
         at.x <= view.center.x + view.extents.x + margin &&
         at.y >= view.center.y - view.extents.y - margin &&
         at.y <= view.center.y + view.extents.y + margin;
}

}  // namespace game
