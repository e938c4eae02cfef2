/*
 * Turns a content id and its plant values into a template whose callback assembles the object tree
 * of a crop, flower, tree or weed. Make and MakeWeed both end in Build and differ in one flag. The
 * callback builds the sprites with their hop, then the need bubble, then lets AddPlant choose the
 * behaviour, and ends with the parts shared by all kinds.
 */
#include "game/scenes/plant_template_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/creatures/health_component.h"
#include "game/field/flower.h"
#include "game/field/plant.h"
#include "game/field/tree.h"
#include "game/field/weed.h"
#include "game/interaction/interact_component.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/effects/flash_component.h"
#include "game/presentation/effects/sorting_component.h"
#include "game/presentation/effects/sprite_wobble_effect.h"
#include "game/presentation/labels/icon_bubble.h"

namespace game {

namespace {
constexpr float kHopSeconds = 0.3f;
constexpr float kHopHeight = 0.08f;

// The weed flag wins over the kind. Whatever is added comes back as a Plant, so the caller fills
// the common fields in one place.
Plant& AddPlant(engine::GameObject& root, TemplateValues::PlantKind kind, bool weed) {
  if (weed) {
    Plant& plant = root.AddComponent<Weed>();
    root.AddComponent<HealthComponent>().takesDamages = DamageType::Player;
    return plant;
  }
  switch (kind) {
    case TemplateValues::PlantKind::Flower:
      return root.AddComponent<Flower>();
    case TemplateValues::PlantKind::Tree:
      return root.AddComponent<Tree>();
    // Leaves the switch for the plain plant below, which also serves a value outside the enum.
    case TemplateValues::PlantKind::Plant:
      break;
  }
  return root.AddComponent<Plant>();
}
}  // namespace

engine::Template PlantTemplateBuilder::Make(const std::string& id,
                                            const TemplateValues::Plant& values) {
  return Build(id, values, false);
}

// values.kind still decides the sway and the fruit here; the flag replaces just the plant
// component and adds health.
engine::Template PlantTemplateBuilder::MakeWeed(const std::string& id,
                                                const TemplateValues::Plant& values) {
  return Build(id, values, true);
}

engine::Template PlantTemplateBuilder::Build(const std::string& id,
                                             const TemplateValues::Plant& values, bool weed) {
  // The lambda keeps copies, since it runs after this call, when the caller's id and values may be
  // gone.
  return {
      id, [id, values, weed](engine::GameObject& root) {
        engine::GameObject& sprites = root.CreateChild("Sprites");
        // Set on the child, so the collider and the bubble under the root keep their own size.
        sprites.SetLocalScale(values.spritesScale);
        sprites.SetLocalPosition(values.spritesPosition);
        auto& look = sprites.AddComponent<engine::SpriteRenderer>(
            values.sprite.empty() ? id : values.sprite, engine::Vec2{0.5f, 0.5f});
        // Standing on its cell: the sprite grows upward from the bottom.
        look.pivot = {0.5f, 0.0f};
        look.offset = {0, -0.25f};
        look.sortByY = true;
        // A plant giving its crop hops once; growth owns the scale, so the hop moves it.
        auto& clips = sprites.CreateChild("Animator").AddComponent<engine::ClipPlayer>();
        clips.AddClip(
            "Item_Drop",
            {kHopSeconds, false, [&sprites, rest = std::make_shared<engine::Vec3>()](float t) {
               // The resting place is taken at the first call, which must pass exactly 0. It sits
               // behind a shared_ptr so that the lambda can write to it without being mutable, and
               // its copies share it.
               if (t == 0) *rest = sprites.LocalPosition();
               // Half a sine wave: 0 at the start, the full 0.08 at 0.15 s, and back to about 0 at
               // 0.3 s. The min holds later times at the end, so the sprite doesn't sink below its
               // rest.
               const float lift = kHopHeight * std::sin(std::numbers::pi_v<float> *
                                                        std::min(1.0f, t / kHopSeconds));
               sprites.SetLocalPosition({rest->x, rest->y + lift, rest->z});
             }});
        if (values.kind == TemplateValues::PlantKind::Flower) {
          // Flowers sway on their stems.
          auto& sway = sprites.AddComponent<ObjectWobbleRotation>();
          sway.spriteRenderer = &look;
          sway.speedMultiplier = 0.6f;
          sway.distanceMultiplier = 5;
        }
        if (values.kind == TemplateValues::PlantKind::Tree) {
          // A child of the sprites, so the fruit grows and hops with the tree. It shows the sprite
          // named by the id, while values.sprite can give the tree another.
          engine::GameObject& fruit = sprites.CreateChild("ItemSprites");
          fruit.SetLocalScale(values.itemSpritesScale);
          fruit.SetLocalPosition({0, 0.5f, 0});
          fruit.AddComponent<engine::SpriteRenderer>(id, engine::Vec2{0.5f, 0.5f}).sortByY = true;
        }
        // The need bubble sits in the cell's upper corner: placed higher, it would hide the
        // seedling in the row above.
        engine::GameObject& icon = root.CreateChild("Icon");
        icon.SetLocalPosition({0.13f, 0.14f, 0});
        icon.AddComponent<engine::SpriteRenderer>("", engine::Vec2{0.24f, 0.24f})
            .SetSortingLayer("Air");
        icon.AddComponent<IconBubble>();

        Plant& plant = AddPlant(root, values.kind, weed);
        // These are set once the component has been added, so it can't rely on them while it is
        // being constructed.
        plant.id = id;
        plant.needsSun = values.needsSun;
        plant.growSize = values.growSize;
        root.AddComponent<engine::CircleCollider2D>(values.colliderRadius).SetTrigger(true);
        root.AddComponent<InteractComponent>();
        root.AddComponent<FlashComponent>();
        root.AddComponent<SortingComponent>();
        root.AddComponent<engine::AudioSource>();
        root.AddComponent<SoundComponent>();
      }};
}

}  // namespace game
