/*
 * Jitters an object by writing a fresh random offset from a remembered pose each frame. The start
 * methods record that pose and launch the Shake routine, which puts the pose back when it ends. A
 * timed shake ends once its time has passed, a continuous one after its flag is cleared. Under
 * reduced motion neither kind starts.
 */
#include "game/presentation/effects/shake_component.h"

#include <algorithm>

#include "engine/engine.h"

namespace game {

void ShakeComponent::RememberStart() {
  startPosition = local ? gameObject().LocalPosition() : gameObject().Position();
  startRotation = local ? gameObject().LocalRotation() : gameObject().WorldRotation();
  // Scale is taken locally in both modes; `local` only selects the space of position and rotation.
  startScale = gameObject().LocalScale();
}

void ShakeComponent::Restore() {
  if (local) {
    gameObject().SetLocalPosition(startPosition);
    gameObject().SetLocalRotation(startRotation);
  } else {
    gameObject().SetPosition(startPosition);
    gameObject().SetRotation(startRotation);
  }
  gameObject().SetLocalScale(startScale);
}

void ShakeComponent::StartShake() {
  if (engine().platform().reduceMotion) return;
  RememberStart();
  StopAllRoutines();
  StartRoutine(Shake());
}

void ShakeComponent::StartContinuesShake() {
  if (engine().platform().reduceMotion) return;
  RememberStart();
  continuesShake = true;
  StartRoutine(Shake());
}

void ShakeComponent::AddMultiplier(float value) {
  multiplier = std::clamp(multiplier + value, 0.0f, maxMultiplier);
  // Both checks are needed: a time scale of 0 ends the routine but leaves the flag set, and the
  // next call must then start a new shake.
  if (!(continuesShake && Shaking())) StartContinuesShake();
}

engine::Routine ShakeComponent::Shake() {
  if (freezePosition && freezeRotation && freezeScale) {
    co_await engine::NextFrame();
    continuesShake = false;
  }
  timer = 0;
  auto& random = engine().random();
  while (true) {
    const float frame = engine().time().deltaTime;
    // A stopped clock ends even a continuous shake, so the object rests at its remembered pose
    // during a pause.
    if ((timer >= time && !continuesShake) || engine().time().timeScale <= 0) {
      Restore();
      co_return;
    }
    timer += frame;
    if (!freezePosition) {
      // A point in the unit ball, by rejection: uniform and cheap.
      engine::Vec3 p;
      // The ball fills about 52% of the cube, so a point takes about two tries on average.
      do {
        p = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
      } while (p.Length() > 1);
      randomPosition = p * (distance * multiplier);
      // Offsets are added to the remembered pose, not to the current one, so the jitter cannot
      // build up into a drift.
      const engine::Vec3 at = startPosition + randomPosition;
      local ? gameObject().SetLocalPosition(at) : gameObject().SetPosition(at);
    }
    if (!freezeRotation) {
      // The view is flat: only the turn about the screen axis shows.
      randomRotation = {random.Range(-rotateDistance, rotateDistance) * multiplier};
      const engine::Rotation at{startRotation.degrees + randomRotation.degrees};
      local ? gameObject().SetLocalRotation(at) : gameObject().SetRotation(at);
    }
    if (!freezeScale) {
      randomScale = {random.Range(-scaleDistance, scaleDistance) * multiplier,
                     random.Range(-scaleDistance, scaleDistance) * multiplier};
      gameObject().SetLocalScale(startScale + randomScale);
    }
    if (multiplierReduce > 0) {
      // Decays per second: from 1 at a rate of 0.5 it reaches 0 after two seconds. The floor makes
      // it land exactly on 0, which the next test relies on.
      multiplier = std::max(0.0f, multiplier - multiplierReduce * frame);
      if (multiplier == 0) continuesShake = false;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
