#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace game {

class CoinLabel;
class NotEnoughCoinsLabel;
class WorldLabel;

// The floating world labels: "+2" over a watered plant, coin amounts, "12xp", damage, the
// not-enough-coins bubble. Each kind has its template and its pool of idle labels, used last
// in, first out, so a busy field makes no new objects once the pools are warm.
class LabelsController : public engine::Behaviour {
 public:
  enum class Kind { Plain, Coin, NotEnoughCoins };
  // What was asked for, kept while the label is on screen (for tests and tools).
  struct Label {
    Kind kind = Kind::Plain;
    std::string text;
    engine::Vec3 position;
    std::optional<engine::Color> color;
    float age = 0;
  };
  // Builds a fresh label of a kind under the labels' parent (the scene's templates).
  using Factory = std::function<WorldLabel&(engine::GameObject& parent, Kind kind)>;

  static constexpr float kLabelLifetime = 1.5f;
  static constexpr float kNotEnoughCoinsInterval = 1.0f;

  engine::GameObject* parent = nullptr;
  Factory makeLabel;
  std::vector<WorldLabel*> labelsPool;
  std::vector<CoinLabel*> coinLabelsPool;
  std::vector<NotEnoughCoinsLabel*> notEnoughCoinsLabelsPool;
  float lastEnoughCoinsLabelShowTime = 0;

  void ShowLabel(int damageAmount, engine::Vec3 position);
  void ShowLabel(const std::string& text, engine::Vec3 position);
  void ShowLabel(const std::string& text, engine::Vec3 position, engine::Color color);
  // The signed amount: costs are passed negative, money received positive.
  void ShowCoinLabel(int amount, engine::Vec3 position);
  void ShowNotEnoughCoinsLabel(engine::Vec3 position);

  void Disabled(WorldLabel& label);
  void Disabled(CoinLabel& label);
  void Disabled(NotEnoughCoinsLabel& label);

  const std::deque<Label>& Labels() const { return labels_; }
  const Label* LastLabel(Kind kind) const;
  int ShownCount(Kind kind) const { return shownCount_[static_cast<int>(kind)]; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  WorldLabel* Take(Kind kind, engine::Vec3 position);
  void Record(Kind kind, std::string text, engine::Vec3 position,
              std::optional<engine::Color> color);

  std::deque<Label> labels_;
  int shownCount_[3] = {0, 0, 0};
};

}  // namespace game
