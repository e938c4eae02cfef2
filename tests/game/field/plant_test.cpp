/*
 * Grows plants in a running scene and checks their meters, growth, tools, harvest and saving. A
 * plant grows only while it has both water and sun, which drain as time passes; fertiliser doubles
 * the rate and the wrong season cuts it to 0.75. Tests set the meters directly, let seconds pass
 * and compare elapsedTime, the growth gathered so far. An ordinary plant leaves its crop and
 * returns to the pool when grown, whereas flowers and trees stay and go on producing. Spawn
 * restarts the controller's timer, which keeps these timings repeatable.
 */
#include "game/field/plant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/animator.h"
#include "game/content/data_controller.h"
#include "game/content/game_data.h"
#include "game/content/plant_data.h"
#include "game/core/experience_component.h"
#include "game/core/money_component.h"
#include "game/field/flower.h"
#include "game/field/plants_controller.h"
#include "game/field/tree.h"
#include "game/interaction/my_cursor.h"
#include "game/items/inventory_controller.h"
#include "game/items/item.h"
#include "game/items/items_controller.h"
#include "game/persistence/plant_save_data.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/icon_bubble.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/day_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::CursorType;
using game::Plant;

class PlantTest : public testing_support::GameSceneFixture {
 protected:
  game::PlantsController& Plants() { return Controller<game::PlantsController>(); }

  // A plant of `id` on cell (10, 10), just after a tick of the plants controller.
  template <class T = Plant>
  T& Spawn(const std::string& id = "carrot", int x = 10, int y = 10) {
    // Waits such as 1.1 seconds count on the tick timer starting from zero. Spawning a second
    // plant restarts it for the first one too.
    Plants().time = 0;
    engine::GameObject* object =
        Plants().SpawnPrefab(id, CellCentre(x, y), engine::Rotation{}, false);
    EXPECT_NE(object, nullptr);
    // The component is looked up by its base class, and the cast then proves that the prefab
    // carries the kind asked for, giving null if it does not.
    T* plant = dynamic_cast<T*>(object->GetComponent<Plant>());
    EXPECT_NE(plant, nullptr);
    return *plant;
  }
  game::MyCursor& Tool(CursorType type) {
    auto& cursor =
        Component<game::MyCursor>(std::string("Cursors/") + game::MyCursor::TypeName(type));
    auto& data = Component<game::DataController>("DATA");
    // A cursor that has no value yet gets it from the game data; one that has been set up keeps
    // its own.
    if (!cursor.value) cursor.value = data.gameData->GetCursorValue(type);
    return cursor;
  }
  const game::LabelsController::Label* LastPlainLabel() {
    return Controller<game::LabelsController>().LastLabel(game::LabelsController::Kind::Plain);
  }
};

TEST_F(PlantTest, AFreshPlantAsksForWaterAndSunAndDoesNotGrowWithoutThem) {
  Plant& plant = Spawn();
  EXPECT_FLOAT_EQ(plant.Water(), 0);
  EXPECT_FLOAT_EQ(plant.Sun(), 0);
  Seconds(1.1f);
  // A reference to the bubble's live list, so the check at the end of the test sees the icons as
  // they are by then.
  const auto& icons =
      plant.gameObject().FindChild("Icon")->GetComponent<game::IconBubble>()->SpritesToShow();
  EXPECT_EQ(icons, (std::vector<std::string>{Plants().sunIcon, Plants().waterIcon}));
  plant.SetWater(5);
  Seconds(3);
  EXPECT_FLOAT_EQ(plant.elapsedTime, 0) << "water alone does not grow it";
  plant.SetSun(5);
  Seconds(1.1f);
  EXPECT_GT(plant.elapsedTime, 0.9f);
  EXPECT_TRUE(std::find(icons.begin(), icons.end(), Plants().sunIcon) == icons.end());
}

TEST_F(PlantTest, MetersOfThreeLastSixSecondsAndFertiliserDrainsOnlyMeanwhile) {
  Plant& plant = Spawn("tomato");  // out of season in spring: grows at 0.75
  plant.SetWater(3);
  plant.SetSun(3);
  Seconds(10);
  EXPECT_FLOAT_EQ(plant.Water(), 0);
  EXPECT_FLOAT_EQ(plant.Sun(), 0);
  // Meters drain 0.5 a second, so 3 lasts 6 seconds. Growth stops there although ten seconds pass:
  // 6 * 0.75 is 4.5.
  EXPECT_NEAR(plant.elapsedTime, 6 * 0.75f, 0.05f);

  Plant& fertilised = Spawn("tomato", 11, 10);
  fertilised.SetPoop(1);
  Seconds(3);
  EXPECT_FLOAT_EQ(fertilised.Poop(), 1) << "no drain while the plant is dry";
  fertilised.SetWater(2);
  fertilised.SetSun(2);
  Seconds(6);
  // Water and sun of 2 last 4 of the 6 seconds, and fertiliser drains 0.1 a second only during
  // those: 1 - 0.4 leaves 0.6.
  EXPECT_NEAR(fertilised.Poop(), 0.6f, 1e-4f);
}

TEST_F(PlantTest, FertiliserDoublesAndTheWrongSeasonSlowsTheGrowth) {
  Plant& fertilised = Spawn("carrot", 10, 10);
  fertilised.SetWater(100);
  fertilised.SetSun(100);
  fertilised.SetPoop(100);
  Plant& plain = Spawn("carrot", 11, 10);
  plain.SetWater(100);
  plain.SetSun(100);
  Seconds(2);
  // Two seconds at double rate give 4, against 2 for the plain carrot.
  EXPECT_NEAR(fertilised.elapsedTime, 4, 0.05f);
  EXPECT_NEAR(plain.elapsedTime, 2, 0.05f);

  Controller<game::DayController>().SetDay(6);  // summer: carrots are out of season
  const float before = plain.elapsedTime;
  Seconds(4);
  // Measured from `before`, so the growth in season does not count: 4 seconds at 0.75 add 3.
  EXPECT_NEAR(plain.elapsedTime - before, 3, 0.05f);
}

TEST_F(PlantTest, ToolsFillTheMetersWithTheirValueAndLabelIt) {
  Plant& plant = Spawn();
  plant.OnClick(Tool(CursorType::WateringCan));
  EXPECT_FLOAT_EQ(plant.Water(), 4);
  plant.OnMouseOverEvent(Tool(CursorType::Sun));
  EXPECT_FLOAT_EQ(plant.Sun(), 4);
  ASSERT_NE(LastPlainLabel(), nullptr);
  EXPECT_EQ(LastPlainLabel()->text, "+4");
  plant.OnMouseOverEvent(Tool(CursorType::Cloud));
  // No time passes between the tools, so nothing drains and the cloud's 6 adds to the can's 4.
  EXPECT_FLOAT_EQ(plant.Water(), 10);

  plant.OnClick(Tool(CursorType::Hand));
  // The label shows the hand's full value, but only half of it is credited as growth.
  EXPECT_FLOAT_EQ(plant.elapsedTime, 1) << "the hand's 2 credit one second";
  EXPECT_EQ(LastPlainLabel()->text, "+2");
  EXPECT_EQ(LastPlainLabel()->color, Tool(CursorType::Hand).labelColor);

  // These tools must do nothing either way, clicked or hovering.
  for (CursorType inert : {CursorType::Shovel, CursorType::Hammer, CursorType::Net}) {
    plant.OnClick(Tool(inert));
    plant.OnMouseOverEvent(Tool(inert));
  }
  EXPECT_FLOAT_EQ(plant.Water(), 10);
  EXPECT_FLOAT_EQ(plant.elapsedTime, 1);
}

TEST_F(PlantTest, FertiliserIsTakenFromTheInventoryOnClickOnly) {
  Plant& plant = Spawn();
  auto& inventory = Controller<game::InventoryController>();
  plant.OnClick(Tool(CursorType::Poop));
  EXPECT_FLOAT_EQ(plant.Poop(), 0) << "no fertiliser held";
  inventory.AddItem("poop", 1, true);
  plant.OnMouseOverEvent(Tool(CursorType::Poop));
  EXPECT_FLOAT_EQ(plant.Poop(), 0) << "hovering gives none";
  plant.OnClick(Tool(CursorType::Poop));
  EXPECT_FLOAT_EQ(plant.Poop(), 10);
  // The entry stays in the inventory at amount 0, so it can still be looked up.
  EXPECT_EQ(inventory.GetItem("poop")->Amount(), 0);
}

TEST_F(PlantTest, AGrownPlantDropsItsCropWithExperienceAndLeaves) {
  Plant& plant = Spawn();
  int disabled = 0;
  auto subscription = plant.onPlantDisabled.Subscribe([&] { ++disabled; });
  plant.SetWater(100);
  plant.SetSun(100);
  // A carrot in season needs ten seconds; the extra 0.2 leaves room for the tick that finishes it.
  Seconds(10.2f);
  EXPECT_EQ(disabled, 1);
  EXPECT_TRUE(Plants().activePlants.empty());
  EXPECT_EQ(Plants().GetPlantOnGrid({10, 10}), nullptr);
  EXPECT_EQ(Plants().PoolSize("carrot"), 1u);
  auto& items = Controller<game::ItemsController>();
  ASSERT_EQ(items.activeItems.size(), 1u);
  EXPECT_EQ(items.activeItems[0]->id, "carrot");
  EXPECT_FLOAT_EQ(Component<game::ExperienceComponent>("GameComponents").Experience(), 4);
  EXPECT_EQ(game::SaveLoadController::instance->statisticsData->plantsPlanted.Get("carrot"), 1);
}

TEST_F(PlantTest, HandingBackTwiceCountsOnce) {
  Plant& plant = Spawn();
  int disabled = 0;
  auto subscription = plant.onPlantDisabled.Subscribe([&] { ++disabled; });
  plant.DisableObject();
  // If the second call got through, the pool would hold the same object twice and could hand it to
  // two later plants at once.
  plant.DisableObject();
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(Plants().PoolSize("carrot"), 1u);
}

TEST_F(PlantTest, RemovingAPlantRefundsItsPrice) {
  Plant& plant = Spawn();
  plant.OnClick(Tool(CursorType::Remove));
  EXPECT_TRUE(plant.disabled);
  // The 100 coins of a new game plus the carrot's price of 5; spawning through the controller
  // charged nothing.
  EXPECT_EQ(Component<game::MoneyComponent>("GameComponents").GetMoney(), 105u);
}

TEST_F(PlantTest, APlantWithoutASunMeterLoadsWithSunOne) {
  Plant& plant = Spawn();
  plant.needsSun = false;
  // The save holds 0 for sun. Kept as it is, an empty meter would look like a plant starved of
  // light, so loading puts 1 in its place.
  game::PlantSaveData data("carrot", CellCentre(10, 10), {}, 2, 0, 0, false, 3, 1);
  plant.Load(data);
  EXPECT_FLOAT_EQ(plant.Sun(), 1);
  EXPECT_FLOAT_EQ(plant.Water(), 2);
  EXPECT_FLOAT_EQ(plant.elapsedTime, 3);
}

TEST_F(PlantTest, AFlowerMakesNectarAgainAndAgainAndNeverLeaves) {
  auto& flower = Spawn<game::Flower>("tulip");
  // Enough to last the whole test, so a pause in growth can only come from the flower itself.
  flower.SetWater(1000);
  flower.SetSun(1000);
  Seconds(10.2f);
  EXPECT_TRUE(flower.fullyGrown);
  EXPECT_FALSE(flower.hasNectar);
  Seconds(5.2f);
  EXPECT_TRUE(flower.hasNectar);
  EXPECT_FALSE(flower.Growing()) << "it waits for a bee";
  // With the nectar untouched, the flower neither drops an item nor goes back to the pool, however
  // long it waits.
  Seconds(20);
  EXPECT_FALSE(flower.disabled);
  EXPECT_EQ(Plants().activeFlowers.size(), 1u);
  EXPECT_TRUE(Controller<game::ItemsController>().activeItems.empty());
  flower.TakeNectar();
  EXPECT_FALSE(flower.hasNectar);
  EXPECT_TRUE(flower.Growing());
  // Growing took ten seconds, but each round of nectar after that needs only 5.
  EXPECT_FLOAT_EQ(flower.GrowTarget(), 5);
}

TEST_F(PlantTest, ALoadedGrownTreeShowsItsFruitAtItsGrowth) {
  auto& tree = Spawn<game::Tree>("apple");
  ASSERT_NE(tree.itemSpritesParent, nullptr);
  game::PlantSaveData data("apple", CellCentre(10, 10), {}, 1, 1, 0, true, 15, 1);
  tree.Load(data);
  const engine::Vec2 start = tree.itemStartSize;
  const engine::Vec2 scale = tree.itemSpritesParent->LocalScale();
  // The saved growth of 15 puts the fruit halfway, so its height lies midway between the two
  // sizes: a start of 0.2 and a full size of 1 would give 0.6. The tree's own sprites are at full
  // size already.
  EXPECT_NEAR(scale.y, start.y + (tree.growSize.y - start.y) * 0.5f, 1e-5f);
  EXPECT_EQ(tree.gameObject().FindChild("Sprites")->LocalScale(), tree.growSize);
}

TEST_F(PlantTest, AFlowerGivingNectarHopsOnceAndSwaysOnItsStem) {
  auto& flower = Spawn<game::Flower>("tulip");
  engine::GameObject* sprites = flower.gameObject().FindChild("Sprites");
  ASSERT_NE(flower.animation, nullptr);
  // Lets the sprites settle first, since the later checks measure the hop and the landing against
  // this position.
  Frames(2);
  const engine::Vec3 rest = sprites->LocalPosition();
  flower.TakeNectar();
  EXPECT_EQ(flower.animation->Playing(), "Item_Drop");
  Frames(9);
  EXPECT_GT(sprites->LocalPosition().y, rest.y + 0.02f);
  // A second call mid-hop does not lift the rest point.
  flower.TakeNectar();
  Seconds(1);
  EXPECT_FALSE(flower.animation->IsPlaying());
  EXPECT_NEAR(sprites->LocalPosition().y, rest.y, 1e-4f);

  // The set drops repeated angles, so more than three distinct values in six samples show that the
  // stem is moving. The sway stays within 5 degrees to either side.
  std::set<float> angles;
  for (int i = 0; i < 6; ++i) {
    Frames(5);
    angles.insert(sprites->LocalRotation().degrees);
  }
  EXPECT_GT(angles.size(), 3u);
  for (float angle : angles)
    EXPECT_LE(std::abs(angle), 5.0f);
}

}  // namespace
