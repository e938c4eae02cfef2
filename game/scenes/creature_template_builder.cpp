/*
 * Packs an id, tuning values and a kind's own callback into a template whose function assembles
 * the creature on a given root. The callback runs between the creation of "Sprites" and the shared
 * components, and the AI it returns receives the shared settings.
 */
#include "game/scenes/creature_template_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "game/creatures/ai.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/health_component.h"
#include "game/interaction/interact_component.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/effects/flash_component.h"
#include "game/presentation/effects/sprite_wobble_effect.h"

namespace game {

engine::Template CreatureTemplateBuilder::Make(
    const std::string& id, const Values& values,
    std::function<AI&(engine::GameObject& root)> addKind) {
  // Captures copies, because the function outlives this call and the caller's values are often
  // locals.
  return {id, [id, values, addKind](engine::GameObject& root) {
            // Must exist before addKind runs: the crow's callback looks up "Sprites" and
            // dereferences it without a check.
            engine::GameObject& sprites = root.CreateChild("Sprites");
            auto& wobble = sprites.AddComponent<ObjectWobbleRotation>();
            wobble.speedMultiplier = values.wobbleSpeed;
            wobble.distanceMultiplier = 6;
            AI& ai = addKind(root);
            // Written after addKind, so an id, state or start health set inside the callback is
            // overwritten by these.
            ai.id = id;
            ai.state = values.state;
            ai.startHealth = values.startHealth;
            root.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
            root.AddComponent<engine::CircleCollider2D>(values.colliderRadius,
                                                        values.colliderOffset)
                .SetTrigger(true);
            auto& movement = root.AddComponent<AIMovement>();
            movement.walkSpeed = values.walkSpeed;
            movement.runSpeed = values.runSpeed;
            movement.minIdleTime = values.minIdleTime;
            movement.maxIdleTime = values.maxIdleTime;
            movement.minWanderTime = values.minWanderTime;
            movement.maxWanderTime = values.maxWanderTime;
            root.AddComponent<HealthComponent>().takesDamages = values.takesDamages;
            root.AddComponent<InteractComponent>();
            root.AddComponent<FlashComponent>();
            root.AddComponent<engine::AudioSource>();
            root.AddComponent<SoundComponent>();
          }};
}

}  // namespace game
