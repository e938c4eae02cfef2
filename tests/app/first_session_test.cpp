// A player's first session from the program's start to the deletion of the slot it made,
// through the real scenes and by mouse and keys only: planting, growing, harvesting and selling
// in the game, then saving, loading and deleting through the menus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/support/session_driver.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/menus/delete_save_menu.h"
#include "game/presentation/menus/in_game_menu.h"
#include "game/presentation/menus/load_menu.h"
#include "game/presentation/shop/seed_button.h"
#include "game/presentation/shop/seeds_panel.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kPlay = "MenuCanvas/MainMenuPanel/MenuPanel/PlayButton";
constexpr const char* kLoadMenu = "MenuCanvas/LoadMenuPanel";
constexpr const char* kFirstSlot = "MenuCanvas/LoadMenuPanel/MenuPanel/Slot0";
constexpr const char* kDeleteMenu = "MenuCanvas/DeleteSaveMenuPanel";
constexpr const char* kInGameMenu = "GameCanvas/InGameMenu";
constexpr const char* kSaveButton = "GameCanvas/InGameMenu/MenuPanel/SaveButton";
constexpr const char* kSavedNotice = "GameCanvas/InGameMenu/MenuPanel/GameSavedLabel";
constexpr const char* kMainMenuButton = "GameCanvas/InGameMenu/MenuPanel/MainMenuButton";

engine::DateTime At(int year, int month, int day, int hour, int minute) {
  return *engine::DateTime::FromCivil(year, month, day, hour, minute, 0, 0,
                                      engine::DateTime::Kind::Local);
}

std::string SlotDate(int slot) {
  return std::string(kLoadMenu) + "/MenuPanel/Slot" + std::to_string(slot) + "/SlotDate/Label";
}

class FirstSessionTest : public ::testing::Test {
 protected:
  FirstSessionTest()
      : driver(fs::temp_directory_path() / ("sunpatch-first-session-" + std::to_string(::getpid())),
               At(2026, 3, 14, 21, 5)) {}

  game::SaveLoadController& Saves() { return *game::SaveLoadController::instance; }
  // The heads-up display reads the money and the level (its badges settle after a level-up).
  ::testing::AssertionResult HudShows(const json& state) {
    const std::string money = std::to_string(state["money"].get<int>());
    const std::string level = std::to_string(state["level"].get<int>());
    const std::string next = std::to_string(state["level"].get<int>() + 1);
    const char* bar = "GameCanvas/HUD/ExperiencePanel/ExperienceBar/";
    return driver.RunUntil(
        "the display reading " + money + " coins at level " + level,
        [&] {
          return driver.TextOf("GameCanvas/HUD/MoneyPanel/MoneyLabel/Amount") == money &&
                 driver.TextOf(std::string(bar) + "CurrentLevelLabel") == level &&
                 driver.TextOf(std::string(bar) + "NextLevelLabel") == next;
        },
        180);
  }
  // The shop's row of a plant, when it is shown.
  static game::SeedButton* SeedRow(game::SeedsPanel& seeds, const std::string& plant) {
    for (game::SeedButton* row : seeds.seedButtons) {
      if (row->plantID == plant && row->gameObject().ActiveInHierarchy()) return row;
    }
    return nullptr;
  }
  // The pointer resting on a plant with the tool in hand, long enough to fill its meter.
  void Tend(const json& plant) {
    driver.PointAtWorld({plant["x"].get<float>(), plant["y"].get<float>()});
    driver.Frames(150);
  }
  // Every pickup on the field touched by the pointer, one after the other, as they land.
  ::testing::AssertionResult CollectPickups() {
    return driver.RunUntil(
        "every pickup collected",
        [&] {
          const json items = driver.State()["items"];
          if (items.empty()) return true;
          driver.PointAtWorld({items[0]["x"].get<float>(), items[0]["y"].get<float>()});
          return false;
        },
        600);
  }

  SessionDriver driver;
};

TEST_F(FirstSessionTest, PlaysSavesLoadsAndDeletesItsSlot) {
  // No slot table yet: the main menu hands over to a new game in slot 0 at once.
  driver.Start();
  ASSERT_TRUE(driver.RunUntilScene("Game", 30));
  driver.Frames(2);
  EXPECT_EQ(Saves().slotID, 0);
  json state = driver.State();
  EXPECT_EQ(state["money"], 100);
  EXPECT_EQ(state["level"], 0);
  EXPECT_TRUE(state["plants"].empty());
  EXPECT_TRUE(HudShows(state));

  // The phone's shop offers the seeds: carrots now, strawberries from level 1.
  ASSERT_TRUE(driver.ClickOn("GameCanvas/PhoneButton"));
  ASSERT_TRUE(driver.ClickOn("GameCanvas/PhonePanel/Screen/Nav/ShopTab"));
  ASSERT_TRUE(driver.ClickOn("GameCanvas/PhonePanel/Screen/Shop/SeedsButton"));
  auto* seeds = driver.Component<game::SeedsPanel>("GameCanvas/SeedsPanel");
  ASSERT_NE(seeds, nullptr);
  EXPECT_TRUE(seeds->show);
  game::SeedButton* carrot = SeedRow(*seeds, "carrot");
  game::SeedButton* strawberry = SeedRow(*seeds, "strawberry");
  ASSERT_TRUE(carrot && strawberry);
  EXPECT_TRUE(carrot->button->Interactable());
  EXPECT_FALSE(strawberry->button->Interactable());
  EXPECT_FALSE(driver.Pressable(strawberry->gameObject()));
  EXPECT_EQ(SeedRow(*seeds, "weed"), nullptr) << "weeds are not for sale";
  ASSERT_TRUE(driver.ClickOn(carrot->gameObject()));
  EXPECT_FALSE(seeds->show) << "picking a seed closes the list";
  EXPECT_EQ(driver.State()["nextPlant"], "carrot");
  ASSERT_TRUE(driver.ClickOn("GameCanvas/PhoneButton"));
  driver.Frames(30);

  // The shovel swept along a row of soil with the button held, then one more press.
  // (The pointer comes onto the field a frame before the press, as a hand moves a mouse.)
  driver.Key("4");
  driver.PointAtWorld({-0.75f, -0.75f});
  driver.Frames();
  driver.MouseButton(true);
  for (float x : {-0.75f, -0.25f, 0.25f, 0.75f}) {
    driver.PointAtWorld({x, -0.75f});
    driver.Frames(2);
  }
  driver.MouseButton(false);
  driver.Frames();
  driver.PointAtWorld({-0.75f, -0.25f});
  driver.Frames();
  driver.MouseButton(true);
  driver.Frames();
  driver.MouseButton(false);
  driver.Frames();
  state = driver.State();
  ASSERT_EQ(state["plants"].size(), 5u) << state["plants"].dump();
  EXPECT_EQ(state["money"], 100 - 5 * 5);
  EXPECT_TRUE(HudShows(state));

  // Water, then sun, on each plant; then the pointer away while they grow and drop.
  driver.Key("X");
  EXPECT_EQ(driver.State()["tool"], "WateringCan");
  for (const json& plant : state["plants"])
    Tend(plant);
  driver.Key("3");
  EXPECT_EQ(driver.State()["tool"], "Sun");
  for (const json& plant : state["plants"])
    Tend(plant);
  const json tended = driver.State();  // kept: the loop must not run over a temporary's part
  for (const json& plant : tended["plants"]) {
    EXPECT_GT(plant["water"].get<float>(), 0) << plant.dump();
    EXPECT_GT(plant["sun"].get<float>(), 0) << plant.dump();
  }
  driver.PointAtWorld({4, 4});
  ASSERT_TRUE(driver.RunUntil(
      "the harvest", [&] { return driver.State()["plants"].empty(); }, 60 * 60));
  state = driver.State();
  EXPECT_EQ(state["items"].size(), 5u) << state["items"].dump();
  const auto moneyBefore = state["money"].get<int>();
  ASSERT_TRUE(CollectPickups());
  state = driver.State();
  EXPECT_GT(state["money"].get<int>(), moneyBefore);
  EXPECT_EQ(state["statistics"]["itemsAmount"]["carrot"], 5);
  EXPECT_EQ(state["level"], 1) << "five carrots make the first level";
  EXPECT_TRUE(HudShows(state));

  // One more carrot, planted and watered, is on the field when the game is saved.
  driver.Key("4");
  driver.PointAtWorld({0.75f, 0.75f});
  driver.Frames();
  driver.MouseButton(true);
  driver.Frames();
  driver.MouseButton(false);
  driver.Key("X");
  driver.PointAtWorld({0.75f, 0.75f});
  driver.Frames(60);
  driver.PointAtWorld({4, 4});
  driver.Frames();

  // Escape opens the menu and stops the game behind it; Save says so.
  driver.Key("Escape");
  EXPECT_TRUE(driver.Shown<game::InGameMenu>(kInGameMenu));
  EXPECT_EQ(driver.engine().time().timeScale, 0);
  const json saved = driver.State();
  ASSERT_EQ(saved["plants"].size(), 1u);
  EXPECT_GT(saved["plants"][0]["water"].get<float>(), 0);
  ASSERT_TRUE(driver.ClickOn(kSaveButton));
  // The save is written on a worker, a moment of real time that the stepped frames do not take.
  game::SaveLoadController::instance->WaitForSaves();
  auto* notice = driver.Component<engine::Text>(kSavedNotice);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(driver.RunUntil(
      "the saved notice", [&] { return notice->color.a > 0.9f; }, 60));
  EXPECT_TRUE(fs::exists(fs::path(Saves().GetSaveSlotPath(0)) / "save.dat"));

  // Back in the main menu (leaving saves once more, at the clock's time), the first slot holds
  // the game, dated.
  driver.SetClock(At(2026, 3, 14, 21, 40));
  ASSERT_TRUE(driver.ClickOn(kMainMenuButton));
  ASSERT_TRUE(driver.RunUntilScene("MainMenu"));
  ASSERT_TRUE(driver.ClickOn(kPlay));
  EXPECT_TRUE(driver.RunUntil(
      "the load menu", [&] { return driver.Shown<game::LoadMenu>(kLoadMenu); }, 5));
  EXPECT_EQ(driver.TextOf(SlotDate(0)), "3/14/2026 9:40 PM");
  EXPECT_EQ(driver.TextOf(SlotDate(1)), "-");
  EXPECT_EQ(driver.TextOf(SlotDate(2)), "-");

  // Loading it brings the farm back as it was saved.
  ASSERT_TRUE(driver.ClickOn(kFirstSlot));
  ASSERT_TRUE(driver.RunUntilScene("Game"));
  driver.Frames();
  const json loaded = driver.State();
  for (const char* key : {"money", "level", "day", "lands", "unlockedTools", "nextPlant"})
    EXPECT_EQ(loaded[key], saved[key]) << key;
  EXPECT_NEAR(loaded["experience"].get<float>(), saved["experience"].get<float>(), 1e-3);
  EXPECT_NEAR(loaded["gameTime"].get<float>(), saved["gameTime"].get<float>(), 0.1f);
  ASSERT_EQ(loaded["plants"].size(), 1u);
  const json& plant = loaded["plants"][0];
  const json& was = saved["plants"][0];
  for (const char* key : {"id", "cellX", "cellY", "fullyGrown"})
    EXPECT_EQ(plant[key], was[key]) << key;
  for (const char* key : {"water", "sun", "elapsedTime"})
    EXPECT_NEAR(plant[key].get<float>(), was[key].get<float>(), 0.05f) << key;
  EXPECT_EQ(loaded["statistics"]["itemsAmount"], saved["statistics"]["itemsAmount"]);
  EXPECT_TRUE(HudShows(loaded));

  // Deleting it: hover the slot, X, and Yes in the confirmation; its line is empty again.
  driver.Key("Escape");
  ASSERT_TRUE(driver.ClickOn(kMainMenuButton));
  ASSERT_TRUE(driver.RunUntilScene("MainMenu"));
  ASSERT_TRUE(driver.ClickOn(kPlay));
  ASSERT_TRUE(driver.HoverOver(kFirstSlot));
  driver.Key("X");
  ASSERT_TRUE(driver.Shown<game::DeleteSaveMenu>(kDeleteMenu)) << "X over a slot asks to delete it";
  EXPECT_EQ(driver.TextOf(std::string(kDeleteMenu) + "/MenuPanel/Title"),
            "Delete the farm in slot 1?");
  ASSERT_TRUE(driver.ClickOn(std::string(kDeleteMenu) + "/MenuPanel/YesButton"));
  EXPECT_FALSE(driver.Shown<game::DeleteSaveMenu>(kDeleteMenu));
  EXPECT_EQ(driver.TextOf(SlotDate(0)), "-");
  EXPECT_FALSE(fs::exists(fs::path(Saves().GetSaveSlotPath(0)) / "save.dat"));
}

}  // namespace
}  // namespace app
