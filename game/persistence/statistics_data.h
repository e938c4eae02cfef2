#pragma once

#include <cstdint>
#include <string>

#include "game/persistence/count_map.h"

namespace game {

// The running counts of one slot ("statistics.dat"), changed live where things happen.
class StatisticsData {
 public:
  void PlantPlanted(const std::string& id, int32_t amount) { plantsPlanted.Add(id, amount); }
  void PlantStolen(const std::string& id, int32_t amount) { plantsStolen.Add(id, amount); }
  void ItemCollected(const std::string& id, int32_t amount) { itemsAmount.Add(id, amount); }
  void ObjectBuild(const std::string& id, int32_t amount) { objectsBuild.Add(id, amount); }
  void BugCaught(const std::string& id, int32_t amount) { bugsCaught.Add(id, amount); }
  void EnemyScared(const std::string& id, int32_t amount) { enemiesScared.Add(id, amount); }
  // Fixed keys: "coins_collected" and "coins_spend".
  void MiscStat(const std::string& id, int32_t amount) { miscStats.Add(id, amount); }

  uint64_t collectedMoney = 0;  // no game event changes it; money totals are in miscStats
  uint64_t spendMoney = 0;
  CountMap plantsPlanted;
  CountMap plantsStolen;
  CountMap itemsAmount;
  CountMap objectsBuild;
  CountMap bugsCaught;
  CountMap enemiesScared;
  CountMap miscStats;
};

}  // namespace game
