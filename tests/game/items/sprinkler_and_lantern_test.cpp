/*
 * Runs sprinklers and lanterns in the game scene and checks what their areas do to the plants
 * around them. Plants and things are spawned through the controllers, then game time is run with
 * Frames or Seconds so that the areas can notice a plant and dose it. Two of the tests keep a
 * second plant on the far bed, whose meter runs dry over the same time.
 */
#include <gtest/gtest.h>

#include "game/core/money_component.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/items/objects_controller.h"
#include "game/items/plants_area_trigger.h"
#include "game/items/spinning_object.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/day_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::Plant;

// Carrots lose 0.5 water and 0.5 sun a second; a dose adds 1. The soil is cells 10 to 13,
// and a second bed is opened at cells 18 and 19, three units east: out of every reach.
class SprinklerAndLanternTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    Component<game::MoneyComponent>("GameComponents").AddMoney(int32_t{1000});
    Controller<game::GridController>().MakeSand(CellCentre(18, 11), true);
  }
  game::ObjectsController& Objects() { return Controller<game::ObjectsController>(); }
  Plant* PlantAt(int x, int y) {
    auto& plants = Controller<game::PlantsController>();
    engine::GameObject* object = plants.SpawnPrefab("carrot", CellCentre(x, y), {}, false);
    return object ? object->GetComponent<Plant>() : nullptr;
  }
  engine::GameObject* Build(const std::string& id, int x, int y) {
    // SpawnPrefab is given no id, so the thing to build has to be chosen first.
    Objects().SetNextObject(id);
    return Objects().SpawnPrefab(CellCentre(x, y));
  }
};

TEST_F(SprinklerAndLanternTest, ASprinklerKeepsItsPlantsWateredWhileOthersDry) {
  Plant* near = PlantAt(11, 11);
  Plant* far = PlantAt(18, 11);
  ASSERT_NE(near, nullptr);
  ASSERT_NE(far, nullptr);
  for (Plant* plant : {near, far}) {
    plant->SetWater(2);
    // The far plant's 2 water is gone after 4 seconds and the meter stops at 0, so 8 seconds are
    // ample. With 100 sun neither plant runs short of light meanwhile.
    plant->SetSun(100);
  }
  ASSERT_NE(Build("sprinkler", 12, 11), nullptr);
  Seconds(8);
  EXPECT_GE(near->Water(), 2.0f) << "watered every second, no hand involved";
  EXPECT_EQ(far->Water(), 0.0f);
  EXPECT_TRUE(near->Growing());
}

TEST_F(SprinklerAndLanternTest, EachAreaDosesItsPlantOnceASecondFromASecondAfterEntry) {
  Plant* plant = PlantAt(11, 11);
  ASSERT_NE(plant, nullptr);
  ASSERT_NE(Build("sprinkler", 12, 11), nullptr);
  ASSERT_NE(Build("sprinkler", 10, 11), nullptr);
  auto& labels = Controller<game::LabelsController>();
  const int before = labels.ShownCount(game::LabelsController::Kind::Plain);
  // These frames end within the first second, before a dose is due. Three more seconds bring each
  // area to its third dose but not its fourth, hence 2 x 3 labels.
  Frames(30);
  EXPECT_EQ(labels.ShownCount(game::LabelsController::Kind::Plain), before) << "not yet";
  Seconds(3);
  // Two areas, three seconds: six "+1" labels, each with its own sound.
  EXPECT_EQ(labels.ShownCount(game::LabelsController::Kind::Plain), before + 6);
  EXPECT_EQ(labels.LastLabel(game::LabelsController::Kind::Plain)->text, "+1");
}

TEST_F(SprinklerAndLanternTest, ALanternLightsItsPlantsByNightAsByDay) {
  auto& day = Controller<game::DayController>();
  // After midnight.
  day.currentDayPart = game::DayPart::Night;
  day.currentTime = 20;
  // One update at the new time shows that the controller keeps the part of day set by hand.
  Frames(1);
  ASSERT_EQ(day.currentDayPart, game::DayPart::Night);
  Plant* near = PlantAt(12, 12);
  Plant* far = PlantAt(19, 10);
  for (Plant* plant : {near, far}) {
    // In 6 seconds a plant loses 3 sun, so 1 does not last without the lantern.
    plant->SetSun(1);
    plant->SetWater(100);
  }
  ASSERT_NE(Build("lantern", 13, 12), nullptr);
  Seconds(6);
  EXPECT_GE(near->Sun(), 1.0f);
  EXPECT_EQ(far->Sun(), 0.0f);
  EXPECT_LT(near->Water(), 100.0f) << "a lantern gives no water";
}

TEST_F(SprinklerAndLanternTest, AHarvestedOrRemovedThingLeavesNoEntryBehind) {
  Plant* plant = PlantAt(11, 11);
  engine::GameObject* sprinkler = Build("sprinkler", 12, 11);
  ASSERT_NE(sprinkler, nullptr);
  auto* area = sprinkler->GetComponentAt<game::SprinklerTrigger>("Area");
  ASSERT_NE(area, nullptr);
  Frames(2);
  ASSERT_EQ(area->areaPlants.size(), 1u);
  plant->DisableObject();
  Frames(2);
  EXPECT_TRUE(area->areaPlants.empty());

  // Pooled with a plant in it and built again elsewhere, the area starts empty.
  PlantAt(10, 10);
  Frames(2);
  ASSERT_EQ(area->areaPlants.size(), 1u);
  sprinkler->GetComponent<game::WorldObject>()->RemoveObject();
  // No frame runs between the removal and this check, so the list must be empty as soon as
  // RemoveObject returns.
  EXPECT_TRUE(area->areaPlants.empty());
  // Being the same object, its area pointer is still the one to look at. The carrot at (10, 10) is
  // still planted, but out of reach from the far bed.
  ASSERT_EQ(Build("sprinkler", 19, 11), sprinkler) << "the pooled one is reused";
  Seconds(2);
  EXPECT_TRUE(area->areaPlants.empty());
}

TEST_F(SprinklerAndLanternTest, TheSpinTurnsClockwiseAtItsSpeed) {
  auto* lantern = Build("lantern", 12, 12)->GetComponent<game::SpinningObject>();
  const float start = lantern->SpinDegrees();
  Seconds(3);
  // Clockwise means falling degrees: 3 seconds at 10 degrees a second make -30. The tolerance of
  // 0.5 covers a twentieth of a second of frame rounding.
  EXPECT_NEAR(lantern->SpinDegrees(), start - 30, 0.5f);
  EXPECT_FLOAT_EQ(lantern->spinTransfrom->LocalRotation().degrees, lantern->SpinDegrees());
}

}  // namespace
