/*
 * Drives a single seed row with made-up player levels and reads back what it shows: locked below
 * the plant's level, open from that level on, hidden for a negative one. The constructor builds
 * the row from named children and ties it to a shared hint line; each test then calls Set with the
 * plant and a level. The hint text comes from the string table a frame after Set, so the tests
 * that read it run Set, then Frame, then move the pointer onto the row.
 */
#include "game/presentation/shop/seed_button.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/content/data_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/labels/tool_tip_label.h"
#include "game/scenes/ui_kit.h"
#include "game/presentation/ui_fixture.h"

namespace game {
namespace {

// One seed row built like the shop's, fed by a content table of its own.
class SeedButtonTest : public testing::UiFixture {
 protected:
  SeedButtonTest() {
    // The {0} takes the plant's unlock level, so a level of 3 reads "Requires level 3".
    engine.strings().SetTable("en",
                              {{"requires_level", "Requires level {0}"}, {"tomato", "Tomato"}});
    // Stays open until the constructor returns, so the content table, the hint and the whole row
    // are built inside one batch.
    engine::Scene::BuildBatch batch(engine.scene());
    auto& data = engine.scene().CreateObject("DATA").AddComponent<DataController>();
    auto item = std::make_shared<ItemData>();
    item->id = "tomato";
    item->guiSprite = "tomato";
    data.itemData.push_back(item);
    plant.id = "tomato";
    plant.cost = 15;
    plant.unlockLevel = 3;
    plant.seasons = Season::Summer | Season::Fall;

    engine::GameObject& hintObject = Element("Hint", {0, 680}, {1280, 30});
    hintObject.AddComponent<engine::Text>();
    hintObject.AddComponent<TextWobbleEffect>();
    hint = &hintObject.AddComponent<ToolTipLabel>();

    // The row is 400 by 78 at (100, 100): the tests' pointer at (150, 130) lies on it, and (900,
    // 600) lies off it.
    engine::Button& button =
        UiKit::Button(*canvas, "SeedButton", "", ButtonStyle::Quiet, {0, 0}, {400, 78}, {100, 100});
    engine::GameObject& row = button.gameObject();
    UiKit::Icon(row, "Icon", "", {0, 0.5f}, {58, 58});
    UiKit::Label(row, "Amount", "", 20);
    engine::GameObject& seasons = UiKit::Rect(row, "Seasons", {0, 0}, {140, 28}, {80, 40});
    // The order matters, because the tests read seasons[0] to seasons[3] as Spring to Winter;
    // Summer | Fall must light 1 and 2.
    for (const char* name : {"Spring", "Summer", "Fall", "Winter"})
      UiKit::Icon(seasons, name, "x", {0, 0}, {26, 26});
    engine::GameObject& costs = UiKit::Rect(row, "CostsPanel", {1, 0.5f}, {110, 44});
    UiKit::Label(costs, "Cost", "", 20);
    engine::GameObject& levels = UiKit::Rect(row, "LevelsPanel", {1, 0.5f}, {110, 44});
    UiKit::Label(levels, "Level", "", 20);
    row.AddComponent<ToolTip>().toolTipLabel = hint;
    seed = &row.AddComponent<SeedButton>();
  }
  // Gives an empty string while the hint has no label yet, which differs from the single space of
  // a cleared hint.
  std::string Hint() const { return hint->label ? hint->label->Value() : ""; }

  PlantData plant;
  ToolTipLabel* hint = nullptr;
  SeedButton* seed = nullptr;
};

TEST_F(SeedButtonTest, ALockedSeedShowsItsLevelAndTheRequiresLevelHint) {
  Frame();
  seed->Set(plant, 2);
  Frame();  // the hint's text arrives from the localisation a frame later
  EXPECT_FALSE(seed->button->Interactable());
  EXPECT_FALSE(seed->costsPanel->ActiveSelf());
  EXPECT_TRUE(seed->levelsPanel->ActiveSelf());
  EXPECT_EQ(seed->levelLabel->Text(), "3");
  EXPECT_EQ(seed->costLabel->Text(), "15");
  EXPECT_EQ(seed->amountLabel->Text(), "Tomato");
  EXPECT_EQ(seed->icon->sprite, "tomato");
  EXPECT_FALSE(seed->seasons[0]->ActiveSelf());
  EXPECT_TRUE(seed->seasons[1]->ActiveSelf());
  EXPECT_TRUE(seed->seasons[2]->ActiveSelf());
  EXPECT_FALSE(seed->seasons[3]->ActiveSelf());
  engine.ui().PointerMove({150, 130});
  EXPECT_EQ(Hint(), "Requires level 3");
  EXPECT_EQ(hint->show, 1);

  // A click on the locked seed does nothing.
  engine.ui().PointerDown({150, 130});
  engine.ui().PointerUp({150, 130});

  // Leaves the row, so that the later move enters it afresh and shows the hint of the open seed.
  engine.ui().PointerMove({900, 600});
  // Level 3 equals the unlock level, so the limit is inclusive.
  seed->Set(plant, 3);
  Frame();
  EXPECT_TRUE(seed->button->Interactable());
  EXPECT_TRUE(seed->costsPanel->ActiveSelf());
  EXPECT_FALSE(seed->levelsPanel->ActiveSelf());
  engine.ui().PointerMove({150, 130});
  EXPECT_EQ(Hint(), " ");
}

TEST_F(SeedButtonTest, ALevelReachedBeforeTheHintArrivesKeepsTheHintClear) {
  Frame();
  seed->Set(plant, 1);
  seed->Set(plant, 4);  // same frame: the locked hint's answer is still on its way
  Frame();
  engine.ui().PointerMove({150, 130});
  // A late answer to the first Set would put "Requires level 3" on an open seed.
  EXPECT_EQ(Hint(), " ");
}

TEST_F(SeedButtonTest, APlantWithANegativeLevelIsNeverOffered) {
  Frame();
  // A plain comparison would let level 5 pass -1, so a negative level has to be treated as a case
  // of its own.
  plant.unlockLevel = -1;
  seed->Set(plant, 5);
  EXPECT_FALSE(seed->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
