#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/template.h"

namespace game {

// Base of every spawner: instances its templates by id and keeps what comes back in a pool per
// id, reused last in, first out, so things leaving play are never destroyed and rebuilt.
class SpawnController : public engine::Behaviour {
 public:
  struct SpawnData {
    explicit SpawnData(const engine::Template& prefab) : prefab(&prefab) {}
    const engine::Template* prefab;
    std::vector<engine::GameObject*> pool;
  };

  // The templates this spawner can make, in authored order. Their ids key the pools.
  std::vector<engine::Template> prefabs;

  virtual void CreateDictionary();
  // `amount` things at random positions inside `bounds`; an entry is null where a spawn failed.
  virtual std::vector<engine::GameObject*> SpawnPrefab(const std::string& id, int amount,
                                                       const engine::Bounds& bounds);
  virtual engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                          bool gameLoaded);
  virtual engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                          engine::Rotation rotation, bool gameLoaded);
  virtual void DisableObject(engine::GameObject& obj);

  engine::GameObject* GetParent() const { return parent; }
  // How many handed-back objects wait in the pool of `id` (0 for an unknown id).
  size_t PoolSize(const std::string& id) const;

 protected:
  void Awake() override;

  engine::GameObject* parent = nullptr;
  std::unordered_map<std::string, SpawnData> prefabsDict;
};

}  // namespace game
