#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/math/vec_int.h"
#include "game/core/spawn_object.h"

namespace game {

class FlashComponent;
class LabelsController;
class MyCursor;
class ObjectSaveData;
class ObjectsController;
class ShakeComponent;
class SortingComponent;
class SoundComponent;

// Base of everything the player builds with the hammer: it stands on one cell of the field,
// is removed (and refunded) by a click of the Remove tool and saves itself as a record.
class WorldObject : public SpawnObject {
 public:
  ObjectsController* objectsController = nullptr;
  LabelsController* labelsController = nullptr;
  FlashComponent* flashComponent = nullptr;
  SoundComponent* soundComponent = nullptr;
  SortingComponent* sortingComponent = nullptr;
  ShakeComponent* cameraShake = nullptr;
  // Kept for saves of older builds; removal takes one click.
  int removeClicks = 0;
  int clicksNeededToRemove = 2;
  engine::Event<> onObjectDisabled;
  engine::Vec2Int gridPosition;

  void Init() override;
  void Reset(bool gameLoaded) override;
  void DisableObject() override;

  virtual void Load(const ObjectSaveData& data);
  virtual void RemoveObject();
  virtual void OnClick(MyCursor& cursor);
  virtual void OnMouseOverEvent(MyCursor& cursor);
  virtual void CursorInput(MyCursor& cursor);
  virtual std::shared_ptr<ObjectSaveData> GetSaveData() const;

 protected:
  void Start() override;
};

}  // namespace game
