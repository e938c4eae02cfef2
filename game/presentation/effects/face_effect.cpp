/*
 * Swaps the sprites of the eyes and mouth for a moment at random intervals, each on its own
 * countdown. Start keeps the normal sprites to return to, and Update runs the countdowns only
 * while the eyes are on screen.
 */
#include "game/presentation/effects/face_effect.h"

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/effects/on_screen.h"

namespace game {

void FaceEffect::Start() {
  if (auto* object = gameObject().Find("Eyes"))
    eyes = object->GetComponent<engine::SpriteRenderer>();
  if (auto* object = gameObject().Find("Mouth"))
    mouth = object->GetComponent<engine::SpriteRenderer>();
  if (!eyes) {
    // The eyes also decide visibility for the mouth, so without them the whole effect is off.
    SetEnabled(false);
    return;
  }
  normalEyes = eyes->Sprite();
  if (mouth) normalMouth = mouth->Sprite();
  eyesTime = engine().random().Range(minEyesTime, maxEyesTime);
  mouthTime = engine().random().Range(minMouthTime, maxMouthTime);
}

void FaceEffect::Update() {
  if (!eyes || !OnScreen(*eyes)) return;
  const float dt = engine().time().deltaTime;
  if (!blinkEyes.empty()) {
    // One timer serves both phases by running on below zero. Drawn as 4 with a change time of 0.5,
    // it closes the eyes after 4 seconds and opens them once it passes -0.5.
    eyesTime -= dt;
    if (!eyesChanged && eyesTime < 0) {
      eyes->SetSprite(blinkEyes);
      eyesChanged = true;
    } else if (eyesChanged && eyesTime < -eyesChangeTime) {
      eyes->SetSprite(normalEyes);
      eyesChanged = false;
      eyesTime = engine().random().Range(minEyesTime, maxEyesTime);
    }
  }
  if (mouth && !otherMouth.empty()) {
    mouthTime -= dt;
    if (!mouthChanged && mouthTime < 0) {
      mouth->SetSprite(otherMouth);
      mouthChanged = true;
    } else if (mouthChanged && mouthTime < -mouthChangeTime) {
      mouth->SetSprite(normalMouth);
      mouthChanged = false;
      mouthTime = engine().random().Range(minMouthTime, maxMouthTime);
    }
  }
}

}  // namespace game
