#pragma once

#include <cstdint>

#include "game/persistence/object_save_data.h"

namespace game {

// A planted crop (and, through the flower's record, a flower), or a weed.
class PlantSaveData : public ObjectSaveData {
 public:
  PlantSaveData() = default;
  PlantSaveData(std::string id, engine::Vec3 position, engine::Rotation rotation, float water,
                float sun, float poop, bool fullyGrown, float elapsedTime, int32_t numberItems)
      : ObjectSaveData(std::move(id), position, rotation),
        water(water),
        sun(sun),
        poop(poop),
        fullyGrown(fullyGrown),
        elapsedTime(elapsedTime),
        numberItems(numberItems) {}

  float water = 0;
  float sun = 0;
  float poop = 0;
  bool fullyGrown = false;
  float elapsedTime = 0;    // the growth clock
  int32_t numberItems = 0;  // drops left
};

}  // namespace game
