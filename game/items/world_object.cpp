/*
 * Gives built objects their shared life cycle: Init finds the components and hooks up the pointer,
 * Reset prepares the object for use, and DisableObject takes it out of play. A click with the
 * Remove tool refunds and removes; other clicks and all hovering go to CursorInput, which does
 * nothing here and is left to subclasses. Load and GetSaveData are likewise the base for kinds
 * with more to save.
 */
#include "game/items/world_object.h"

#include "engine/engine.h"
#include "game/interaction/interact_component.h"
#include "game/interaction/my_cursor.h"
#include "game/items/objects_controller.h"
#include "game/persistence/object_save_data.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/effects/flash_component.h"
#include "game/presentation/effects/shake_component.h"
#include "game/presentation/effects/sorting_component.h"
#include "game/presentation/labels/labels_controller.h"

namespace game {

void WorldObject::Init() {
  SpawnObject::Init();
  if (auto* controller = scene().Find("GameController")) {
    objectsController = controller->GetComponent<ObjectsController>();
    labelsController = controller->GetComponent<LabelsController>();
  }
  flashComponent = gameObject().GetComponent<FlashComponent>();
  soundComponent = gameObject().GetComponent<SoundComponent>();
  sortingComponent = gameObject().GetComponent<SortingComponent>();
  if (auto* camera = scene().Find("CameraRig/Main Camera"))
    cameraShake = camera->GetComponent<ShakeComponent>();
  if (auto* interact = gameObject().GetComponent<InteractComponent>()) {
    Listen(interact->OnClick, [this](MyCursor& cursor) { OnClick(cursor); });
    Listen(interact->OnMouseOver, [this](MyCursor& cursor) { OnMouseOverEvent(cursor); });
  }
}

void WorldObject::Start() {
  // Skips an object already initialized; a second Init would add the listeners again, and one
  // click would be handled twice.
  if (!initiliazed) Init();
}

void WorldObject::Reset(bool gameLoaded) {
  SpawnObject::Reset(gameLoaded);
  removeClicks = 0;
  if (flashComponent) flashComponent->Reset();
  if (sortingComponent) sortingComponent->SetSortingOrder(0);
}

void WorldObject::Load(const ObjectSaveData& /*data*/) {}

void WorldObject::OnClick(MyCursor& cursor) {
  if (cursor.type == CursorType::Remove) {
    // The refund comes first, while the object still stands at its position. The return below
    // keeps the removed object from also receiving CursorInput.
    if (objectsController) objectsController->RemovedObject(*this);
    RemoveObject();
    return;
  }
  CursorInput(cursor);
}

// Hovering never removes: a sweep of the Remove tool over a fence run must not tear it down.
void WorldObject::OnMouseOverEvent(MyCursor& cursor) {
  CursorInput(cursor);
}

void WorldObject::CursorInput(MyCursor& /*cursor*/) {}

void WorldObject::RemoveObject() {
  DisableObject();
}

void WorldObject::DisableObject() {
  if (disabled) return;
  SpawnObject::DisableObject();
  if (objectsController) {
    // The controller frees the object's cell before onObjectDisabled is raised, so listeners
    // already find it empty.
    objectsController->DisableObject(gameObject());
  } else {
    gameObject().SetActive(false);
  }
  onObjectDisabled.Raise();
}

std::shared_ptr<ObjectSaveData> WorldObject::GetSaveData() const {
  return std::make_shared<ObjectSaveData>(id, gameObject().Position(),
                                          gameObject().WorldRotation());
}

}  // namespace game
