#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "game/core/spawn_object.h"

namespace game {

class ItemData;
class ItemsController;
class MyCursor;
class SoundComponent;
class ItemSaveData;

// A pickup lying on the field: a crop, honey, a dropping, food, a coin. Hops out of its source,
// may be picked up a second later, and pays its value in coins when the pointer touches it.
class Item : public SpawnObject {
 public:
  ItemsController* itemsController = nullptr;
  SoundComponent* soundComponent = nullptr;
  std::shared_ptr<ItemData> data;
  bool canBePickedUp = false;
  float waitTime = 1;
  engine::Vec3 jumpForce;
  float jumpTime = 1;
  engine::Event<> onItemDisabled;
  // The creature that has chosen this pickup as its target.
  engine::Behaviour* targetedBy = nullptr;

  void Init() override;
  void Reset(bool gameLoaded) override;
  void DisableObject() override;
  virtual void Collect();
  virtual void OnClick(MyCursor& cursor);

  void Targeted(engine::Behaviour* creature) { targetedBy = creature; }
  void StopTargeted() { targetedBy = nullptr; }
  bool IsTargeted() const { return targetedBy != nullptr; }
  std::shared_ptr<ItemSaveData> GetSaveData() const;
  bool Hopping() const { return hopping_; }

 protected:
  void Awake() override;

 private:
  engine::Routine PickUpDelay();
  engine::Routine Jump();

  bool hopping_ = false;
};

}  // namespace game
