#pragma once

#include <memory>

#include "game/core/enums.h"
#include "game/content/float_container.h"

namespace game {

// The strength of each tool and the factor on every experience gain. Each value is a shared
// container: a tool holds the very container of its kind, so an upgrade reaches it at once.
class GameData {
 public:
  GameData();
  GameData(GameData&&) = default;
  GameData& operator=(GameData&&) = default;
  // A plain copy would share the containers; Clone makes new ones.
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  std::shared_ptr<FloatContainer> handValue;
  std::shared_ptr<FloatContainer> shovelValue;
  std::shared_ptr<FloatContainer> sunValue;
  std::shared_ptr<FloatContainer> wateringCanValue;
  std::shared_ptr<FloatContainer> cloudValue;
  std::shared_ptr<FloatContainer> poopValue;
  std::shared_ptr<FloatContainer> hammerValue;
  std::shared_ptr<FloatContainer> netValue;
  std::shared_ptr<FloatContainer> xpMultiplier;

  // The container field of a tool kind, so the caller may read or replace it. A kind without a
  // value of its own (`Remove`) gets the spare container, which is empty unless the content
  // gives it a value.
  std::shared_ptr<FloatContainer>& GetCursorValue(CursorType type);
  // Gives the spare container a value.
  void SetDefaultValue(float value) { def_ = std::make_shared<FloatContainer>(value); }

  // The same values in containers of its own.
  GameData Clone() const;

 private:
  std::shared_ptr<FloatContainer> def_;
};

}  // namespace game
