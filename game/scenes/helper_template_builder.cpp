/*
 * Makes the templates of the creatures that live beside the player. Each maker passes an id, the
 * values and a callback to the shared creature builder; the callback dresses the root with a
 * picture and effects and returns the AI it added. The callbacks lean on a body that already has
 * its "Sprites" child, and they hold copies of what they need, not references to the maker's
 * arguments.
 */
#include "game/scenes/helper_template_builder.h"

#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/creatures/bee.h"
#include "game/creatures/bug.h"
#include "game/creatures/farmer.h"
#include "game/creatures/pet.h"
#include "game/scenes/creature_template_builder.h"

namespace game {

namespace {

// The creature's picture under "Sprites"; every emoji here looks left, so it is mirrored to face
// right at rest, as "Sprites" expects.
void Look(engine::GameObject& root, const std::string& sprite, float size, float height,
          const char* layer) {
  // The child is used without a check, so the body has to own "Sprites" before the callback runs.
  engine::GameObject& look = root.FindChild("Sprites")->CreateChild("Look");
  look.SetLocalPosition({0, height, 0});
  auto& renderer = look.AddComponent<engine::SpriteRenderer>(sprite, engine::Vec2{size, size});
  renderer.flipX = true;
  renderer.SetSortingLayer(layer);
  renderer.sortByY = true;
}

// Hearts that rise when the hand strokes the creature.
void LoveParticles(engine::GameObject& root, float height) {
  // A child of the root and not of "Sprites", so turning or rocking the picture does not carry the
  // hearts along.
  engine::GameObject& object = root.CreateChild("LoveParticles");
  object.SetLocalPosition({0, height, 0});
  auto& hearts = object.AddComponent<engine::ParticleEmitter>("heart");
  hearts.speed = {0.4f, 0.8f};
  hearts.spread = 35;
  hearts.gravity = {0, 0.2f};
  hearts.startSize = 0.18f;
  hearts.endSize = 0.08f;
  hearts.SetSortingLayer("Air");
}

}  // namespace

engine::Template HelperTemplateBuilder::MakePet(const std::string& id, const Values& values) {
  // The copied id serves twice: as the name of the picture and to pick out the hen.
  return CreatureTemplateBuilder::Make(id, values, [id](engine::GameObject& root) -> AI& {
    Look(root, id, 0.42f, 0.1f, "Default");
    LoveParticles(root, 0.35f);
    auto& pet = root.AddComponent<Pet>();
    // Hens lay now and then instead of leaving a dropping.
    if (id == "chicken") {
      pet.specialDropItem = "egg";
      pet.specialDropChance = 25;
    }
    // Pets with another id keep the drop settings that Pet starts with.
    return pet;
  });
}

engine::Template HelperTemplateBuilder::MakeBee(const Values& values) {
  return CreatureTemplateBuilder::Make("bee", values, [](engine::GameObject& root) -> AI& {
    // Drawn on the layer "Air" and higher than the pets, 0.35 against 0.1, with the hearts
    // starting 0.15 above the picture.
    Look(root, "bee", 0.32f, 0.35f, "Air");
    LoveParticles(root, 0.5f);
    return root.AddComponent<Bee>();
  });
}

engine::Template HelperTemplateBuilder::MakeFarmer(const Values& values) {
  return CreatureTemplateBuilder::Make("farmer", values, [](engine::GameObject& root) -> AI& {
    Look(root, "farmer", 0.5f, 0.15f, "Default");
    LoveParticles(root, 0.5f);
    // The tool of the job, held at the farmer's side.
    engine::GameObject& can = root.CreateChild("WateringCan");
    can.SetLocalPosition({0.2f, 0.12f, 0});
    can.AddComponent<engine::SpriteRenderer>("WateringCan", engine::Vec2{0.22f, 0.22f})
        .SetSortingLayer("Air");
    // Hung on the can, so the spray moves and hides with it. Its place adds up to x = 0.2 + 0.12 =
    // 0.32 and y = 0.12 - 0.05 = 0.07 from the farmer.
    engine::GameObject& spray = can.CreateChild("WaterParticles");
    spray.SetLocalPosition({0.12f, -0.05f, 0});
    auto& water = spray.AddComponent<engine::ParticleEmitter>("water_drop");
    water.rate = 8;
    water.direction = -60;
    water.spread = 20;
    water.speed = {0.3f, 0.6f};
    water.startSize = 0.08f;
    water.endSize = 0.04f;
    water.SetSortingLayer("Air");
    // Same place, size and layer as the can, so the two overlap whenever both are active.
    engine::GameObject& shovel = root.CreateChild("Shovel");
    shovel.SetLocalPosition({0.2f, 0.12f, 0});
    shovel.AddComponent<engine::SpriteRenderer>("Shovel", engine::Vec2{0.22f, 0.22f})
        .SetSortingLayer("Air");
    // Added after the can, its spray and the shovel, so the tools are there when the AI joins the
    // root.
    auto& farmer = root.AddComponent<Farmer>();
    farmer.wateringColor = engine::Color{0.45f, 0.72f, 1.0f, 1};
    return farmer;
  });
}

engine::Template HelperTemplateBuilder::MakeButterfly(const Values& values) {
  return CreatureTemplateBuilder::Make("butterfly", values,
                                       [values](engine::GameObject& root) -> AI& {
                                         Look(root, "butterfly", 0.3f, 0.4f, "Air");
                                         auto& bug = root.AddComponent<Bug>();
                                         // The experience comes from the values, which is why this
                                         // callback copies them as well. The butterfly gets no
                                         // hearts.
                                         bug.xp = values.xp;
                                         return bug;
                                       });
}

}  // namespace game
