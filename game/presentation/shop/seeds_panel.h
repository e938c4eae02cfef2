#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/presentation/shop/shop_list_panel.h"

namespace game {

class PlantsController;
class SeedButton;

// The seed catalogue of the shop: a list of every plant, cheapest levels first, sliding up
// when opened. Choosing a seed buys nothing: it is what the shovel plants next.
class SeedsPanel : public ShopListPanel {
 public:
  // Builds one more button like the first under the list's content (the scene's template).
  using ButtonFactory = std::function<SeedButton&(engine::GameObject& content)>;

  SeedButton* seedButtonPrefab = nullptr;
  engine::GameObject* seedButtonsParent = nullptr;
  PlantsController* plantsController = nullptr;
  std::vector<SeedButton*> seedButtons;
  ButtonFactory makeButton;

  void SeedSelected(const std::string& plantID);
  void SetSeedButtons();

 protected:
  void Awake() override;
  void Refresh() override { SetSeedButtons(); }
};

}  // namespace game
