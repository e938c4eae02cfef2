#pragma once

namespace game {

class SaveData;
class StatisticsData;

// The records of the slot being played, held by the save controller; null before it exists.
class CurrentRecords {
 public:
  static SaveData* Save();
  static StatisticsData* Statistics();
};

}  // namespace game
