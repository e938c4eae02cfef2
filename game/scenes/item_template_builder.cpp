/*
 * Turns an id and a set of values into the template of a pickup. The picture sits on a child,
 * while the root carries the item component, a trigger circle, the interaction and the sound.
 */
#include "game/scenes/item_template_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/interaction/interact_component.h"
#include "game/items/coin.h"
#include "game/items/food.h"
#include "game/items/item.h"
#include "game/presentation/audio/sound_component.h"

namespace game {

namespace {
Item& AddItem(engine::GameObject& root, TemplateValues::ItemKind kind) {
  switch (kind) {
    case TemplateValues::ItemKind::Coin:
      return root.AddComponent<Coin>();
    case TemplateValues::ItemKind::Food:
      return root.AddComponent<Food>();
    // Leaves the switch for the plain item below, which also takes a kind that has no case, so a
    // component is returned either way.
    case TemplateValues::ItemKind::Item:
      break;
  }
  return root.AddComponent<Item>();
}
}  // namespace

engine::Template ItemTemplateBuilder::Make(const std::string& id,
                                           const TemplateValues::Item& values) {
  return {id, [id, values](engine::GameObject& root) {
            // An empty sprite name falls back to the id: "egg" without a sprite is drawn with the
            // picture "egg".
            root.CreateChild("Sprite").AddComponent<engine::SpriteRenderer>(
                values.sprite.empty() ? id : values.sprite, engine::Vec2{0.35f, 0.35f});
            Item& item = AddItem(root, values.kind);
            // Set through the base type, so coins and food get their id here too.
            item.id = id;
            root.AddComponent<engine::CircleCollider2D>(values.colliderRadius).SetTrigger(true);
            root.AddComponent<InteractComponent>();
            root.AddComponent<engine::AudioSource>();
            root.AddComponent<SoundComponent>();
          }};
}

}  // namespace game
