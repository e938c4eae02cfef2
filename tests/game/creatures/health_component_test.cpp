/*
 * Attaches a HealthComponent to a bare object and checks how its meter reacts to direct sets,
 * changes of maximum and damage. The fixture listens to both of its events, counting destructions
 * and recording each reported change, so a test can also prove that nothing was reported. Tests
 * start from SetHealth(n, false, true), which sets health and maximum to n without reporting a
 * change.
 */
#include "game/creatures/health_component.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/presentation/labels/labels_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::DamageType;
using game::HealthComponent;

class HealthComponentTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine::GameObject& object = engine.scene().CreateObject("Thing");
    health = &object.AddComponent<HealthComponent>();
    // One frame passes before listening starts, so events raised during it do not reach the
    // counters.
    Frames(1);
    Listen();
  }
  void Listen() {
    subscriptions.push_back(health->onDestroyed.Subscribe([this] { ++destroyed; }));
    subscriptions.push_back(health->onHealthChange.Subscribe(
        [this](float amount, float max, float change, float percentage) {
          changes.push_back({amount, max, change, percentage});
        }));
  }
  std::string LastLabel() {
    const auto& labels = Controller<game::LabelsController>().Labels();
    return labels.empty() ? "" : labels.back().text;
  }

  struct Change {
    float amount, max, change, percentage;
  };
  HealthComponent* health = nullptr;
  int destroyed = 0;
  std::vector<Change> changes;
  // Declared last and therefore destroyed first, while the counters that the handlers write to
  // through `this` still exist.
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(HealthComponentTest, MaxHealthKeepsTheProportionRoundedHalvesToEven) {
  struct Case {
    float health, max, newMax, expected;
  };
  // The new health is health / max * newMax, rounded, with halves going to the even number, then
  // capped at the new maximum. 3 of 5 at 3 gives 1.8, so 2; 1 of 4 at 10 gives 2.5, so 2; 3 of 4
  // at 10 gives 7.5, so 8; 7 of 2 at 3 gives 10.5, capped to 3.
  for (const Case& c : {Case{3, 5, 3, 2}, Case{3, 6, 4, 2}, Case{1, 2, 5, 2}, Case{7, 2, 3, 3},
                        Case{1, 4, 10, 2}, Case{3, 4, 10, 8}}) {
    health->SetHealth(c.max, false, true);
    health->SetHealth(c.health, false, false);
    health->SetMaxHealth(c.newMax);
    EXPECT_EQ(health->Health(), c.expected) << c.health << " of " << c.max << " -> " << c.newMax;
    EXPECT_EQ(health->MaxHealth(), c.newMax);
  }
  EXPECT_TRUE(changes.empty());
}

TEST_F(HealthComponentTest, DamageOfAKindNotTakenIsRefused) {
  health->SetHealth(3, false, true);
  health->takesDamages = DamageType::Player | DamageType::Enemy;
  EXPECT_TRUE(health->DoDamage(1, DamageType::Player));
  EXPECT_EQ(health->Health(), 2);
  health->takesDamages = DamageType::Enemy;
  EXPECT_FALSE(health->DoDamage(1, DamageType::Player));
  EXPECT_EQ(health->Health(), 2);
  // The single entry comes from the accepted hit; the refused one reports nothing.
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(HealthComponentTest, AbsorbedDamageChangesNothingAndShowsNoLabel) {
  health->SetHealth(3, false, true);
  const int labels =
      Controller<game::LabelsController>().ShownCount(game::LabelsController::Kind::Plain);
  health->CanTakeDamage(false);
  EXPECT_TRUE(health->DoDamage(1, DamageType::Player));
  // Restored so that the shield alone has to absorb the second hit. Both absorbed hits return
  // true, unlike damage of a kind that is not taken.
  health->CanTakeDamage(true);
  health->ToggleShield(true);
  EXPECT_TRUE(health->DoDamage(1, DamageType::Player));
  EXPECT_EQ(health->Health(), 3);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Controller<game::LabelsController>().ShownCount(game::LabelsController::Kind::Plain),
            labels);
}

TEST_F(HealthComponentTest, OverkillClampsReportsTheFullHitAndDestroysOnEveryHit) {
  health->SetHealth(1, false, true);
  health->DoDamage(2, DamageType::Player);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].amount, 0);
  // The reported change is the size of the hit, 2, although only 1 health was left to lose.
  EXPECT_EQ(changes[0].change, 2);
  EXPECT_EQ(changes[0].percentage, 0);
  EXPECT_EQ(LastLabel(), "-2");
  EXPECT_EQ(destroyed, 1);
  // Health is already 0, yet the hit destroys again. Its label is cut to two decimals, while the
  // whole number before it showed none.
  health->DoDamage(1.234f, DamageType::Player);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(health->Health(), 0);
  EXPECT_EQ(LastLabel(), "-1.23");
}

TEST_F(HealthComponentTest, ADirectSetIsNotClampedUntilTheNextWrite) {
  health->SetHealth(5, false, true);
  health->SetHealth(7, false, false);
  EXPECT_EQ(health->Health(), 7);
  health->SetHealthValue(9);
  EXPECT_EQ(health->Health(), 5);
  // Reaching 0 through a silent set still raises onDestroyed.
  health->SetHealth(0, false, false);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(HealthComponentTest, ANotANumberHitLeavesTheMeterAsItWas) {
  health->SetHealth(3, false, true);
  // Comparisons with NaN are false, so clamping by comparison could let it through and spoil the
  // meter. An infinite hit is ordinary overkill and ends at 0.
  health->DoDamage(std::numeric_limits<float>::quiet_NaN(), DamageType::Player);
  EXPECT_EQ(health->Health(), 3);
  health->DoDamage(std::numeric_limits<float>::infinity(), DamageType::Player);
  EXPECT_EQ(health->Health(), 0);
}

}  // namespace
