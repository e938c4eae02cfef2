#include "game/scenes/object_template_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/interaction/interact_component.h"
#include "game/items/beehive.h"
#include "game/items/fence.h"
#include "game/items/lantern.h"
#include "game/items/plants_area_trigger.h"
#include "game/items/scarecrow.h"
#include "game/items/sign.h"
#include "game/items/sprinkler.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/effects/flash_component.h"
#include "game/presentation/effects/sorting_component.h"

namespace game {

namespace {

// What the objects reach: a sprinkler and a lantern tend the plants of the 5 x 5 cells around
// them (their centres lie within 1.45 units; the corners' 1.41).
constexpr float kAreaRadius = 1.2f;
constexpr engine::Color kWateringColor{0.45f, 0.72f, 1.0f, 1};
constexpr engine::Color kLightColor{1.0f, 0.86f, 0.3f, 1};

engine::SpriteRenderer& Look(engine::GameObject& parent, const char* child,
                             const std::string& sprite, engine::Vec2 size) {
  engine::GameObject& object = parent.CreateChild(child);
  auto& look = object.AddComponent<engine::SpriteRenderer>(sprite, size);
  // Standing on its cell: drawn upward from the cell's lower part, in front of what is above.
  look.pivot = {0.5f, 0.0f};
  look.offset = {0, -0.2f};
  look.sortByY = true;
  return look;
}

void Area(engine::GameObject& root, PlantsAreaTrigger& (*add)(engine::GameObject&),
          engine::Color color) {
  engine::GameObject& area = root.CreateChild("Area");
  area.AddComponent<engine::CircleCollider2D>(kAreaRadius).SetTrigger(true);
  // Plants are static colliders: the area needs a body of its own to meet them.
  area.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
  add(area).labelColor = color;
}

engine::SpriteRenderer& Spin(engine::GameObject& root, const char* sprite, engine::Vec2 size,
                             float height) {
  engine::GameObject& spin = root.CreateChild("Spin");
  spin.SetLocalPosition({0, height, 0});
  auto& look = spin.AddComponent<engine::SpriteRenderer>(sprite, size);
  look.SetSortingLayer("Air");
  return look;
}

WorldObject& AddKind(engine::GameObject& root, const std::string& id) {
  if (id == "fence") {
    auto& base = root.CreateChild("Base");
    base.AddComponent<engine::SpriteRenderer>("fence10", engine::Vec2{0.5f, 0.5f}).sortByY = true;
    return root.AddComponent<Fence>();
  }
  if (id == "sign") {
    Look(root, "Sprites", "sign", {0.5f, 0.5f});
    engine::GameObject& canvas = root.CreateChild("Canvas");
    canvas.SetLocalPosition({0, 0.06f, 0});
    auto& icon = canvas.CreateChild("Icon").AddComponent<engine::SpriteRenderer>(
        "seedling", engine::Vec2{0.22f, 0.22f});
    icon.SetSortingLayer("Air");
    return root.AddComponent<Sign>();
  }
  if (id == "scarecrow") {
    Look(root, "Sprites", "scarecrow", {0.6f, 0.6f});
    return root.AddComponent<Scarecrow>();
  }
  if (id == "sprinkler") {
    Look(root, "Sprites", "sprinkler", {0.45f, 0.45f});
    Spin(root, "sprinkler_spray", {0.9f, 0.9f}, 0.02f);
    Area(
        root,
        [](engine::GameObject& o) -> PlantsAreaTrigger& {
          return o.AddComponent<SprinklerTrigger>();
        },
        kWateringColor);
    return root.AddComponent<Sprinkler>();
  }
  if (id == "lantern") {
    // The glow lies on the ground under the lantern and shines through the night.
    auto& glow = Spin(root, "lantern_glow", {2.4f, 2.4f}, 0.0f);
    glow.SetSortingLayer("GroundOverlay");
    glow.unlit = true;
    Look(root, "Sprites", "lantern", {0.45f, 0.45f}).unlit = true;
    Area(
        root,
        [](engine::GameObject& o) -> PlantsAreaTrigger& {
          return o.AddComponent<LanternTrigger>();
        },
        kLightColor);
    return root.AddComponent<Lantern>();
  }
  if (id == "beehive") {
    Look(root, "Sprites", "beehive", {0.5f, 0.5f});
    return root.AddComponent<Beehive>();
  }
  Look(root, "Sprites", id, {0.5f, 0.5f});
  return root.AddComponent<WorldObject>();
}

}  // namespace

engine::Template ObjectTemplateBuilder::Make(const std::string& id) {
  return {id, [id](engine::GameObject& root) {
            WorldObject& object = AddKind(root, id);
            object.id = id;
            // The cell, for the pointer: a click anywhere on it reaches the object.
            root.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.45f, 0.45f}).SetTrigger(true);
            root.AddComponent<InteractComponent>();
            root.AddComponent<FlashComponent>();
            root.AddComponent<SortingComponent>();
            root.AddComponent<engine::AudioSource>();
            root.AddComponent<SoundComponent>();
          }};
}

}  // namespace game
