#pragma once

#include "game/field/plant.h"

namespace game {

// A plant whose fruit ("ItemSprites") grows with it.
class Tree : public Plant {
 public:
  engine::GameObject* itemSpritesParent = nullptr;
  engine::Vec2 itemStartSize{1, 1};

  void Init() override;
  void Load(const PlantSaveData& data) override;
  void IncreaseItemSprites(float t) override;
};

}  // namespace game
