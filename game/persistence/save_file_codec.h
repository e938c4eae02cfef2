#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/nrbf/value.h"
#include "engine/nrbf/writer.h"
#include "game/persistence/save_data.h"
#include "game/persistence/save_info_data.h"
#include "game/persistence/statistics_data.h"

namespace game {

// Moves the three save records between memory and their MS-NRBF files, under the class and
// member names that the files use, so that a .NET program with classes of the same names reads
// our files and we read its. Members are found by name: unknown ones are skipped, missing ones
// keep their defaults, and a list or map that is absent or null reads as empty.
class SaveFileCodec {
 public:
  static constexpr std::string_view kLibrary =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  template <class Record>
  struct Decoded {
    std::optional<Record> record;
    std::string error;  // what is wrong, with the byte offset where it was found
  };

  static engine::nrbf::WriteResult Write(const SaveData& record);
  static engine::nrbf::WriteResult Write(const StatisticsData& record);
  static engine::nrbf::WriteResult Write(const SaveInfoData& record);

  static Decoded<SaveData> ReadSaveData(std::string_view bytes);
  static Decoded<StatisticsData> ReadStatisticsData(std::string_view bytes);
  static Decoded<SaveInfoData> ReadSaveInfoData(std::string_view bytes);

  // The same mapping on an object graph already read.
  static engine::nrbf::ObjectPtr ToGraph(const SaveData& record);
  static engine::nrbf::ObjectPtr ToGraph(const StatisticsData& record);
  static engine::nrbf::ObjectPtr ToGraph(const SaveInfoData& record);
  static Decoded<SaveData> SaveDataFromGraph(const engine::nrbf::ObjectPtr& root);
  static Decoded<StatisticsData> StatisticsDataFromGraph(const engine::nrbf::ObjectPtr& root);
  static Decoded<SaveInfoData> SaveInfoDataFromGraph(const engine::nrbf::ObjectPtr& root);
};

}  // namespace game
