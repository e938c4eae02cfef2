/*
 * Carries one pickup from spawn to payout. Reset locks it against pickup for a while and starts
 * its hop; after the delay a click or a hover reaches Collect through OnClick. Collect lets the
 * ItemsController pay first and only then takes the item out of play with DisableObject, which
 * raises onItemDisabled last.
 */
#include "game/items/item.h"

#include <cmath>

#include "engine/engine.h"
#include "game/interaction/interact_component.h"
#include "game/items/items_controller.h"
#include "game/persistence/item_save_data.h"
#include "game/presentation/audio/sound_component.h"

namespace game {

void Item::Awake() {
  if (auto* controller = scene().Find("GameController"))
    itemsController = controller->GetComponent<ItemsController>();
  soundComponent = gameObject().GetComponent<SoundComponent>();
  if (auto* interact = gameObject().GetComponent<InteractComponent>()) {
    Listen(interact->OnClick, [this](MyCursor& cursor) { OnClick(cursor); });
    Listen(interact->OnMouseOver, [this](MyCursor& cursor) { OnClick(cursor); });
  }
}

void Item::Init() {
  SpawnObject::Init();
  // Data set beforehand is kept; the lookup needs the controller that Awake finds.
  if (!data && itemsController) data = itemsController->ItemDataOf(id);
}

void Item::Reset(bool gameLoaded) {
  SpawnObject::Reset(gameLoaded);
  canBePickedUp = false;
  hopping_ = false;
  StartRoutine(PickUpDelay());
  // An item restored from a save skips the hop, so it stays where it was saved.
  if (!gameLoaded) StartRoutine(Jump());
}

engine::Routine Item::PickUpDelay() {
  co_await engine::Wait(waitTime);
  canBePickedUp = true;
}

engine::Routine Item::Jump() {
  auto& random = engine().random();
  jumpForce = {random.Range(-0.5f, 0.5f), random.Range(0.5f, 2.0f), 0};
  hopping_ = true;
  float elapsed = 0;
  while (elapsed < jumpTime) {
    const float dt = engine().time().deltaTime;
    auto& object = gameObject();
    object.SetPosition(object.Position() + jumpForce * dt);
    // The spin is per frame, not per second; a paused frame does not spin.
    if (dt > 0) object.SetRotation({object.WorldRotation().degrees + jumpForce.x});
    // Speed falls by 2 units per second each second. Starting at 1 with a jumpTime of 1, the item
    // rises about 0.25 in half a second and is back near its starting height at the end.
    jumpForce.y -= 2 * dt;
    elapsed += dt;
    // Leaving before the wait lets hopping_ clear in the same frame as the last step.
    if (elapsed >= jumpTime) break;
    co_await engine::NextFrame();
  }
  hopping_ = false;
  if (soundComponent) soundComponent->PlayAudioClip("drop");
}

void Item::Collect() {
  if (!canBePickedUp) return;
  if (soundComponent) soundComponent->PlayAudioClip("collect");
  if (itemsController) itemsController->Collect(*this);
  DisableObject();
}

void Item::OnClick(MyCursor& /*cursor*/) {
  Collect();
}

void Item::DisableObject() {
  if (disabled) return;
  disabled = true;
  if (itemsController) {
    itemsController->DisableObject(gameObject());
  } else {
    gameObject().SetActive(false);
  }
  onItemDisabled.Raise();
}

std::shared_ptr<ItemSaveData> Item::GetSaveData() const {
  return std::make_shared<ItemSaveData>(id, gameObject().Position(), gameObject().WorldRotation());
}

}  // namespace game
