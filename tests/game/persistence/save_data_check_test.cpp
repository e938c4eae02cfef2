/*
 * Drives a table of spoilt records through the loading path: one sound record is taken from a real
 * save, each case changes a copy of it, and the copy is written, loaded and held against the
 * expected log line and game state. After each case the game saves again, and Mend must find
 * nothing to report in that file. Two shorter tests work without loading a file: one hands Mend
 * negative statistics counts, the other adds money at the top of its range.
 */
#include "game/persistence/save_data_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "game/content/content.h"
#include "game/core/experience_component.h"
#include "game/core/money_component.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/items/inventory_controller.h"
#include "game/items/inventory_item.h"
#include "game/persistence/enemy_save_data.h"
#include "game/persistence/save_file_codec.h"
#include "game/persistence/save_load_controller.h"
#include "game/progression/day_controller.h"
#include "tests/game/support/game_scene_fixture.h"
#include "tests/game/support/test_content.h"

namespace {

using game::SaveData;
// NaN compares false with everything, so a plain "below the minimum or above the maximum" test
// lets it pass. The cases therefore try it apart from the infinities and the huge finite values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Well-formed saves holding values no game writes: each is put in the slot as a file, the game
// scene is built from it as loading the slot does, and must play on with the value mended or
// its record skipped, say so in one line, and save a sound record again.
class SaveDataCheckTest : public testing_support::GameSceneFixture {
 protected:
  std::filesystem::path SaveFile() const { return saveDir / "slot0" / "save.dat"; }

  // Decodes the file without mending it, so a test sees just what was written. A helper that
  // returns a value cannot use ASSERT, so an unreadable file is reported here and an empty record
  // goes back to the caller.
  SaveData Saved() const {
    std::ifstream in(SaveFile(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto read = game::SaveFileCodec::ReadSaveData(bytes.str());
    EXPECT_TRUE(read.record) << read.error;
    return read.record.value_or(SaveData());
  }

  void Put(const SaveData& record) {
    auto written = game::SaveFileCodec::Write(record);
    ASSERT_TRUE(written.ok()) << written.error;
    // The stream is a temporary that closes at the end of this statement, so the whole file is
    // written before a reload opens it.
    std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << written.bytes;
  }

  std::shared_ptr<game::PlantSaveData> Carrot(engine::Vec3 at) {
    return std::make_shared<game::PlantSaveData>("carrot", at, engine::Rotation{}, 1.0f, 1.0f, 0.0f,
                                                 false, 0.0f, 1);
  }

  // The curve comes from the test content, so the level range used on the saved file is the "0 to
  // 5" that the level cases expect in the log.
  game::SaveDataCheck::Limits Limits() const {
    return {.levelCurve = testing_support::TestContent()->levelProgressing};
  }

  size_t LinesWith(const std::string& fragment) {
    size_t count = 0;
    // Adds one for a line that holds the fragment, however often it occurs in it.
    for (const std::string& line : engine.log().Lines())
      count += line.find(fragment) != std::string::npos;
    return count;
  }

  // This and the helpers below look their object up at each call, so a check run after ReloadScene
  // sees the rebuilt scene.
  std::vector<game::Plant*>& Plants() { return Controller<game::PlantsController>().activePlants; }
  game::DayController& Day() { return Controller<game::DayController>(); }
  game::ExperienceComponent& Experience() {
    return Component<game::ExperienceComponent>("GameComponents");
  }
};

// One row of the table: spoil edits the record before it is written, and check looks at the game
// after it has loaded. The logged piece must be specific enough to match exactly one line.
struct BadValue {
  const char* name;
  std::function<void(SaveData&)> spoil;
  const char* logged;  // a piece of the one line that names the record or value
  std::function<void()> check;
};

TEST_F(SaveDataCheckTest, BadValuesAreMendedOrSkippedAndTheNextSaveIsSound) {
  const engine::Vec3 soil = CellCentre(10, 10);
  const engine::Vec3 otherSoil = CellCentre(12, 12);
  // Starting from a real save gives the record the lands and level size of the scene; the fields
  // set below are those the cases compare with.
  ASSERT_TRUE(Saves().Save());
  SaveData sound = Saved();
  sound.plants = {Carrot(soil)};
  sound.level = 2;
  sound.experience = 40;
  sound.gameDay = 3;
  sound.gameTime = 100;

  // Shows that the sound carrot came through alone, and by its x that it is not the spoilt one
  // that was kept.
  auto onePlant = [this, soil] {
    ASSERT_EQ(Plants().size(), 1u);
    EXPECT_EQ(Plants()[0]->Position().x, soil.x);
  };
  // The sound carrot has index 0, so the one appended here is the "plants[1]" of the log lines.
  auto addCarrot = [this](engine::Vec3 at) {
    return [this, at](SaveData& r) { r.plants.push_back(Carrot(at)); };
  };
  const std::vector<BadValue> cases = {
      {"NaN plant position", addCarrot({kNaN, 0, 0}), "plants[1] \"carrot\" at (nan", onePlant},
      {"infinite plant position", addCarrot({kInf, -kInf, 0}), "plants[1] \"carrot\" at (inf",
       onePlant},
      {"huge plant position", addCarrot({3e38f, 1e30f, 0}), "plants[1] \"carrot\" at (3e+38",
       onePlant},
      {"plant off the grid", addCarrot({-6.3f, 0, 0}), "plants[1] \"carrot\" at (-6.3, 0) is off",
       onePlant},
      {"2000 plants on one cell",
       [&](SaveData& r) {
         // The copies take indices 1 to 2000, so the expected line names the very last of them.
         for (int i = 0; i < 2000; ++i)
           r.plants.push_back(Carrot(soil));
       },
       "plants[2000] \"carrot\" stands on cell (10, 10), which is taken", onePlant},
      {"NaN plant meters",
       [](SaveData& r) {
         // Both meters are spoilt in one plant: the two corrections must share a line, and the
         // plant itself is kept.
         r.plants[0]->water = kNaN;
         r.plants[0]->elapsedTime = -kInf;
       },
       "plants[0] \"carrot\": water nan set to 0, elapsedTime -inf set to 0",
       [&] {
         ASSERT_EQ(Plants().size(), 1u);
         EXPECT_EQ(Plants()[0]->Water(), 0.0f);
         EXPECT_EQ(Plants()[0]->elapsedTime, 0.0f);
       }},
      {"rotation not a number", [](SaveData& r) { r.plants[0]->rotationZ = kNaN; },
       "rotationZ nan set to 0", onePlant},
      {"weed on a taken cell",
       [&](SaveData& r) {
         // The two weeds clash with each other, not with the carrot on (10, 10): the first takes
         // the cell and the second is skipped.
         r.weeds = {Carrot(otherSoil), Carrot(otherSoil)};
         for (auto& weed : r.weeds)
           weed->id = "weed";
       },
       "weeds[1] \"weed\" stands on cell (12, 12)", [] {}},
      {"NaN game time", [](SaveData& r) { r.gameTime = kNaN; }, "gameTime nan set to 0",
       [this] {
         EXPECT_TRUE(std::isfinite(Day().currentTime));
         EXPECT_EQ(Day().dayNumber, 3);
       }},
      {"infinite game time", [](SaveData& r) { r.gameTime = kInf; }, "gameTime inf set to 0",
       [this] {
         // An infinite time of day would start a new day on every frame.
         Frames(10);
         EXPECT_EQ(Day().dayNumber, 3);
       }},
      {"time past the day's end", [](SaveData& r) { r.gameTime = 1e30f; },
       "gameTime 1e+30 is past the day's end",
       [this] {
         Frames(10);
         // The time must be brought inside the day without the day number moving on from 3.
         EXPECT_LT(Day().currentTime, Day().timePerDay);
         EXPECT_EQ(Day().dayNumber, 3);
       }},
      {"negative game time", [](SaveData& r) { r.gameTime = -5; }, "gameTime -5 set to 0",
       [this] { EXPECT_GE(Day().currentTime, 0.0f); }},
      {"day at the top of int32", [](SaveData& r) { r.gameDay = kIntMax; },
       "gameDay 2147483647 set to 1000000",
       [this] { EXPECT_EQ(Day().dayNumber, game::SaveDataCheck::kMaxGameDay); }},
      {"negative day", [](SaveData& r) { r.gameDay = -7; }, "gameDay -7 set to 0",
       [this] { EXPECT_EQ(Day().dayNumber, 0); }},
      {"NaN experience", [](SaveData& r) { r.experience = kNaN; }, "experience nan set to 30",
       [this] {
         // An experience that is no finite number becomes 30, which keeps the stored level 2. A
         // huge finite one is cut to 1e9 instead, and the player then climbs to level 5, the top
         // of the curve.
         EXPECT_EQ(Experience().Experience(), 30.0f);
         EXPECT_EQ(Experience().GetLevel(), 2);
       }},
      {"infinite experience", [](SaveData& r) { r.experience = kInf; }, "experience inf set to 30",
       [this] { EXPECT_EQ(Experience().GetLevel(), 2); }},
      {"experience past any int", [](SaveData& r) { r.experience = 3e38f; },
       "experience 3e+38 set to 1e+09",
       [this] {
         EXPECT_EQ(Experience().GetLevel(), 5);
         EXPECT_FALSE(Experience().GetLabel().empty());
       }},
      {"level at the top of int32",
       [](SaveData& r) {
         r.level = kIntMax;
         r.experience = 500;
       },
       "level 2147483647 is outside the level curve (0 to 5); set to 5",
       [this] { EXPECT_EQ(Experience().GetLevel(), 5); }},
      {"level at the bottom of int32", [](SaveData& r) { r.level = kIntMin; },
       "level -2147483648 is outside the level curve (0 to 5); set to 0",
       // Experience 40 is past levels 1 and 2 of the curve: the start step levels up to 2.
       [this] { EXPECT_EQ(Experience().GetLevel(), 2); }},
      {"land tile at 2^30",
       [](SaveData& r) { r.lands.push_back(std::make_shared<game::LandData>(1 << 30, 3)); },
       "(1073741824, 3) is off the field", [] {}},
      {"land bought twice",
       [](SaveData& r) { r.lands.push_back(std::make_shared<game::LandData>(*r.lands.front())); },
       ") is bought twice", [] {}},
      {"level size at the top of int32",
       [](SaveData& r) {
         r.levelSizeX = kIntMax;
         r.levelSizeY = 1 << 30;
       },
       "level size 2147483647 x 1073741824 is out of range; set to 12 x 12", onePlant},
      {"inventory with a negative and a doubled entry",
       [](SaveData& r) {
         // The second carrot entry is dropped, not added to the first: the sum of two kIntMax
         // amounts would overflow. Honey stays listed, with its -3 raised to 0.
         r.inventoryItems = {std::make_shared<game::InventoryItemData>("carrot", kIntMax),
                             std::make_shared<game::InventoryItemData>("carrot", kIntMax),
                             std::make_shared<game::InventoryItemData>("honey", -3)};
       },
       "inventoryItems[1] \"carrot\" is listed twice",
       [this] {
         auto& inventory = Controller<game::InventoryController>();
         ASSERT_NE(inventory.GetItem("carrot"), nullptr);
         EXPECT_EQ(inventory.GetItem("carrot")->Amount(), kIntMax);
         ASSERT_NE(inventory.GetItem("honey"), nullptr);
         EXPECT_EQ(inventory.GetItem("honey")->Amount(), 0);
       }},
      {"enemy that cannot be alive",
       [](SaveData& r) {
         // Unlike a plant's meters, the NaN here is not replaced by 0; the whole enemy is left
         // out.
         r.enemies = {std::make_shared<game::EnemySaveData>("crow", engine::Vec3{1, 1, 0},
                                                            engine::Rotation{}, kNaN, 0, 0, 1.0f)};
       },
       "enemies[0] \"crow\" cannot be mended; skipped", [] {}},
      {"pickup far off the field",
       [](SaveData& r) {
         r.items = {std::make_shared<game::ItemSaveData>("coin", engine::Vec3{1e9f, 0, 0},
                                                         engine::Rotation{})};
       },
       "items[0] \"coin\" at (1e+09, 0) is far off the field", [] {}},
      {"a very long id",
       [](SaveData& r) {
         r.plants.push_back(std::make_shared<game::PlantSaveData>(*r.plants[0]));
         // The copy stands on the first carrot's cell, which is why it is refused. The expected
         // line gives the length of the id in bytes.
         r.plants[1]->id = std::string(100000, 'x');
       },
       "(100000 bytes) stands on cell (10, 10)", onePlant},
      {"play time near its top", [](SaveData& r) { r.playTime = ~uint64_t{0} - 10; },
       "playTime 18446744073709551605 set to",
       [this] {
         // The stored value is 10 below the top of uint64, so a little more play time would wrap
         // it round to almost nothing. The 3600 leaves room for what is counted after loading.
         EXPECT_LE(Saves().GetCurrentPlayTime(), game::SaveDataCheck::kMaxPlayTime + 3600);
       }},
  };

  for (const BadValue& bad : cases) {
    SCOPED_TRACE(bad.name);
    // This copies the lists but shares the records their pointers lead to. The cases that write
    // through a pointer do so to plants, so those are cloned below; a new case that edits another
    // list's records in place must clone them too, or it spoils the cases after it.
    SaveData record = sound;
    // Each case spoils its own copies of the records it touches.
    for (auto& plant : record.plants)
      plant = std::make_shared<game::PlantSaveData>(*plant);
    bad.spoil(record);
    Put(record);
    // Cleared just before the reload, so the count below covers this case's loading alone.
    engine.log().Clear();
    ReloadScene();
    EXPECT_EQ(LinesWith(bad.logged), 1u)
        << "log:\n"
        << (engine.log().Lines().empty() ? std::string("(empty)") : engine.log().Lines().back());
    // An ASSERT that fails inside the function ends that function, not the loop, so the later
    // cases still run.
    bad.check();
    Frames(30);

    ASSERT_TRUE(Saves().Save());
    SaveData again = Saved();
    const auto lines = game::SaveDataCheck::Mend(again, Limits());
    // The message is built when the expectation fails, so front() is not reached on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
  }
}

TEST_F(SaveDataCheckTest, NegativeCountsInTheStatisticsAreSetToZero) {
  game::StatisticsData record;
  record.plantsPlanted.Set("carrot", -4);
  record.plantsPlanted.Set("tomato", 2);
  const auto lines = game::SaveDataCheck::Mend(record);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("plantsPlanted \"carrot\" -4 set to 0"), std::string::npos);
  EXPECT_EQ(record.plantsPlanted.Get("carrot"), 0);
  EXPECT_EQ(record.plantsPlanted.Get("tomato"), 2);
}

TEST_F(SaveDataCheckTest, MoneyAtTheTopOfItsRangeStaysThere) {
  auto& money = Component<game::MoneyComponent>("GameComponents");
  // From 2 below the top, adding 5 would wrap round to 2. Both overloads of AddMoney, unsigned and
  // signed, have to stop at the top.
  Saves().saveData->money = std::numeric_limits<uint64_t>::max() - 2;
  money.AddMoney(uint64_t{5});
  EXPECT_EQ(money.GetMoney(), std::numeric_limits<uint64_t>::max());
  money.AddMoney(int32_t{7});
  EXPECT_EQ(money.GetMoney(), std::numeric_limits<uint64_t>::max());
}

}  // namespace
