/*
 * Makes the animals that stroll across the main menu. One id names the template, the walker, its
 * picture and, with a suffix, its second face, so a new kind needs both pictures as well as its
 * entry in the list.
 */
#include "game/scenes/main_menu_ai_template_builder.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/creatures/main_menu_ai.h"
#include "game/presentation/effects/face_effect.h"
#include "game/presentation/effects/sprite_wobble_effect.h"

namespace game {

// The list is built on the first call and then shared, so the returned reference stays good.
const std::vector<std::string>& MainMenuAITemplateBuilder::Kinds() {
  static const std::vector<std::string> kinds = {"chicken", "rabbit", "cat", "dog"};
  return kinds;
}

engine::Template MainMenuAITemplateBuilder::Make(const std::string& id) {
  return {id, [id](engine::GameObject& root) {
            // First, so that it is the first of the walker to wake.
            auto& walker = root.AddComponent<MainMenuAI>();
            walker.id = id;
            // A little livelier than the field's walk, so the backdrop never stands empty long.
            walker.walkSpeed = 0.8f;
            // Kinematic, so code moves the walker and gravity does not.
            root.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
            engine::GameObject& sprites = root.CreateChild("Sprites");
            auto& wobble = sprites.AddComponent<ObjectWobbleRotation>();
            wobble.distanceMultiplier = 8;
            wobble.speedMultiplier = 1.5f;
            engine::GameObject& eyes = sprites.CreateChild("Eyes");
            auto& look = eyes.AddComponent<engine::SpriteRenderer>(id, engine::Vec2{0.6f, 0.6f});
            // The pivot is at the feet, so the picture stands on the walker's position.
            look.pivot = {0.5f, 0};
            look.sortByY = true;
            auto& face = sprites.AddComponent<FaceEffect>();
            // For "cat" this is "cat_nod".
            face.blinkEyes = id + "_nod";
            face.eyesChangeTime = 0.35f;
          }};
}

}  // namespace game
