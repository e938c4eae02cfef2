#include "game/scenes/crow_template_builder.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/creatures/crow.h"
#include "game/scenes/creature_template_builder.h"
#include "game/scenes/health_bar_builder.h"

namespace game {

namespace {
void Look(engine::GameObject& sprites, const char* name, engine::Vec3 at, float size,
          const char* layer) {
  engine::GameObject& look = sprites.CreateChild(name);
  look.SetLocalPosition(at);
  auto& sprite = look.AddComponent<engine::SpriteRenderer>("crow", engine::Vec2{size, size});
  // The picture looks left; mirrored, it faces right at rest, as "Sprites" expects.
  sprite.flipX = true;
  sprite.SetSortingLayer(layer);
  sprite.sortByY = true;
}
}  // namespace

engine::Template CrowTemplateBuilder::Make() {
  CreatureTemplateBuilder::Values values;
  values.state = AIState::Idle;
  // Crows fly in from far off the field: quicker than the walkers' default.
  values.walkSpeed = 1.2f;
  values.runSpeed = 3;
  values.startHealth = 3;
  // Covers the crow on the ground and in flight.
  values.colliderRadius = 0.32f;
  values.colliderOffset = {0, 0.2f};
  values.wobbleSpeed = 2;
  return CreatureTemplateBuilder::Make("crow", values, [](engine::GameObject& root) -> AI& {
    engine::GameObject& sprites = *root.FindChild("Sprites");
    Look(sprites, "Ground", {0, 0.05f, 0}, 0.6f, "Default");
    Look(sprites, "Flying", {0, 0.4f, 0}, 0.65f, "Air");
    HealthBarBuilder::Build(root, {0, 0.52f, 0});
    return root.AddComponent<Crow>();
  });
}

}  // namespace game
