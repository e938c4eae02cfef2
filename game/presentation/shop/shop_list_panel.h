#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

class ExperienceComponent;

// A catalogue of the shop (the seeds, the buildings): a list that slides up when opened,
// refreshes when it opens and when the level changes, and slides away again.
class ShopListPanel : public engine::Behaviour {
 public:
  ExperienceComponent* experienceComponent = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  bool show = true;
  // The interface's y grows downwards: shown a little above the anchor, hidden far below.
  engine::Vec2 showPosition{0, -180};
  engine::Vec2 hidePosition{0, 2000};
  // The list stacks its shown rows from the top, this far apart (canvas units).
  float rowSpacing = 86;

  void Show(bool flag);
  void ToggleShow();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

  // Fills the rows for the current level.
  virtual void Refresh() = 0;
  int Level() const;
  // Places the shown rows one under the other, with no gap for hidden ones, and sizes the
  // list's content to them.
  void StackRows(const std::vector<engine::GameObject*>& rows, engine::GameObject* content) const;
};

}  // namespace game
