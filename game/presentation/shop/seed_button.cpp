/*
 * Fills a shop row with a plant and passes a click on to the seeds panel. Set reapplies the lock
 * when the player's level differs from the stored one, and writes everything else on its first
 * call alone.
 */
#include "game/presentation/shop/seed_button.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "game/content/data_controller.h"
#include "game/content/plant_data.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/shop/seeds_panel.h"

namespace game {

void SeedButton::Init() {
  if (init) return;
  ShopListButton::Init();
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  if (auto* list = OwningList()) seedsPanel = list->GetComponent<SeedsPanel>();
  // The order must match flags in Set, which pairs the two by index: entry 2 is Fall in both.
  const char* names[4] = {"Seasons/Spring", "Seasons/Summer", "Seasons/Fall", "Seasons/Winter"};
  for (int i = 0; i < 4; ++i)
    seasons[i] = gameObject().Find(names[i]);
}

void SeedButton::Set(const PlantData& plantData, int currentLevel) {
  Init();
  if (currentLevel != level) {
    plantUnlockLevel = plantData.unlockLevel;
    ApplyLock(plantData.unlockLevel, currentLevel);
  }
  if (set) return;
  plantID = plantData.id;
  if (costLabel) costLabel->SetLabelText(plantData.cost);
  if (levelLabel) levelLabel->SetLabelText(plantData.unlockLevel);
  if (amountLabel) amountLabel->SetLabelTextWithLocalization(plantData.id);
  if (icon && dataController) {
    const auto item = dataController->GetItemData(plantData.id);
    icon->sprite = item ? item->guiSprite : std::string();
  }
  // Runs just once, unlike the lock: a plant with a negative unlock level is hidden here, and
  // later calls do not change that.
  gameObject().SetActive(plantData.unlockLevel >= 0);
  const Season flags[4] = {Season::Spring, Season::Summer, Season::Fall, Season::Winter};
  for (int i = 0; i < 4; ++i) {
    // Seasons combine as flags, so a plant of spring and fall shows two of the four objects.
    if (seasons[i]) seasons[i]->SetActive(HasFlag(plantData.seasons, flags[i]));
  }
  set = true;
}

void SeedButton::Click() {
  // The id is empty until the first Set, so an earlier click is ignored.
  if (seedsPanel && !plantID.empty()) seedsPanel->SeedSelected(plantID);
}

}  // namespace game
