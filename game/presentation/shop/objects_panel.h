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
class ObjectButton;
class ObjectsController;

// The building catalogue of the shop, beside the seeds: every buildable object, lowest levels
// first. Choosing one buys nothing: it is what the hammer builds next, for its price each time.
class ObjectsPanel : public engine::Behaviour {
 public:
  // Builds one more button like the first under the list's content (the scene's template).
  using ButtonFactory = std::function<ObjectButton&(engine::GameObject& content)>;

  ObjectButton* objectButtonPrefab = nullptr;
  engine::GameObject* objectButtonsParent = nullptr;
  ObjectsController* objectsController = nullptr;
  ExperienceComponent* experienceComponent = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  bool show = true;
  std::vector<ObjectButton*> objectButtons;
  engine::Vec2 showPosition{0, -180};
  engine::Vec2 hidePosition{0, 2000};
  ButtonFactory makeButton;
  float rowSpacing = 86;

  void Show(bool flag);
  void ToggleShow();
  void ObjectSelected(const std::string& objectID);
  void SetObjectButtons();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
