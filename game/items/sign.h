#pragma once

#include <cstdint>

#include "game/items/world_object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DataController;

// A sign showing a plant; a click of the hand steps to the next plant of the content tables.
class Sign : public WorldObject {
 public:
  DataController* dataController = nullptr;
  // The picture on the board, at "Canvas/Icon".
  engine::SpriteRenderer* iconImage = nullptr;
  // Index into the content tables' plants.
  int32_t currentPlant = 0;

  void Init() override;
  void Load(const ObjectSaveData& data) override;
  void OnClick(MyCursor& cursor) override;
  std::shared_ptr<ObjectSaveData> GetSaveData() const override;

 private:
  void ShowPlant();
};

}  // namespace game
