#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace game {

// The floating world labels: "+2" over a watered plant, coin amounts, "xp", the not-enough-coins
// bubble. Keeps every label it was asked to show for as long as it would be on screen, with its
// text, place and colour, so the label drawing can show them and tests can read them.
class LabelsController : public engine::Behaviour {
 public:
  enum class Kind { Plain, Coin, NotEnoughCoins };
  struct Label {
    Kind kind = Kind::Plain;
    std::string text;
    engine::Vec3 position;
    std::optional<engine::Color> color;
    float age = 0;
  };

  // Seconds a label stays: shown for half a second, then fading.
  static constexpr float kLabelLifetime = 1.5f;
  // At most one not-enough-coins bubble per this many seconds.
  static constexpr float kNotEnoughCoinsInterval = 1.0f;

  void ShowLabel(int damageAmount, engine::Vec3 position);
  void ShowLabel(const std::string& text, engine::Vec3 position);
  void ShowLabel(const std::string& text, engine::Vec3 position, engine::Color color);
  // The signed amount: costs are passed negative, money received positive.
  void ShowCoinLabel(int amount, engine::Vec3 position);
  void ShowNotEnoughCoinsLabel(engine::Vec3 position);

  const std::deque<Label>& Labels() const { return labels_; }
  // The most recent label of a kind still on screen, or null.
  const Label* LastLabel(Kind kind) const;
  // How many labels of a kind were shown since the scene began.
  int ShownCount(Kind kind) const { return shownCount_[static_cast<int>(kind)]; }

  float lastEnoughCoinsLabelShowTime = 0;

 protected:
  void Update() override;

 private:
  void Add(Kind kind, std::string text, engine::Vec3 position, std::optional<engine::Color> color);

  std::deque<Label> labels_;
  int shownCount_[3] = {0, 0, 0};
};

}  // namespace game
