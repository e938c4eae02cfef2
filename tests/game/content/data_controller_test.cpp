/*
 * Checks how records are found by id through a component that a scene sets up from shared content.
 * The fixture registers a scene that puts the component on "DATA", loads it, and hands it to the
 * tests through a search in the current scene. Missing keys are checked on two sides, by the
 * answer and by the line in the engine's log. The last two tests use a bare component instead,
 * fill its tables by hand or leave them empty, and must build the indexes themselves before any
 * lookup.
 */
#include "game/content/data_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"

namespace {

using game::Content;
using game::DataController;

// Some ids stand in two tables with a different icon in each: "sign" as item and object, "fence"
// as object and misc. The icon returned thus tells which table answered, so keep the icons
// distinct when changing these records.
std::shared_ptr<const Content> SmallContent() {
  auto content = std::make_shared<Content>();
  game::ItemData carrot;
  carrot.id = "carrot";
  carrot.guiSprite = "carrot";
  carrot.value = 12;
  game::ItemData shared;
  shared.id = "sign";
  shared.guiSprite = "item_sign";
  content->itemData = {carrot, shared};
  game::PlantData plant;
  plant.id = "tomato";
  plant.growTime.value = 45;
  content->plantData.push_back(plant);
  game::ObjectData sign;
  sign.id = "sign";
  sign.guiSprite = "object_sign";
  sign.cost = 10;
  game::ObjectData fence;
  fence.id = "fence";
  fence.guiSprite = "fence";
  content->objectData = {sign, fence};
  game::ItemData cat;
  cat.id = "cat";
  cat.guiSprite = "cat";
  cat.type = game::ItemType::AI;
  game::ItemData fenceIcon;
  fenceIcon.id = "fence";
  fenceIcon.guiSprite = "misc_fence";
  content->miscData = {cat, fenceIcon};
  // Differs from the default of 1, so a value of 2 in the scene can only have come from this
  // content.
  content->gameData.handValue->value = 2;
  content->levelProgressing = engine::Curve({{0, 0, {}, {}}, {1, 10, {}, {}}, {5, 100, {}, {}}});
  return content;
}

// The content tables on "DATA", as the game scene has them.
class DataControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine keeps this function and runs it at each load of "Game", so every load builds a
    // new component from the same content. It reads `content` through `this`, which must be set by
    // then.
    engine.RegisterScene("Game", [this](engine::Scene& scene) {
      scene.CreateObject("DATA").AddComponent<DataController>(content);
    });
    engine.LoadScene("Game");
  }
  // Searches anew at each call. A reference taken before `LoadScene` belongs to the old scene and
  // must not be used after it.
  DataController& Data() {
    auto* data = engine.scene().Find("DATA")->GetComponent<DataController>();
    EXPECT_NE(data, nullptr);
    return *data;
  }

  // Shared as const: the scene may read the authored values but has to copy them before it changes
  // any.
  std::shared_ptr<const Content> content = SmallContent();
  engine::Engine engine;
};

TEST_F(DataControllerTest, FindsRecordsByIdOnceTheSceneIsCreated) {
  DataController& data = Data();
  ASSERT_NE(data.GetItemData("carrot"), nullptr);
  EXPECT_EQ(data.GetItemData("carrot")->value, 12);
  EXPECT_FLOAT_EQ(data.GetPlantData("tomato")->growTime.value, 45);
  EXPECT_EQ(data.GetObjectData("sign")->cost, 10);
  // Comes after the lookups, as it checks that ids which are found leave no message behind.
  EXPECT_FALSE(engine.log().Contains("DataController misses"));
  // The very record of the table, not a copy: changes are seen by every holder.
  EXPECT_EQ(data.GetPlantData("tomato"), data.plantData[0]);
}

// A missing item gives null, so callers have to test the answer before they use it.
TEST_F(DataControllerTest, AMissingItemIsLoggedAndAnsweredWithNone) {
  EXPECT_EQ(Data().GetItemData("truffle"), nullptr);
  EXPECT_TRUE(engine.log().Contains("DataController misses following item key: truffle"));
}

// Unlike an item, a missing plant or object gives a record with default values, so its fields can
// be read without a check. The empty id tells it from a real record; the cost of 10 is just the
// default.
TEST_F(DataControllerTest, AMissingPlantOrObjectIsLoggedAndAnsweredWithADefaultRecord) {
  auto plant = Data().GetPlantData("mandrake");
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(plant->id, "");
  EXPECT_EQ(plant->cost, 10);
  EXPECT_TRUE(engine.log().Contains("DataController misses following plant key: mandrake"));

  auto object = Data().GetObjectData("castle");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->id, "");
  EXPECT_EQ(object->cost, 10);
  EXPECT_TRUE(engine.log().Contains("DataController misses following object key: castle"));
}

TEST_F(DataControllerTest, AHugeMissingKeyIsLoggedCut) {
  // Keys come from save files, which anyone may write.
  const std::string key(2'000'000, 'k');
  EXPECT_EQ(Data().GetItemData(key), nullptr);
  // Guards the `back()` below, which must not be called on an empty log.
  ASSERT_FALSE(engine.log().Lines().empty());
  // Compares the whole line: the limit of 80 counts the letters of the key only, and the text
  // before it is kept in full.
  EXPECT_EQ(engine.log().Lines().back(),
            std::string("DataController misses following item key: ").append(80, 'k') + "...");
}

TEST_F(DataControllerTest, IconsComeFromItemsFirstThenObjectsThenMisc) {
  // The id "fence" has the icon "fence" among the objects and "misc_fence" in misc, so the first
  // answer proves that objects are asked before misc.
  DataController& data = Data();
  EXPECT_EQ(data.GetIcon("sign"), "item_sign");  // item and object
  EXPECT_EQ(data.GetIcon("fence"), "fence");     // object and misc
  EXPECT_EQ(data.GetIcon("cat"), "cat");         // misc only
  EXPECT_EQ(data.GetIcon("nothing"), "");
  EXPECT_EQ(data.GetIcon("tomato"), "");          // a plant has no icon of its own
  EXPECT_FALSE(engine.log().Contains("misses"));  // no message for icons
}

TEST_F(DataControllerTest, GivesTheExperienceCurve) {
  // Time 1 is itself a key of the curve, so the value is exactly its 10, whatever the shape
  // between the keys. The highest level is the time of the last key, 5.
  EXPECT_FLOAT_EQ(Data().GetLevelProgressing().Evaluate(1), 10);
  EXPECT_EQ(Data().GetMaxLevel(), 5);
}

TEST_F(DataControllerTest, ANewSceneStartsFromTheAuthoredValues) {
  {
    // The block ends the life of this reference before the scene is loaded again.
    DataController& data = Data();
    // Changes one value of each kind that play can alter: an upgrade, counted items, a shared
    // container and a plain field.
    data.GetPlantData("tomato")->growTime.Upgrade();
    data.GetPlantData("tomato")->AddItems(10);
    data.gameData->handValue->IncreaseByAmount(5);
    data.GetItemData("carrot")->value = 99;
  }
  engine.LoadScene("Game");
  DataController& data = Data();
  EXPECT_FLOAT_EQ(data.GetPlantData("tomato")->growTime.value, 45);
  EXPECT_EQ(data.GetPlantData("tomato")->UnlockPoints(), 0);
  EXPECT_FLOAT_EQ(data.gameData->handValue->value, 2);
  EXPECT_EQ(data.GetItemData("carrot")->value, 12);
  // The content itself must be unchanged too, or the next scene would start from the upgraded
  // value.
  EXPECT_FLOAT_EQ(content->plantData[0].growTime.value, 45);
}

TEST(DataControllerIndexTest, ASecondRecordWithTheSameIdMakesTheIndexFail) {
  engine::Engine engine;
  auto& data = engine.scene().CreateObject("DATA").AddComponent<DataController>();
  auto first = std::make_shared<game::PlantData>();
  first->id = "carrot";
  auto second = std::make_shared<game::PlantData>();
  second->id = "carrot";
  // Filled by hand, with no content given, so the index exists only after `CreateDictionaries` is
  // called.
  data.plantData = {first, second};
  EXPECT_FALSE(data.CreateDictionaries());
  EXPECT_TRUE(engine.log().Contains("DataController found a second plant record with id: carrot"));
  // The failure does not empty the index: the first record keeps the id and the second does not
  // replace it.
  EXPECT_EQ(data.GetPlantData("carrot"), first);
}

TEST(DataControllerIndexTest, EmptyTablesGiveEmptyIndexes) {
  engine::Engine engine;
  auto& data = engine.scene().CreateObject("DATA").AddComponent<DataController>();
  // Nothing to index is no fault. Lookups afterwards act as for any missing key: null for an item,
  // a default record for a plant.
  EXPECT_TRUE(data.CreateDictionaries());
  EXPECT_EQ(data.GetItemData("coin"), nullptr);
  EXPECT_EQ(data.GetPlantData("carrot")->id, "");
}

}  // namespace
