#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/curve.h"
#include "game/content/game_data.h"
#include "game/content/item_data.h"
#include "game/content/object_data.h"
#include "game/content/plant_data.h"
#include "game/content/reading/file_reader.h"
#include "game/content/task_data.h"

namespace game::content_reading {

// Where a record or section was read: the file's index and the record's path in it.
struct Origin {
  size_t file;
  std::string path;
};

// The records of one list section, each with where it came from, for messages.
template <class T>
struct Table {
  const char* kind;
  std::vector<T> records;
  std::vector<Origin> origins;
  // Some file has the section (perhaps as an empty list).
  bool given = false;

  const T* Find(const std::string& id) const {
    for (const T& record : records) {
      if (record.id == id) return &record;
    }
    return nullptr;
  }
};

// Everything read so far from the files of one content folder.
struct ContentTables {
  std::string folder;
  std::vector<FileReader> files;
  Table<PlantData> plants{"plant", {}, {}, false};
  Table<ItemData> items{"item", {}, {}, false};
  Table<ObjectData> objects{"object", {}, {}, false};
  Table<ItemData> misc{"misc", {}, {}, false};
  Table<TaskData> tasks{"task", {}, {}, false};
  std::optional<Origin> gameDataOrigin;
  std::optional<Origin> levelsOrigin;
  GameData gameData;
  engine::Curve levels;

  // A fault of the set as a whole (a missing section or id): "FOLDER: PROBLEM".
  [[noreturn]] void FailFolder(const std::string& problem) const;
  // A fault at `key` of the record read at `origin` (or at the record itself for no key).
  [[noreturn]] void FailAt(const Origin& origin, std::string_view key,
                           std::string_view problem) const;
};

}  // namespace game::content_reading
