/*
 * Fills the upgrade page for one plant. Awake finds the parts by their paths in the object tree,
 * and SetPanel then pushes the plant's name, icon, values and points into them. A part that was
 * not found stays null and is skipped, so a page lacking a row still shows the rest.
 */
#include "game/presentation/panels/plant_upgrades_panel.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "game/content/data_controller.h"
#include "game/content/item_data.h"
#include "game/content/plant_data.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/panels/panel_icon.h"
#include "game/presentation/menus/ui_format.h"
#include "game/presentation/panels/plant_upgrades_label.h"

namespace game {

namespace {
// Gives null both when the path leads nowhere and when the object there lacks the component.
template <class T>
T* PartOn(engine::GameObject& root, const std::string& path) {
  engine::GameObject* part = root.Find(path);
  return part ? part->GetComponent<T>() : nullptr;
}
}  // namespace

void PlantUpgradesPanel::Awake() {
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  engine::GameObject& root = gameObject();
  nameLabel = PartOn<TextWobbleEffect>(root, "PlantDetails/Name/Label");
  icon = PartOn<engine::Image>(root, "PlantDetails/Icon");
  pointsLabel = PartOn<TextWobbleEffect>(root, "PlantDetails/Points/Label");
  cooldown = Row("Cooldown");
  damage = Row("Damage");
  growTime = Row("GrowTime");
  harvestTime = Row("HarvestTime");
  range = Row("Range");
}

PlantUpgradesLabel* PlantUpgradesPanel::Row(const std::string& name) {
  return PartOn<PlantUpgradesLabel>(gameObject(), "PlantDetails/Panel/" + name);
}

void PlantUpgradesPanel::SetPanel(PlantData& plantData) {
  if (nameLabel) nameLabel->SetLabelTextWithLocalization(plantData.id);
  // Plant and item share one id, which is how the plant's picture is found; without an item the
  // empty sprite hides the icon.
  auto item = dataController ? dataController->GetItemData(plantData.id) : nullptr;
  PanelIcon::Show(icon, item ? item->guiSprite : std::string());
  // Each row gets the plant as well as the value, because its button depends on the plant's points
  // and an upgrade changes both.
  if (cooldown) cooldown->UpdateLabel(plantData.coolDown, plantData);
  if (damage) damage->UpdateLabel(plantData.damage, plantData);
  if (growTime) growTime->UpdateLabel(plantData.growTime, plantData);
  if (harvestTime) harvestTime->UpdateLabel(plantData.itemTime, plantData);
  if (range) range->UpdateLabel(plantData.range, plantData);
  if (pointsLabel) {
    pointsLabel->SetLabelText(
        UiFormat::Format(Utils::GetLocalizedString(engine().strings(), pointsString),
                         {std::to_string(plantData.UnlockPoints())}));
  }
}

}  // namespace game
