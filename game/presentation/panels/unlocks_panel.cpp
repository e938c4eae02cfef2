/*
 * Announces unlocked tools one card at a time. A new id joins the queue and opens a card at once
 * if none is up; otherwise each CloseMenu takes the next id until the queue is empty.
 */
#include "game/presentation/panels/unlocks_panel.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/panels/panel_icon.h"

namespace game {

void UnlocksPanel::Awake() {
  GUIPanel::Awake();
  if (auto* part = gameObject().Find("MenuPanel/Title"))
    title = part->GetComponent<TextWobbleEffect>();
  if (auto* part = gameObject().Find("MenuPanel/Description/Label"))
    description = part->GetComponent<TextWobbleEffect>();
  icon = gameObject().GetComponentAt<engine::Image>("MenuPanel/Icon");
}

void UnlocksPanel::ShowToolUnlockPanel(const std::string& toolID) {
  unlocked.push_back(toolID);
  if (!show) ShowNext();
}

void UnlocksPanel::CloseMenu() {
  // The base close comes first because ShowNext opens the panel again; the other way round, the
  // new card would be closed at once.
  GUIPanel::CloseMenu();
  if (!unlocked.empty()) ShowNext();
}

void UnlocksPanel::ShowNext() {
  // Copied because pop_front destroys the element. The queue must not be empty here, which both
  // callers ensure.
  const std::string id = unlocked.front();
  unlocked.pop_front();
  shown_.push_back(id);
  if (title) title->SetLabelTextWithLocalization(id);
  const std::string key = "unlock_description_" + id;
  if (description) description->SetLabelTextWithLocalization(key);
  PanelIcon::Show(icon, id);
  OpenMenu();
}

}  // namespace game
