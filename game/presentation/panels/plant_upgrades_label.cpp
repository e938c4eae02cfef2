/*
 * Binds one upgrade row to a value and its plant. UpdateLabel stores pointers to both and redraws;
 * a click on the button then runs Upgrade on whatever was bound last. Until the first UpdateLabel,
 * Upgrade does nothing.
 */
#include "game/presentation/panels/plant_upgrades_label.h"

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/content/plant_data.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

void PlantUpgradesLabel::Awake() {
  if (auto* part = gameObject().Find("Value/Label"))
    valueLabel = part->GetComponent<TextWobbleEffect>();
  if (auto* part = gameObject().Find("Button")) button = part->GetComponent<engine::Button>();
  if (button) Listen(button->onClick, [this] { Upgrade(); });
}

void PlantUpgradesLabel::UpdateLabel(PlantFloatContainer& value, PlantData& plant) {
  // Kept as pointers, not copies, so both objects must outlive the binding.
  container = &value;
  plantData = &plant;
  if (valueLabel) {
    valueLabel->SetLabelText(UiFormat::Format(
        Utils::GetLocalizedString(engine().strings(), valueString), {value.ToString()}));
  }
  if (button)
    button->SetInteractable(plant.UnlockPoints() > 0 && value.upgrades.UpgradeAvailable());
}

void PlantUpgradesLabel::Upgrade() {
  if (!plantData || !container || !plantData->CanUpgrade()) return;
  // A step already used up spends no point either.
  if (!container->upgrades.UpgradeAvailable()) return;
  // The value's step and the plant's own upgrade go together, after both checks have passed.
  container->Upgrade();
  plantData->Upgrade();
}

}  // namespace game
