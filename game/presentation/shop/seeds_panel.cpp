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
  rectTransform = gameObject().GetComponent<engine::RectTransform>();
  if (!seedButtonsParent) seedButtonsParent = gameObject().Find("Scroll View/Viewport/Content");
  if (seedButtonsParent && !seedButtonPrefab) {
    if (auto* first = seedButtonsParent->FindChild("SeedButton"))
      seedButtonPrefab = first->GetComponent<SeedButton>();
  }
  if (seedButtons.empty() && seedButtonPrefab) seedButtons.push_back(seedButtonPrefab);
  if (auto* controller = scene().Find("GameController"))
    plantsController = controller->GetComponent<PlantsController>();
  if (auto* components = scene().Find("GameComponents"))
    experienceComponent = components->GetComponent<ExperienceComponent>();
  if (experienceComponent)
    Listen(experienceComponent->onLevelChange, [this](int, int) { SetSeedButtons(); });
}

void SeedsPanel::Start() {
  // Shown by construction, hidden now: it slides out of view as the scene starts.
  show = false;
}

int SeedsPanel::Level() const {
  return experienceComponent ? experienceComponent->GetLevel() : 0;
}

void SeedsPanel::Update() {
  if (!rectTransform) return;
  const engine::Vec2 target = show ? showPosition : hidePosition;
  const float k = std::clamp(10 * engine().time().deltaTime, 0.0f, 1.0f);
  rectTransform->anchoredPosition =
      rectTransform->anchoredPosition + (target - rectTransform->anchoredPosition) * k;
}

void SeedsPanel::Show(bool flag) {
  if (flag == show) return;
  show = flag;
  if (show) SetSeedButtons();
}

void SeedsPanel::ToggleShow() {
  show = !show;
  if (show) SetSeedButtons();
}

void SeedsPanel::SeedSelected(const std::string& plantID) {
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
    return a->unlockLevel < b->unlockLevel;
  });
  if (plants.empty()) {
    show = false;
    return;
  }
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
  for (SeedButton* button : seedButtons) {
    if (auto* mark = button->gameObject().FindChild("Chosen"))
      mark->SetActive(!inHand.empty() && button->plantID == inHand);
  }
  // Plants never offered leave no gap.
  int row = 0;
  for (SeedButton* button : seedButtons) {
    if (!button->gameObject().ActiveSelf()) continue;
    if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
      rect->anchoredPosition.y = static_cast<float>(row) * rowSpacing;
    ++row;
  }
  if (seedButtonsParent) {
    if (auto* content = seedButtonsParent->GetComponent<engine::RectTransform>())
      content->sizeDelta.y = static_cast<float>(row) * rowSpacing;
  }
}

}  // namespace game
