/*
 * Tests the joined tables for faults that no single record shows, looking ids up by linear search
 * and throwing at the first fault found. Duplicates are ruled out first, so that a later lookup by
 * id can have only one answer in its table. Faults of a record are reported at its origin, which
 * shares its index with the record, while an absent required id belongs to no file and is reported
 * for the folder.
 */
#include "game/content/reading/cross_checks.h"

#include <map>
#include <string>
#include <utility>

#include "game/content/reading/content_tables.h"
#include "game/content/reading/file_reader.h"

namespace game::content_reading {

namespace {

// The map holds the index where each id first appeared. emplace leaves an existing entry alone, so
// `it` points at the earlier record when nothing was added. An id may still appear in two tables,
// as a plant and its item do.
template <class T>
void CheckDuplicates(const ContentTables& tables, const Table<T>& table) {
  std::map<std::string, size_t> first;
  for (size_t i = 0; i < table.records.size(); ++i) {
    const auto [it, added] = first.emplace(table.records[i].id, i);
    if (added) continue;
    const Origin& earlier = table.origins[it->second];
    tables.FailAt(table.origins[i], "id",
                  "the " + std::string(table.kind) + " id " + Quoted(table.records[i].id) +
                      " is used twice (first in " + tables.files[earlier.file].Name() + " at " +
                      earlier.path + ")");
  }
}

void CheckRequiredIds(const ContentTables& tables) {
  const std::pair<const char*, const char*> plants[] = {
      {"carrot", "the seed selected when a game starts"},
      {"tomato", "the kind the plant upgrade page shows"},
      {"weed", "what grows by itself"}};
  for (const auto& [id, why] : plants) {
    if (!tables.plants.Find(id))
      tables.FailFolder("there is no plant " + Quoted(id) + " (" + why + ")");
  }
  const std::pair<const char*, const char*> items[] = {
      {"poop", "the fertiliser"}, {"coin", "the coins on the field"}, {"honey", "what hives give"}};
  for (const auto& [id, why] : items) {
    if (!tables.items.Find(id))
      tables.FailFolder("there is no item " + Quoted(id) + " (" + why + ")");
  }
  // This covers the required plants too: as "weed" must be a plant, there must also be an item
  // "weed".
  const auto& planted = tables.plants;
  for (size_t i = 0; i < planted.records.size(); ++i) {
    const std::string& id = planted.records[i].id;
    if (!tables.items.Find(id)) {
      tables.FailAt(planted.origins[i], "id",
                    "the plant " + Quoted(id) + " has no item of the same id (its crop and icon)");
    }
  }
}

template <class T>
void CheckUnlockLevels(const ContentTables& tables, const Table<T>& table) {
  // The cast drops a fraction: with a last key at 20.5 the top level is 20, so 20 passes and 21
  // fails.
  const int maxLevel = static_cast<int>(tables.levels.LastTime());
  for (size_t i = 0; i < table.records.size(); ++i) {
    const int level = table.records[i].unlockLevel;
    if (level > maxLevel) {
      tables.FailAt(table.origins[i], "unlockLevel",
                    "level " + std::to_string(level) +
                        " is above the last level of levelProgressing (" +
                        std::to_string(maxLevel) + "), so it never unlocks");
    }
  }
}

bool KnownId(const ContentTables& tables, const std::string& id) {
  return tables.plants.Find(id) || tables.items.Find(id) || tables.objects.Find(id) ||
         tables.misc.Find(id);
}

void CheckTasks(const ContentTables& tables) {
  for (size_t i = 0; i < tables.tasks.records.size(); ++i) {
    const TaskData& task = tables.tasks.records[i];
    const Origin& origin = tables.tasks.origins[i];
    const std::string itemId = Quoted(task.itemID);
    // Plant and Collect tasks must name a record of one given table; other types may leave itemID
    // empty or name a plant, item, object or misc record.
    if (task.type == TaskType::Plant) {
      if (!tables.plants.Find(task.itemID))
        tables.FailAt(origin, "itemID", itemId + " is not a plant id");
    } else if (task.type == TaskType::Collect) {
      const ItemData* item = tables.items.Find(task.itemID);
      if (!item) tables.FailAt(origin, "itemID", itemId + " is not an item id");
      // FailAt does not return, so item is not null here.
      if (item->value < 1) {
        tables.FailAt(origin, "itemID",
                      "collecting " + itemId +
                          " pays nothing and is not counted, so the task can never be claimed");
      }
    } else if (!task.itemID.empty() && !KnownId(tables, task.itemID)) {
      tables.FailAt(origin, "itemID",
                    itemId + " is not the id of a plant, item, object or misc record");
    }

    const std::string rewardId = Quoted(task.rewardID);
    switch (task.rewardType) {
      case TaskReward::Pet:
      case TaskReward::Farmer: {
        const ItemData* creature = tables.misc.Find(task.rewardID);
        // Looked up in misc alone, and the type is compared too, since a misc record need not be a
        // creature.
        if (!creature || creature->type != ItemType::AI) {
          tables.FailAt(origin, "rewardID",
                        rewardId + " is not a creature id (a misc record of type \"AI\")");
        }
        break;
      }
      case TaskReward::Item:
        if (!tables.items.Find(task.rewardID))
          tables.FailAt(origin, "rewardID", rewardId + " is not an item id");
        break;
      // Money needs no record, so rewardID is left unchecked.
      case TaskReward::Money:
        break;
    }
  }
}

}  // namespace

void CheckAcrossTables(const ContentTables& tables) {
  CheckDuplicates(tables, tables.plants);
  CheckDuplicates(tables, tables.items);
  CheckDuplicates(tables, tables.objects);
  CheckDuplicates(tables, tables.misc);
  CheckDuplicates(tables, tables.tasks);
  CheckRequiredIds(tables);
  CheckUnlockLevels(tables, tables.plants);
  CheckUnlockLevels(tables, tables.objects);
  CheckTasks(tables);
}

}  // namespace game::content_reading
