/*
 * Turns template ids into live objects and takes them back for reuse. CreateDictionary, run from
 * Awake, must fill prefabsDict before the first spawn. The SpawnPrefab overloads end in the one
 * with a rotation, which takes from the id's pool or instantiates. DisableObject pushes onto that
 * same pool, finding it through the id on the object's SpawnObject.
 */
#include "game/core/spawn_controller.h"

#include "engine/core/shortened.h"
#include "engine/engine.h"
#include "game/core/spawn_object.h"

namespace game {

void SpawnController::Awake() {
  CreateDictionary();
}

void SpawnController::CreateDictionary() {
  // Rebuilding also forgets the pooled objects. The entries point into prefabs, so changing that
  // vector's size calls for building the dictionary again.
  prefabsDict.clear();
  for (const auto& prefab : prefabs) {
    if (!prefabsDict.emplace(prefab.id, SpawnData(prefab)).second) {
      // Two templates of one id: the content is faulty; the first one stays in use.
      engine().log().Error("Duplicate prefab id: " + prefab.id);
    }
  }
}

std::vector<engine::GameObject*> SpawnController::SpawnPrefab(const std::string& id, int amount,
                                                              const engine::Bounds& bounds) {
  std::vector<engine::GameObject*> spawned(std::max(amount, 0), nullptr);
  auto& random = engine().random();
  for (auto& slot : spawned) {
    // Extents are half sizes: a center of 2 with an extent of 3 gives x between -1 and 5.
    const float x =
        random.Range(bounds.center.x - bounds.extents.x, bounds.center.x + bounds.extents.x);
    const float y =
        random.Range(bounds.center.y - bounds.extents.y, bounds.center.y + bounds.extents.y);
    slot = SpawnPrefab(id, engine::Vec3{x, y, 0}, false);
  }
  return spawned;
}

engine::GameObject* SpawnController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                 bool gameLoaded) {
  return SpawnPrefab(id, position, engine::Rotation::Identity(), gameLoaded);
}

engine::GameObject* SpawnController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                 engine::Rotation rotation, bool gameLoaded) {
  auto entry = prefabsDict.find(id);
  if (entry == prefabsDict.end()) {
    engine().log().Warning("Missing prefab with id: " + engine::Shortened(id));
    return nullptr;
  }
  engine::GameObject* object = nullptr;
  auto& pool = entry->second.pool;
  if (!pool.empty()) {
    object = pool.back();
    pool.pop_back();
    // A pooled object is placed before it is switched on, so it does not become active at its old
    // spot.
    object->SetPosition(position);
    object->SetRotation(rotation);
    object->SetActive(true);
  } else {
    object = &scene().Instantiate(*entry->second.prefab, parent, position, rotation);
  }
  // New and reused objects both pass through Reset, which clears the disabled flag.
  if (auto* spawnObject = object->GetComponent<SpawnObject>()) spawnObject->Reset(gameLoaded);
  return object;
}

void SpawnController::DisableObject(engine::GameObject& obj) {
  if (auto* spawnObject = obj.GetComponent<SpawnObject>()) {
    auto entry = prefabsDict.find(spawnObject->id);
    if (entry != prefabsDict.end()) {
      entry->second.pool.push_back(&obj);
    } else {
      engine().log().Warning("Object " + obj.Name() + " has no pool of id: " + spawnObject->id);
    }
  } else {
    engine().log().Warning("Object " + obj.Name() + " carries no SpawnObject and can't be pooled");
  }
  // Switched off even when no pool took it, so it leaves play either way.
  obj.SetActive(false);
}

size_t SpawnController::PoolSize(const std::string& id) const {
  auto entry = prefabsDict.find(id);
  return entry == prefabsDict.end() ? 0 : entry->second.pool.size();
}

}  // namespace game
