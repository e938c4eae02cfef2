/*
 * Supplies scene tests with a small, fixed game catalogue, held as JSON text in the program, and
 * with template values to go with it. ContentLoader parses the text once per process and the
 * result is shared read-only, while TestTemplates builds new values on each call. The two meet
 * through ids such as "tulip" and "carrot", so an id renamed in one must be renamed in the other.
 */
#include "tests/game/support/test_content.h"

#include <stdexcept>

#include "game/content/content_loader.h"

namespace testing_support {

namespace {
// Sections refer to each other by id: a plant and the item of the same name are separate entries,
// and tasks name a plant, item or pet. The levelProgressing values rise by 10, 20, 30, 40 and 50,
// so no two steps are alike. The numbers are small enough to work out by hand: two carrot plants
// cost 2 x 5 = 10, and the plant_carrots task rewards 30.
constexpr const char* kContent = R"json({
  "gameData": {"handValue": 2, "shovelValue": 1, "sunValue": 4, "wateringCanValue": 4,
               "cloudValue": 6, "poopValue": 10, "hammerValue": 1, "netValue": 1,
               "xpMultiplier": 1},
  "levelProgressing": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10},
                                {"time": 2, "value": 30}, {"time": 3, "value": 60},
                                {"time": 4, "value": 100}, {"time": 5, "value": 150}]},
  "plants": [
    {"id": "carrot", "xp": 4, "cost": 5, "seasons": ["Spring"],
     "growTime": {"value": 10}, "itemTime": {"value": 10}},
    {"id": "tomato", "xp": 5, "cost": 10, "unlockLevel": 2, "seasons": ["Summer"],
     "growTime": {"value": 20}, "itemTime": {"value": 20}},
    {"id": "tulip", "xp": 0, "cost": 10, "seasons": ["Spring"],
     "growTime": {"value": 10}, "itemTime": {"value": 5}},
    {"id": "apple", "xp": 6, "cost": 20, "seasons": ["Spring", "Summer"],
     "growTime": {"value": 30}, "itemTime": {"value": 30}},
    {"id": "weed", "xp": 0, "cost": 0, "seasons": ["Spring", "Summer", "Fall", "Winter"],
     "growTime": {"value": 20}, "itemTime": {"value": 20}}
  ],
  "items": [
    {"id": "carrot", "type": "Food", "value": 3},
    {"id": "tomato", "type": "Food", "value": 4},
    {"id": "tulip", "type": "Item", "value": 0},
    {"id": "apple", "type": "Food", "value": 5},
    {"id": "weed", "type": "Misc", "value": 0},
    {"id": "poop", "type": "Fertilizer", "value": 0},
    {"id": "coin", "type": "Misc", "value": 1},
    {"id": "honey", "type": "Item", "value": 6}
  ],
  "objects": [
    {"id": "fence", "cost": 5, "guiSprite": "fence"},
    {"id": "sign", "cost": 10, "guiSprite": "sign"},
    {"id": "scarecrow", "cost": 20, "unlockLevel": 1, "guiSprite": "scarecrow"},
    {"id": "sprinkler", "cost": 30, "guiSprite": "sprinkler"},
    {"id": "lantern", "cost": 30, "guiSprite": "lantern"},
    {"id": "beehive", "cost": 40, "unlockLevel": 3, "guiSprite": "beehive"}
  ],
  "misc": [{"id": "cat", "guiSprite": "cat", "type": "AI"}],
  "tasks": [
    {"id": "plant_carrots", "type": "Plant", "itemID": "carrot", "amount": 2,
     "rewardType": "Money", "rewardIcon": "coin", "rewardAmount": 30},
    {"id": "collect_carrots", "type": "Collect", "itemID": "carrot", "amount": 2,
     "rewardType": "Item", "rewardID": "honey", "rewardIcon": "honey", "rewardAmount": 2},
    {"id": "cat_gift", "type": "Plant", "itemID": "carrot", "amount": 1,
     "rewardType": "Pet", "rewardID": "cat", "rewardIcon": "cat", "rewardAmount": 3},
    {"id": "gift", "type": "GetXP", "amount": 0, "rewardType": "Money", "rewardIcon": "coin",
     "rewardAmount": 50, "adReward": true}
  ]
})json";
}  // namespace

std::shared_ptr<const game::Content> TestContent() {
  // C++ runs this initialiser once, on the first call, even when several threads arrive together.
  // If it throws, the static stays unset and the next call tries again.
  static const std::shared_ptr<const game::Content> content = [] {
    auto result = game::ContentLoader::LoadFiles({{"test.json", kContent}}, "test content");
    // A mistake in the JSON stops here with the loader's own message, before a scene is built from
    // null content.
    if (!result) throw std::runtime_error("test content: " + result.error);
    return result.content;
  }();
  return content;
}

game::TemplateValues TestTemplates() {
  game::TemplateValues values = game::TemplateValues::Defaults();
  // The JSON gives plants no kind, so the flower and the tree are marked here. The other plants
  // keep what Defaults gives them.
  values.plants["tulip"].kind = game::TemplateValues::PlantKind::Flower;
  values.plants["apple"].kind = game::TemplateValues::PlantKind::Tree;
  // Carrots are food, as the shipped crops are: pets eat them.
  values.items["carrot"].kind = game::TemplateValues::ItemKind::Food;
  return values;
}

}  // namespace testing_support
