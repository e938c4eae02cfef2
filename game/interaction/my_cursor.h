#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"
#include "game/core/enums.h"

namespace engine {
class GameObject;
}

namespace game {

class FloatContainer;

// One tool: the sprite that follows the pointer, its kind, its strength and the colour of the
// labels its use produces. Unlocks when the player reaches its level.
class MyCursor : public engine::Behaviour {
 public:
  static constexpr engine::Color kDefaultLabelColor{0.9622642f, 0.9089531f, 0.6853863f, 1};

  CursorType type = CursorType::Hand;
  engine::Color labelColor = kDefaultLabelColor;
  // The content's very container of this kind (set by the cursor controller), so upgrades of
  // it reach the tool at once. May be empty for `Remove`.
  std::shared_ptr<FloatContainer> value;
  int unlockLevel = 0;
  bool unlocked = false;
  // The on-screen button that selects the tool; shown exactly while it is unlocked.
  engine::GameObject* toolButton = nullptr;

  void Show(bool show);
  void OnLevelChange(int level, int levelUpCount);
  // The strength, 0 for a tool without a container.
  float Value() const;

  // "Hand", "Shovel", ... as the tool buttons and the number keys name them.
  static const char* TypeName(CursorType type);
  static std::optional<CursorType> ParseType(std::string_view name);

 protected:
  void Awake() override;
};

}  // namespace game
