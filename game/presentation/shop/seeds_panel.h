#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

class ExperienceComponent;
class PlantsController;
class SeedButton;

// The seed catalogue of the shop: a list of every plant, cheapest levels first, sliding up
// when opened. Choosing a seed buys nothing: it is what the shovel plants next.
class SeedsPanel : public engine::Behaviour {
 public:
  // Builds one more button like the first under the list's content (the scene's template).
  using ButtonFactory = std::function<SeedButton&(engine::GameObject& content)>;

  SeedButton* seedButtonPrefab = nullptr;
  engine::GameObject* seedButtonsParent = nullptr;
  PlantsController* plantsController = nullptr;
  ExperienceComponent* experienceComponent = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  bool show = true;
  std::vector<SeedButton*> seedButtons;
  // The interface's y grows downwards: shown a little above the anchor, hidden far below.
  engine::Vec2 showPosition{0, -180};
  engine::Vec2 hidePosition{0, 2000};
  ButtonFactory makeButton;
  // The list stacks its shown buttons from the top, this far apart (canvas units).
  float rowSpacing = 86;

  void Show(bool flag);
  void ToggleShow();
  void SeedSelected(const std::string& plantID);
  void SetSeedButtons();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int Level() const;
};

}  // namespace game
