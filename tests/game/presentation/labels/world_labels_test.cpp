/*
 * Runs floating world labels and the plants' icon bubble in a bare engine, stepped at 60 frames
 * per second. Labels are requested from LabelsController, which takes one from the pool of that
 * kind or calls makeLabel for a new one; a label then rises, fades and returns to its pool once
 * hidden. The bubble keeps a list of needs and moves on to the next about every three seconds.
 * Both fixtures build their scene in the constructor.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/presentation/labels/icon_bubble.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/presentation/labels/world_label.h"

namespace game {
namespace {

using Kind = LabelsController::Kind;

// The labels controller on "GameController" with templates like the game's: texts (or panels)
// resting fully transparent.
class WorldLabelsTest : public ::testing::Test {
 protected:
  WorldLabelsTest() {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& world = engine.scene().CreateObject("WorldObjects");
    world.CreateChild("Labels");
    labels = &engine.scene().CreateObject("GameController").AddComponent<LabelsController>();
    // Called by the controller when it needs a new object, so `made` tells a fresh label from one
    // reused out of a pool. The lambda captures this, which holds because the controller lives in
    // the fixture's own engine.
    labels->makeLabel = [this](engine::GameObject& parent, Kind kind) -> WorldLabel& {
      ++made;
      engine::GameObject& root = parent.CreateChild("WorldLabel");
      if (kind == Kind::Plain) {
        engine::GameObject& text = root.CreateChild("Label");
        text.AddComponent<engine::TextRenderer>().color = {1, 1, 1, 0};
        return root.AddComponent<WorldLabel>();
      }
      engine::GameObject& panel = root.CreateChild("Panel");
      panel.AddComponent<engine::SpriteRenderer>("bubble").color = {1, 0.9f, 0.5f, 0};
      // The text is opaque in the template while its panel is transparent, so the label component
      // has to carry the panel's alpha over to the text.
      panel.CreateChild("Label").AddComponent<engine::TextRenderer>("Not enough coins").color = {
          0.2f, 0.1f, 0, 1};
      if (kind == Kind::Coin) return root.AddComponent<CoinLabel>();
      return root.AddComponent<NotEnoughCoinsLabel>();
    };
  }
  void Seconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, since the cast alone cuts down: 0.7 s gives
    // about 42.5 and so 42 steps, even if the product lands just under 42.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
      engine.Step(1.0f / 60);
  }
  WorldLabel* Only() {
    std::vector<WorldLabel*> all;
    engine.scene().Find("WorldObjects/Labels")->GetComponentsInChildren(all);
    return all.size() == 1 ? all[0] : nullptr;
  }

  engine::Engine engine;
  LabelsController* labels = nullptr;
  int made = 0;
};

TEST_F(WorldLabelsTest, NotEnoughCoinsShowsAtMostOncePerSecond) {
  engine.Step(1.0f / 60);
  labels->ShowNotEnoughCoinsLabel({0, 0, 0});
  Seconds(0.5f);
  labels->ShowNotEnoughCoinsLabel({1, 0, 0});
  EXPECT_EQ(labels->ShownCount(Kind::NotEnoughCoins), 1);
  Seconds(0.7f);
  // This comes about 1.2 s after the first label and is accepted, whereas the one at 0.5 s was
  // dropped.
  labels->ShowNotEnoughCoinsLabel({2, 0, 0});
  EXPECT_EQ(labels->ShownCount(Kind::NotEnoughCoins), 2);
  EXPECT_EQ(made, 2);  // the first is still fading when the second comes
}

TEST_F(WorldLabelsTest, ALabelShownInAColourFadesToThatColourNotItsTemplates) {
  engine.Step(1.0f / 60);
  // The template is white and transparent. The passed colour must replace its red, green and blue
  // for good, with only the alpha returning to zero.
  labels->ShowLabel("+3", {0, 0, 0}, engine::Color{0.2f, 0.4f, 1.0f, 1});
  WorldLabel* label = Only();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->label->text, "+3");
  Seconds(0.4f);
  EXPECT_GT(label->label->color.a, 0.8f);
  EXPECT_NEAR(label->label->color.b, 1.0f, 0.05f);
  Seconds(3);
  EXPECT_TRUE(label->hidden);
  EXPECT_LE(label->label->color.a, 0.001f);
  EXPECT_NEAR(label->label->color.r, 0.2f, 0.01f);
  EXPECT_NEAR(label->label->color.b, 1.0f, 0.01f);
}

TEST_F(WorldLabelsTest, LabelsArcUpAndComeBackFromThePoolOnlyOnceFaded) {
  engine.Step(1.0f / 60);
  labels->ShowLabel("12xp", {1, 1, 0});
  WorldLabel* first = Only();
  ASSERT_NE(first, nullptr);
  EXPECT_GE(first->force.y, 0.5f);
  EXPECT_LE(first->force.y, 2.0f);
  EXPECT_LE(std::fabs(first->force.x), 0.5f);
  const engine::Vec3 start = first->gameObject().Position();
  Seconds(0.25f);
  EXPECT_GT(first->gameObject().Position().y, start.y);
  // Still visible: a second label needs a second object.
  labels->ShowLabel(7, {0, 0, 0});
  EXPECT_EQ(made, 2);
  Seconds(3);
  EXPECT_EQ(labels->labelsPool.size(), 2u);
  const engine::Vec3 rested = first->gameObject().Position();
  Seconds(1);
  EXPECT_EQ(first->gameObject().Position(), rested);  // idle in its pool: no motion
  // The pool hands back the last one in, fresh from its resting colour with a new arc.
  WorldLabel* last = labels->labelsPool.back();
  // The pool works as a stack: ShowLabel takes the back entry, so `made` stays at 2 and `last`
  // carries the new text.
  labels->ShowLabel("again", {3, 3, 0});
  EXPECT_EQ(made, 2);
  EXPECT_FALSE(last->hidden);
  EXPECT_EQ(last->label->text, "again");
  EXPECT_EQ(last->gameObject().Position(), (engine::Vec3{3, 3, 0}));
  EXPECT_LE(last->label->color.a, 0.01f);
  EXPECT_EQ(labels->LastLabel(Kind::Plain)->text, "again");
}

TEST_F(WorldLabelsTest, CoinLabelsFadeTheirPanelAndTheAmountWithIt) {
  engine.Step(1.0f / 60);
  labels->ShowCoinLabel(-5, {0, 0, 0});
  auto* coin = dynamic_cast<CoinLabel*>(Only());
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->label->text, "-5");
  Seconds(0.4f);
  EXPECT_GT(coin->panel->color.a, 0.8f);
  EXPECT_NEAR(coin->label->color.a, coin->panel->color.a, 1e-4f);
  Seconds(3);
  EXPECT_EQ(labels->coinLabelsPool.size(), 1u);
  EXPECT_LE(coin->label->color.a, 0.01f);
}

// A plant's need bubble: a sprite with the bubble that turns through the plant's needs.
class IconBubbleTest : public ::testing::Test {
 protected:
  IconBubbleTest() {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& icon = engine.scene().CreateObject("Icon");
    renderer = &icon.AddComponent<engine::SpriteRenderer>("", engine::Vec2{0.24f, 0.24f});
    bubble = &icon.AddComponent<IconBubble>();
  }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
      engine.Step(1.0f / 60);
  }
  // What a player sees: the drawn icon, or nothing.
  std::string Drawn() const { return renderer->Enabled() ? renderer->Sprite() : std::string(); }

  engine::Engine engine;
  engine::SpriteRenderer* renderer = nullptr;
  IconBubble* bubble = nullptr;
};

TEST_F(IconBubbleTest, ANewNeedWaitsForTheNextTurnThenTheNeedsTakeTurns) {
  Seconds(0.1f);
  EXPECT_EQ(Drawn(), "");
  bubble->AddSpriteToShow("sun");
  bubble->AddSpriteToShow("sun");
  EXPECT_EQ(bubble->SpritesToShow().size(), 1u);
  EXPECT_EQ(Drawn(), "") << "not before the next turn";
  Seconds(2.9f);
  EXPECT_EQ(Drawn(), "");
  Seconds(0.2f);
  EXPECT_EQ(Drawn(), "sun");
  bubble->AddSpriteToShow("water");
  EXPECT_EQ(Drawn(), "sun");
  // The second need was added right after a turn, so it waits nearly a full interval; the turn
  // after that wraps round to the first.
  Seconds(3);
  EXPECT_EQ(Drawn(), "water");
  Seconds(3);
  EXPECT_EQ(Drawn(), "sun");
  // The turns stand still while the game is paused.
  engine.time().timeScale = 0;
  Seconds(10);
  EXPECT_EQ(Drawn(), "sun");
}

TEST_F(IconBubbleTest, RemovingTheShownNeedTurnsAtOnceAndRemovingAllHidesTheBubble) {
  bubble->AddSpriteToShow("sun");
  bubble->AddSpriteToShow("water");
  Seconds(3.1f);
  // The turn moves on from the icon before: the second need shows first.
  ASSERT_EQ(Drawn(), "water");
  bubble->RemoveSpriteToShow("sun");  // not the one on display
  EXPECT_EQ(Drawn(), "water");
  bubble->AddSpriteToShow("sun");
  // The list is now water, sun. Removing the one on display moves on to sun at once, without
  // waiting for the turn.
  bubble->RemoveSpriteToShow("water");
  EXPECT_EQ(Drawn(), "sun");
  bubble->RemoveAllSpritesToShow();
  EXPECT_EQ(Drawn(), "");
  // Six seconds cover about two turns, so an icon left in the list would have come back by now.
  Seconds(6);
  EXPECT_EQ(Drawn(), "");
}

TEST_F(IconBubbleTest, AHiddenBubbleShowsNothingAndKeepsItsNeedForWhenItIsShownAgain) {
  bubble->AddSpriteToShow("water");
  Seconds(3.1f);
  ASSERT_EQ(Drawn(), "water");
  bubble->Show(false);
  EXPECT_EQ(Drawn(), "");
  bubble->AddSpriteToShow("sun");
  // Water was the current icon, so the bubble has to move on to sun while hidden, without drawing
  // it. Show(true) then displays it with no wait for a turn.
  bubble->RemoveSpriteToShow("water");
  Seconds(6);
  EXPECT_EQ(Drawn(), "");
  bubble->Show(true);
  EXPECT_EQ(Drawn(), "sun");
}

}  // namespace
}  // namespace game
