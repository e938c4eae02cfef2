#pragma once

#include "game/field/plant.h"

namespace game {

// A plant that, once grown, makes nectar for bees again and again instead of yielding a crop.
class Flower : public Plant {
 public:
  bool hasNectar = false;

  void Reset(bool gameLoaded) override;
  void Load(const PlantSaveData& data) override;
  void GrowDone() override;
  void DropItem() override;
  std::shared_ptr<PlantSaveData> GetSaveData() const override;
  bool UpdateSaveData(PlantSaveData& record) const override;
  // A bee took the nectar: the flower grows toward the next.
  void TakeNectar();
};

}  // namespace game
