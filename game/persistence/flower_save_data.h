/*
 * Adds one flag to the plant record, so that a flower can sit in the same list as plain plants; a
 * default-made flower has no nectar.
 */
#pragma once

#include "game/persistence/plant_save_data.h"

namespace game {

// A flower, which bees visit for nectar.
class FlowerSaveData : public PlantSaveData {
 public:
  FlowerSaveData() = default;
  FlowerSaveData(std::string id, engine::Vec3 position, engine::Rotation rotation, float water,
                 float sun, float poop, bool fullyGrown, float elapsedTime, int32_t numberItems,
                 bool hasNectar)
      : PlantSaveData(std::move(id), position, rotation, water, sun, poop, fullyGrown, elapsedTime,
                      numberItems),
        hasNectar(hasNectar) {}

  bool hasNectar = false;
};

}  // namespace game
