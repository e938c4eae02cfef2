#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/presentation/shop/shop_list_panel.h"

namespace game {

class ObjectButton;
class ObjectsController;

// The building catalogue of the shop, beside the seeds: every buildable object, lowest levels
// first. Choosing one buys nothing: it is what the hammer builds next, for its price each time.
class ObjectsPanel : public ShopListPanel {
 public:
  // Builds one more button like the first under the list's content (the scene's template).
  using ButtonFactory = std::function<ObjectButton&(engine::GameObject& content)>;

  ObjectButton* objectButtonPrefab = nullptr;
  engine::GameObject* objectButtonsParent = nullptr;
  ObjectsController* objectsController = nullptr;
  std::vector<ObjectButton*> objectButtons;
  ButtonFactory makeButton;

  void ObjectSelected(const std::string& objectID);
  void SetObjectButtons();

 protected:
  void Awake() override;
  void Refresh() override { SetObjectButtons(); }
};

}  // namespace game
