#include "game/presentation/shop/seed_button.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/content/data_controller.h"
#include "game/content/plant_data.h"
#include "game/core/utils.h"
#include "game/presentation/shop/seeds_panel.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

void SeedButton::Awake() {
  Init();
  if (button) Listen(button->onClick, [this] { Click(); });
}

void SeedButton::Init() {
  if (init) return;
  init = true;
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  button = gameObject().GetComponent<engine::Button>();
  // The owning panel sits four levels up: Scroll View/Viewport/Content/<button>.
  engine::GameObject* up = &gameObject();
  for (int i = 0; i < 4 && up; ++i)
    up = up->Parent();
  if (up) seedsPanel = up->GetComponent<SeedsPanel>();
  amountLabel = gameObject().GetComponentAt<TextWobbleEffect>("Amount");
  costsPanel = gameObject().Find("CostsPanel");
  costLabel = gameObject().GetComponentAt<TextWobbleEffect>("CostsPanel/Cost");
  levelsPanel = gameObject().Find("LevelsPanel");
  levelLabel = gameObject().GetComponentAt<TextWobbleEffect>("LevelsPanel/Level");
  if (auto* iconObject = gameObject().Find("Icon"))
    icon = iconObject->GetComponent<engine::Image>();
  toolTip = gameObject().GetComponent<ToolTip>();
  const char* names[4] = {"Seasons/Spring", "Seasons/Summer", "Seasons/Fall", "Seasons/Winter"};
  for (int i = 0; i < 4; ++i)
    seasons[i] = gameObject().Find(names[i]);
}

void SeedButton::Set(const PlantData& plantData, int currentLevel) {
  Init();
  if (currentLevel != level) {
    const bool unlocked = currentLevel >= plantData.unlockLevel;
    if (button) button->SetInteractable(unlocked);
    if (costsPanel) costsPanel->SetActive(unlocked);
    if (levelsPanel) levelsPanel->SetActive(!unlocked);
    plantUnlockLevel = plantData.unlockLevel;
    if (toolTip) {
      if (unlocked) {
        toolTip->SetLabel(" ");
      } else {
        const std::string unlock = std::to_string(plantData.unlockLevel);
        std::weak_ptr<bool> alive = alive_;
        Utils::SetLocalizedString(engine().strings(), "requires_level",
                                  [this, alive, unlock](const std::string& format) {
                                    if (alive.expired() || !toolTip) return;
                                    // A level reached meanwhile has cleared the hint.
                                    if (level >= plantUnlockLevel) return;
                                    toolTip->SetLabel(UiFormat::Format(format, {unlock}));
                                  });
      }
    }
    level = currentLevel;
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
  gameObject().SetActive(plantData.unlockLevel >= 0);
  const Season flags[4] = {Season::Spring, Season::Summer, Season::Fall, Season::Winter};
  for (int i = 0; i < 4; ++i) {
    if (seasons[i]) seasons[i]->SetActive(HasFlag(plantData.seasons, flags[i]));
  }
  set = true;
}

void SeedButton::Click() {
  if (seedsPanel && !plantID.empty()) seedsPanel->SeedSelected(plantID);
}

}  // namespace game
