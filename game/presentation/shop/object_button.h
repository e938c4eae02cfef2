#pragma once

#include <string>

#include "game/presentation/shop/shop_list_button.h"

namespace game {

class ObjectData;
class ObjectsPanel;

// One object of the shop's building list.
class ObjectButton : public ShopListButton {
 public:
  ObjectsPanel* objectsPanel = nullptr;
  std::string objectID;
  int objectUnlockLevel = 0;

  // Unlike the seeds, the lock and the shown state are applied at every refresh.
  void Set(const ObjectData& objectData, int currentLevel);
  void Click() override;

 protected:
  void Init() override;
};

}  // namespace game
