/*
 * Checks how creature values are read from JSON, once from the data folder of the source tree and
 * once from small documents built in memory. Both ways go through TemplateValues, which answers a
 * fault with an empty result and a text in the error string, so the tests look at the result first
 * and at the text after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/scenes/template_values.h"

namespace {

using game::TemplateValues;
using nlohmann::json;

TEST(CreatureTemplateValuesTest, TheShippedCrowFliesFasterThanTheDefaultWalker) {
  std::string error;
  const auto values =
      TemplateValues::Load(std::filesystem::path(SUNPATCH_SOURCE_DIR) / "data", error);
  ASSERT_TRUE(values) << error;
  const TemplateValues::Creature& crow = values->CreatureValues("crow");
  EXPECT_FLOAT_EQ(crow.walkSpeed, 1.2f);
  EXPECT_FLOAT_EQ(crow.runSpeed, 3);
  EXPECT_FLOAT_EQ(crow.colliderOffset.y, 0.2f);
  EXPECT_EQ(crow.takesDamages, game::DamageType::Player);
  EXPECT_EQ(crow.maxIdleTime, 15) << "from the file's defaults";
  // A kind the file does not name gets the defaults.
  EXPECT_FLOAT_EQ(values->CreatureValues("unicorn").walkSpeed, 0.5f);
  // An empty list of damage kinds: only the net touches a butterfly.
  EXPECT_EQ(values->CreatureValues("butterfly").takesDamages, game::DamageType::None);
}

TEST(CreatureTemplateValuesTest, AFaultNamesTheFileAndThePlace) {
  struct Case {
    const char* entry;
    const char* message;
  };
  for (const Case& c : {Case{R"({"speed": 1})", "creatures.json.creatures.crow.speed: unknown key"},
                        Case{R"({"minIdleTime": 2.5})",
                             "creatures.json.creatures.crow.minIdleTime: expected a whole number"},
                        Case{R"({"state": "Attack"})", "is none of Idle, Wander"},
                        Case{R"({"takesDamages": ["Fire"]})", "is none of Enemy, Tower, Player"},
                        Case{R"({"colliderRadius": 0})", "colliderRadius: must be above 0"},
                        Case{R"({"startHealth": -1})", "startHealth: must be above 0"}}) {
    // The entry is wrapped as the crow's, so {"speed": 1} is read as {"creatures": {"crow":
    // {"speed": 1}}}. That nesting is where the path "creatures.crow.speed" in the expected
    // message comes from.
    const json creatures = {{"creatures", {{"crow", json::parse(c.entry)}}}};
    std::string error;
    EXPECT_FALSE(TemplateValues::FromJson(nullptr, nullptr, nullptr, error, &creatures)) << c.entry;
    // A part of the message is enough, which lets a case give just the reason and leave out the
    // path.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
