#pragma once

#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "game/content/game_data.h"
#include "game/content/item_data.h"
#include "game/content/object_data.h"
#include "game/content/plant_data.h"
#include "game/content/task_data.h"

namespace game {

// The authored content as loaded from data/content: read once at start and never changed.
// Each scene makes fresh records from it (DataController), so upgrades, counters and points
// of one game never leak into the next.
class Content {
 public:
  GameData gameData;
  std::vector<ItemData> itemData;
  std::vector<PlantData> plantData;
  std::vector<ObjectData> objectData;
  std::vector<ItemData> miscData;
  std::vector<TaskData> taskData;
  // Level (the time axis) to the total experience needed to reach it.
  engine::Curve levelProgressing;

  // The level cap: the time of the curve's last key, truncated.
  int MaxLevel() const { return static_cast<int>(levelProgressing.LastTime()); }
  // Total experience at which `level` is reached.
  float ExperienceForLevel(int level) const {
    return levelProgressing.Evaluate(static_cast<float>(level));
  }
  // "12 plants, 18 items, ..." for the content check.
  std::string Summary() const;
};

}  // namespace game
