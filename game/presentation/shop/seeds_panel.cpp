/*
 * Turns the plant table into the shop's seed list and reports the chosen seed to the plants
 * controller. SetSeedButtons sorts the plants, makes missing buttons, fills and marks them, and
 * has the rows stacked last, once Set has decided which are visible. A click comes back from
 * SeedButton to SeedSelected.
 */
#include "game/presentation/shop/seeds_panel.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/content/data_controller.h"
#include "game/core/experience_component.h"
#include "game/field/plants_controller.h"
#include "game/presentation/shop/seed_button.h"

namespace game {

void SeedsPanel::Awake() {
  ShopListPanel::Awake();
  if (!seedButtonsParent) seedButtonsParent = gameObject().Find("Scroll View/Viewport/Content");
  if (seedButtonsParent && !seedButtonPrefab) {
    if (auto* first = seedButtonsParent->FindChild("SeedButton"))
      seedButtonPrefab = first->GetComponent<SeedButton>();
  }
  // Counts the scene's button as the first, so it is filled like the others.
  if (seedButtons.empty() && seedButtonPrefab) seedButtons.push_back(seedButtonPrefab);
  if (auto* controller = scene().Find("GameController"))
    plantsController = controller->GetComponent<PlantsController>();
}

void SeedsPanel::SeedSelected(const std::string& plantID) {
  // The panel is hidden and the seed handed over; the mark on the chosen row moves at the next
  // SetSeedButtons.
  show = false;
  if (plantsController) plantsController->SetNextPlant(plantID);
}

void SeedsPanel::SetSeedButtons() {
  auto* data = scene().Find("DATA");
  auto* dataController = data ? data->GetComponent<DataController>() : nullptr;
  std::vector<const PlantData*> plants;
  if (dataController) {
    for (const auto& plant : dataController->plantData)
      plants.push_back(plant.get());
  }
  // Cheapest levels first; the table's order among equals.
  std::stable_sort(plants.begin(), plants.end(), [](const PlantData* a, const PlantData* b) {
    // Levels 3, 1, 3 become 1, 3, 3. The order must be the same at every refresh, because
    // SeedButton keeps the plant of its first Set and is matched to plants by position.
    return a->unlockLevel < b->unlockLevel;
  });
  if (plants.empty()) {
    show = false;
    return;
  }
  // Six plants and the one scene button lead to five factory calls. Without a factory or parent,
  // the plants beyond the existing buttons are not shown.
  while (seedButtons.size() < plants.size() && makeButton && seedButtonsParent)
    seedButtons.push_back(&makeButton(*seedButtonsParent));
  const int level = Level();
  for (size_t i = 0; i < seedButtons.size(); ++i) {
    if (i < plants.size()) {
      seedButtons[i]->Set(*plants[i], level);
    } else {
      seedButtons[i]->gameObject().SetActive(false);
    }
  }
  // The seed in hand is marked, so the player sees what the shovel plants now.
  const std::string inHand =
      plantsController && plantsController->nextPlant ? plantsController->nextPlant->id : "";
  // A button without a plant has an empty id, as inHand has when no seed is chosen, so an empty
  // inHand must mark nothing.
  for (SeedButton* button : seedButtons) {
    if (auto* mark = button->gameObject().FindChild("Chosen"))
      mark->SetActive(!inHand.empty() && button->plantID == inHand);
  }
  // Plants never offered leave no gap.
  std::vector<engine::GameObject*> rows;
  for (SeedButton* button : seedButtons)
    rows.push_back(&button->gameObject());
  StackRows(rows, seedButtonsParent);
}

}  // namespace game
