/*
 * Keeps two flags per object: one lets Init run once, whether Reset or Start comes first, the
 * other stays set from DisableObject until the next Reset.
 */
#include "game/core/spawn_object.h"

namespace game {

// An override must call this, or Init would run again at the next Reset.
void SpawnObject::Init() {
  initiliazed = true;
}

void SpawnObject::Reset(bool /*gameLoaded*/) {
  if (!initiliazed) Init();
  disabled = false;
}

void SpawnObject::DisableObject() {
  if (!disabled) disabled = true;
}

void SpawnObject::DisableObjectDelayed(float seconds) {
  StartRoutine(DisableAfter(seconds));
}

void SpawnObject::Start() {
  if (!initiliazed) Init();
}

engine::Routine SpawnObject::DisableAfter(float seconds) {
  if (disabled) co_return;
  co_await engine::Wait(seconds);
  DisableObject();
}

}  // namespace game
