/*
 * Switches the phone's pages and drives its animator, two things that do not affect each other:
 * SetPhone leaves the page alone, and ChangeState works while the phone is closed. A page name is
 * turned into a state through kStates, and Page turns the state into its object, which may be
 * null.
 */
#include "game/presentation/shop/phone_panel.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "game/core/utils.h"

namespace game {

namespace {
// Names must be lower case, since the input is lowered before the comparison. Awake walks this
// table too, so a state left out would not have its page set at the start.
constexpr std::array<std::pair<std::string_view, PhonePanel::PhoneState>, 4> kStates{{
    {"home", PhonePanel::PhoneState::Home},
    {"shop", PhonePanel::PhoneState::Shop},
    {"inventory", PhonePanel::PhoneState::Inventory},
    {"settings", PhonePanel::PhoneState::Settings},
}};
}  // namespace

void PhonePanel::Awake() {
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
  // Only the current page is shown from the start.
  for (const auto& [name, state] : kStates) {
    if (engine::GameObject* page = Page(state)) page->SetActive(state == currentState);
  }
}

engine::GameObject* PhonePanel::Page(PhoneState state) const {
  switch (state) {
    case PhoneState::Home:
      return homePanel;
    case PhoneState::Shop:
      return shopPanel;
    case PhoneState::Inventory:
      return inventoryPanel;
    case PhoneState::Settings:
      return settingsPanel;
  }
  return nullptr;
}

void PhonePanel::TogglePhone() {
  SetPhone(!showPhone);
}

void PhonePanel::SetPhone(bool show) {
  showPhone = show;
  if (animator) animator->SetBool("show", showPhone);
}

void PhonePanel::ChangeState(std::string_view name) {
  const std::string lower = Utils::ToLower(name);
  for (const auto& [stateName, state] : kStates) {
    if (lower == stateName) {
      ChangeState(state);
      return;
    }
  }
  // The current page stays as it is.
  engine().log().Warning("Unknow state: " + std::string(name));
}

void PhonePanel::ChangeState(PhoneState state) {
  // The old page has to be found before currentState changes. Choosing the current page again
  // switches it off and back on.
  if (engine::GameObject* page = Page(currentState)) page->SetActive(false);
  currentState = state;
  if (engine::GameObject* page = Page(currentState)) page->SetActive(true);
}

}  // namespace game
