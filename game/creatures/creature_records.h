#pragma once

#include <memory>
#include <vector>

#include "game/core/spawn_controller.h"
#include "game/persistence/save_data.h"

namespace game {

// How the creature spawners turn their saved lists into creatures and back.
namespace creature_records {

// Spawns each record's creature where it was saved, as loaded, and hands it its record.
// Records of unknown kinds are skipped (the spawner logs them).
template <class Kind, class Record>
void Restore(SpawnController& spawner, const SaveData::List<Record>& records) {
  // A copy: restoring may spawn further things that touch the record's lists.
  const SaveData::List<Record> stored = records;
  for (const auto& record : stored) {
    if (!record) continue;
    engine::GameObject* object =
        spawner.SpawnPrefab(record->id, record->GetPosition(), record->GetRotation(), true);
    if (!object) continue;
    if (auto* creature = object->GetComponent<Kind>()) creature->Load(*record);
  }
}

// The records of every creature in play, in list order.
template <class Record, class Kind>
SaveData::List<Record> Save(const std::vector<Kind*>& creatures) {
  SaveData::List<Record> list;
  list.reserve(creatures.size());
  for (const Kind* creature : creatures)
    list.push_back(creature->GetSaveData());
  return list;
}

}  // namespace creature_records
}  // namespace game
