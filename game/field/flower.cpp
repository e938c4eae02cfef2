/*
 * Turns a grown plant into a source of nectar that is refilled by growth steps. GrowDone first
 * marks the flower grown and starts another step; on a grown flower it sets hasNectar and growth
 * pauses until TakeNectar starts the next step.
 */
#include "game/field/flower.h"

#include <typeinfo>

#include "engine/engine.h"
#include "game/persistence/flower_save_data.h"
#include "game/presentation/effects/flash_component.h"

namespace game {

void Flower::Reset(bool gameLoaded) {
  hasNectar = false;
  Plant::Reset(gameLoaded);
}

void Flower::GrowDone() {
  if (fullyGrown) {
    // Waits for a bee: no new growth step.
    DropItem();
    return;
  }
  FullyGrown();
  StartGrowStep();
}

void Flower::DropItem() {
  if (fullyGrown) hasNectar = true;
}

void Flower::TakeNectar() {
  if (flashComponent) flashComponent->StartFlash();
  PlayItemDrop();
  StartGrowStep();
  hasNectar = false;
  targetedBy = nullptr;
}

std::shared_ptr<PlantSaveData> Flower::GetSaveData() const {
  auto record = std::make_shared<FlowerSaveData>();
  UpdateSaveData(*record);
  return record;
}

bool Flower::UpdateSaveData(PlantSaveData& record) const {
  // Wants the exact type; a record of another type is left untouched and answered with false.
  if (typeid(record) != typeid(FlowerSaveData)) return false;
  WriteSaveFields(record);
  static_cast<FlowerSaveData&>(record).hasNectar = hasNectar;
  return true;
}

void Flower::Load(const PlantSaveData& data) {
  Plant::Load(data);
  const auto* flower = dynamic_cast<const FlowerSaveData*>(&data);
  hasNectar = flower && flower->hasNectar;
  // Waiting nectar means no running growth step, the same state GrowDone leaves.
  if (hasNectar) StopGrowStep();
}

}  // namespace game
