#pragma once

#include <array>
#include <string_view>

#include "engine/scene/behaviour.h"

namespace engine {
class Animator;
}

namespace game {

// The phone of the game screen: slides in and out and shows one of its pages.
class PhonePanel : public engine::Behaviour {
 public:
  enum class PhoneState { Home = 0, Shop = 1, Inventory = 2, Settings = 3 };

  engine::Animator* animator = nullptr;
  bool showPhone = false;
  PhoneState currentState = PhoneState::Home;
  engine::GameObject* homePanel = nullptr;
  engine::GameObject* shopPanel = nullptr;
  engine::GameObject* inventoryPanel = nullptr;
  engine::GameObject* settingsPanel = nullptr;

  void TogglePhone();
  // Opens or closes it outright (the phone button, the Cancel button).
  void SetPhone(bool show);
  // A page by name, any case ("shop", "Settings"); an unknown name is logged.
  void ChangeState(std::string_view name);
  void ChangeState(PhoneState state);

  engine::GameObject* Page(PhoneState state) const;

 protected:
  void Awake() override;
};

}  // namespace game
