/*
 * Shows one counted id as icon, name and number. Set looks up the child parts on first use, fills
 * them and makes the row visible, while Hide switches it off for later reuse.
 */
#include "game/presentation/panels/stat_label.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "game/content/data_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/panels/panel_icon.h"

namespace game {

void StatLabel::Awake() {
  FindParts();
}

void StatLabel::FindParts() {
  if (init) return;
  // Marked done before the searches, so a missing part is not looked for again.
  init = true;
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  if (auto* part = gameObject().Find("Icon")) icon = part->GetComponent<engine::Image>();
  if (auto* part = gameObject().Find("Name/Label"))
    nameLabel = part->GetComponent<TextWobbleEffect>();
  if (auto* part = gameObject().Find("Amount/Label"))
    amountLabel = part->GetComponent<TextWobbleEffect>();
}

void StatLabel::Set(const std::string& id, int32_t amount, const std::string& suffix) {
  // Set may run on a new row before its Awake; whichever comes first does the lookup.
  FindParts();
  if (nameLabel) nameLabel->SetLabelTextWithLocalization(id + suffix);
  PanelIcon::Show(icon, dataController ? dataController->GetIcon(id) : "");
  if (amountLabel) amountLabel->SetLabelText(static_cast<int>(amount));
  gameObject().SetActive(true);
}

void StatLabel::Hide() {
  gameObject().SetActive(false);
}

}  // namespace game
