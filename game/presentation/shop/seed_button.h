#pragma once

#include <string>

#include "game/presentation/shop/shop_list_button.h"

namespace game {

class DataController;
class PlantData;
class SeedsPanel;

// One seed of the shop's list: a shop row with the seasons the plant grows in.
class SeedButton : public ShopListButton {
 public:
  DataController* dataController = nullptr;
  SeedsPanel* seedsPanel = nullptr;
  engine::GameObject* seasons[4] = {nullptr, nullptr, nullptr, nullptr};
  std::string plantID;
  int plantUnlockLevel = 0;

  void Set(const PlantData& plantData, int currentLevel);
  void Click() override;

 protected:
  void Init() override;
};

}  // namespace game
