#include "game/scenes/plant_template_builder.h"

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
#include "game/presentation/labels/icon_bubble.h"

namespace game {

namespace {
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

engine::Template PlantTemplateBuilder::MakeWeed(const std::string& id,
                                                const TemplateValues::Plant& values) {
  return Build(id, values, true);
}

engine::Template PlantTemplateBuilder::Build(const std::string& id,
                                             const TemplateValues::Plant& values, bool weed) {
  return {
      id, [id, values, weed](engine::GameObject& root) {
        engine::GameObject& sprites = root.CreateChild("Sprites");
        sprites.SetLocalScale(values.spritesScale);
        sprites.SetLocalPosition(values.spritesPosition);
        auto& look = sprites.AddComponent<engine::SpriteRenderer>(
            values.sprite.empty() ? id : values.sprite, engine::Vec2{0.5f, 0.5f});
        // Standing on its cell: the sprite grows upward from the bottom.
        look.pivot = {0.5f, 0.0f};
        look.offset = {0, -0.25f};
        look.sortByY = true;
        sprites.CreateChild("Animator");
        if (values.kind == TemplateValues::PlantKind::Tree) {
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
