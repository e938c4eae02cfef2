#pragma once

#include <string>

#include "game/persistence/save_data.h"
#include "game/persistence/save_info_data.h"
#include "game/persistence/statistics_data.h"

namespace game {

// Writes a save record as its MS-NRBF stream straight into one buffer, without making an
// object graph first: the same bytes, in the same order and with the same ids, as the graph
// of the record written by the general writer (and the .NET formatter), at a fraction of the
// cost, since a save is tens of thousands of records.
class SaveStreamWriter {
 public:
  static std::string Write(const SaveData& record);
  static std::string Write(const StatisticsData& record);
  static std::string Write(const SaveInfoData& record);
};

}  // namespace game
