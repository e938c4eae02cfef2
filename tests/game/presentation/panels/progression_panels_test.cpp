/*
 * Plays the game scene through level-ups, upgrades and a planting, and checks what the unlock
 * cards, the upgrade page and the statistics menu show. Tests act through the controllers, by
 * clicks on named buttons or by keys, then compare the panels with the records behind them, such
 * as a plant's points and its value. Unlocked tools wait their turn for a card, the upgrade
 * buttons depend on the plant's points and remaining steps, and the statistics menu lists its
 * counts by tab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/content/data_controller.h"
#include "game/content/plant_data.h"
#include "game/core/game_controller.h"
#include "game/field/plants_upgrades_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/panels/plant_upgrades_label.h"
#include "game/presentation/panels/plant_upgrades_panel.h"
#include "game/presentation/panels/stat_label.h"
#include "game/presentation/panels/stats_menu.h"
#include "game/presentation/panels/unlocks_panel.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

// The unlock cards, the plant upgrade page and the statistics menu, worked by pointer and keys.
// The test scene has no string tables: texts read as their keys.
class ProgressionPanelsTest : public testing_support::GameSceneFixture {
 protected:
  game::UnlocksPanel& Unlocks() { return Component<game::UnlocksPanel>("UnlocksPanel"); }
  std::string CardTitle() { return Unlocks().title->label->Value(); }
  // The half second before the click lets the card finish opening; the one after lets it close and
  // a waiting card come up. A failed click ends only this helper, so the test runs on with the
  // card still open.
  void CloseCard() {
    Seconds(0.5f);
    ASSERT_TRUE(ClickButton("GameCanvas/UnlocksPanel/MenuPanel/CloseButton"));
    Seconds(0.5f);
  }
  // The test and the upgrade page work on the same record, so a change made through this pointer
  // shows on the page.
  std::shared_ptr<game::PlantData> Tomato() {
    return Component<game::DataController>("DATA").GetPlantData("tomato");
  }
  game::PlantUpgradesLabel& Row(const std::string& name) {
    return *Component<game::PlantUpgradesPanel>("PlantUpgradesPanel").Row(name);
  }
  std::string Text(game::TextWobbleEffect* effect) { return effect->label->Value(); }
};

TEST_F(ProgressionPanelsTest, ToolsUnlockedByOneLevelUpComeOneCardAfterTheOther) {
  auto& game = Controller<game::GameController>();
  // Ten points give the first tool; twenty more, 30 in total, give two at once.
  game.ReceiveExperiencePoints({}, 10);
  EXPECT_TRUE(Unlocks().show);
  EXPECT_EQ(CardTitle(), "cloud");
  CloseCard();
  EXPECT_FALSE(Unlocks().show);

  // Level 2 unlocks the fertiliser and the remover together.
  game.ReceiveExperiencePoints({}, 20);
  EXPECT_EQ(CardTitle(), "poop");
  EXPECT_EQ(Text(Unlocks().description), "unlock_description_poop");
  EXPECT_EQ(Unlocks().unlocked.size(), 1u) << "the second waits";
  CloseCard();
  // Closing the first card brings up the waiting one without further experience.
  EXPECT_TRUE(Unlocks().show);
  EXPECT_EQ(CardTitle(), "remove");
  CloseCard();
  EXPECT_FALSE(Unlocks().show);
  EXPECT_EQ(Unlocks().ShownTools(), (std::vector<std::string>{"Cloud", "Poop", "Remove"}));
}

TEST_F(ProgressionPanelsTest, AnUpgradeSpendsAPointAndChangesThePlantsValue) {
  ASSERT_TRUE(ClickButton("GameCanvas/PlantUpgradesButton"));
  auto& page = Controller<game::PlantsUpgradesController>();
  EXPECT_TRUE(page.show);
  EXPECT_EQ(engine.time().timeScale, 0) << "the page pauses the game";
  // Without points every button is off.
  for (const char* row : {"GrowTime", "HarvestTime", "Range", "Damage", "Cooldown"})
    EXPECT_FALSE(Row(row).button->Interactable()) << row;
  ASSERT_TRUE(ClickButton("GameCanvas/PlantUpgradesPanel/PlantDetails/CloseButton"));
  EXPECT_FALSE(page.show);
  EXPECT_EQ(engine.time().timeScale, 1);

  // Ten tomatoes collected while the page is closed earn a point, shown when it opens.
  Tomato()->AddItems(10);
  ASSERT_TRUE(ClickButton("GameCanvas/PlantUpgradesButton"));
  EXPECT_EQ(Text(Component<game::PlantUpgradesPanel>("PlantUpgradesPanel").pointsLabel),
            "upgrade_points");
  EXPECT_EQ(Tomato()->UnlockPoints(), 1);
  ASSERT_TRUE(Row("GrowTime").button->Interactable());
  // Taken before the purchase: the later checks compare with this value times 1.1.
  const float before = Tomato()->growTime.value;
  ASSERT_TRUE(ClickButton(Row("GrowTime").button->gameObject()));
  EXPECT_FLOAT_EQ(Tomato()->growTime.value, before * 1.1f) << "the authored step: 10 percent";
  EXPECT_EQ(Tomato()->UnlockPoints(), 0);
  EXPECT_EQ(Tomato()->growTime.upgrades.taken, 1);
  EXPECT_FALSE(Row("GrowTime").button->Interactable()) << "the page follows the points";
  // A press without points changes nothing.
  Row("GrowTime").Upgrade();
  // Still one step of 1.1; a second would give 1.21 times the starting value.
  EXPECT_FLOAT_EQ(Tomato()->growTime.value, before * 1.1f);

  // One kind on offer: both arrows show it again, and only it tells the page of its points.
  ASSERT_TRUE(ClickButton("GameCanvas/PlantUpgradesPanel/PlantDetails/NextButton"));
  ASSERT_TRUE(ClickButton("GameCanvas/PlantUpgradesPanel/PlantDetails/PreviousButton"));
  EXPECT_EQ(page.plantData->id, "tomato");
  // Both arrows led back to the same plant; a count of 1 shows that no extra subscription was left
  // behind on the way.
  EXPECT_EQ(Tomato()->onUnlockPointsChange.Count(), 1u);
}

TEST_F(ProgressionPanelsTest, TheLastStepOfAStatisticIsTheLast) {
  // One step is allowed and three points are at hand, so the button goes off for want of steps,
  // not of points.
  Tomato()->range.upgrades.amount = 1;
  Tomato()->SetUnlockPoints(3);
  ASSERT_TRUE(ClickButton("GameCanvas/PlantUpgradesButton"));
  const float before = Tomato()->range.value;
  ASSERT_TRUE(ClickButton(Row("Range").button->gameObject()));
  EXPECT_FALSE(Row("Range").button->Interactable());
  // Called directly, because the button no longer takes clicks; the value must stay at one step
  // and the points at 3 - 1 = 2.
  Row("Range").Upgrade();
  EXPECT_FLOAT_EQ(Tomato()->range.value, before * 1.1f);
  EXPECT_EQ(Tomato()->UnlockPoints(), 2) << "a step used up spends no point";
}

TEST_F(ProgressionPanelsTest, TheStatisticsMenuListsWhatPlayCountedByTab) {
  // The click plants a carrot, which counts in its planted row and, through the seed's price, in
  // the coins spent.
  Click(CellCentre(10, 10));
  Frames(2);
  Key("Tab");
  auto& menu = Component<game::StatsMenu>("StatsMenu");
  ASSERT_TRUE(menu.show);
  EXPECT_EQ(menu.currentTab, "plants");
  // Planted, then lost, each sorted by id: apple, carrot, tomato, tulip, weed.
  ASSERT_EQ(menu.VisibleRows(), 10);
  // Five kinds times two counts make ten rows: 0 to 4 are planted and 5 to 9 lost, so the planted
  // carrot is row 1 and the lost apple row 5.
  game::StatLabel& carrot = *menu.statLabels[1];
  EXPECT_EQ(Text(carrot.nameLabel), "carrot_planted_stat");
  EXPECT_EQ(Text(carrot.amountLabel), "1");
  EXPECT_EQ(carrot.icon->sprite, Component<game::DataController>("DATA").GetIcon("carrot"));
  EXPECT_EQ(Text(menu.statLabels[5]->nameLabel), "apple_stolen_stat");

  Seconds(0.5f);
  ASSERT_TRUE(ClickButton("GameCanvas/StatsMenu/MenuPanel/ObjectsTab"));
  EXPECT_EQ(menu.VisibleRows(), 6) << "every kind the hammer builds, none built yet";
  ASSERT_TRUE(ClickButton("GameCanvas/StatsMenu/MenuPanel/OtherTab"));
  ASSERT_EQ(menu.VisibleRows(), 3) << "the coins and the butterflies caught";
  EXPECT_EQ(Text(menu.statLabels[0]->nameLabel), "coins_collected_stat");
  EXPECT_EQ(Text(menu.statLabels[1]->nameLabel), "coins_spend_stat");
  EXPECT_EQ(Text(menu.statLabels[1]->amountLabel), "5") << "the carrot's seed";
  EXPECT_EQ(Text(menu.statLabels[2]->nameLabel), "butterfly_caught_stat");
}

}  // namespace
