/*
 * Plays the main menu's load, delete and notice panels against real save files and checks which
 * slot is loaded, emptied or started anew. The fixture builds the three panels in a registered
 * menu scene and links them. Tests write saves through the save controller, enter the menu scene
 * again so that the slot list is fresh, then act by queued mouse events or by calling the panels.
 * A chosen slot is loaded first and the loading scene follows, after the notice if there is one.
 * Slots count from 0 in code and folders, from 1 in texts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/menus/delete_save_menu.h"
#include "game/presentation/menus/load_menu.h"
#include "game/presentation/menus/notice_menu.h"
#include "game/presentation/menus/save_slot_gui.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The dereference assumes a real calendar date; the cases below include a leap day and the ends of
// the years 1 to 9999.
engine::DateTime At(int year, int month, int day, int hour, int minute) {
  return *engine::DateTime::FromCivil(year, month, day, hour, minute, 0, 0,
                                      engine::DateTime::Kind::Local);
}

// The main menu's save panels over a save folder of their own, with a clock the test sets.
// "LoadingScene" only counts how often it is entered.
class SaveMenusTest : public ::testing::Test {
 protected:
  SaveMenusTest() {
    root = fs::temp_directory_path() /
           ("sunpatch-menus-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    engine.storage().SetRoot(root);
    // Read through the fixture, so a test moves the clock by assigning now.
    engine.clock().SetSource([this] { return now; });
    engine.ui().SetScreenSize({1280, 720});
    engine.strings().SetTable("en", {{"slot", "Slot {0}"},
                                     {"delete_save_title", "Delete the farm in slot {0}?"},
                                     {"notice_title", "About your save"},
                                     {"save_recovered_from_backup", "Slot {0}: backup loaded"},
                                     {"save_damaged_new_game", "Slot {0}: unreadable, new farm"}});
    engine.RegisterScene("MainMenu", [this](engine::Scene& scene) {
      scene.CreateObject("SaveLoadController").AddComponent<SaveLoadController>();
      engine::GameObject& canvas = UiKit::Canvas(scene, "MenuCanvas", 0);
      engine::Button* back = nullptr;
      load = &MenuPanels::BuildLoadMenu(canvas, back);
      remove = &MenuPanels::BuildDeleteMenu(canvas);
      notice = &MenuPanels::BuildNoticeMenu(canvas);
      // The panels are built apart and linked here; without the links the load menu would have no
      // dialog to ask with and no notice to show.
      load->deleteSaveMenu = remove;
      load->noticeMenu = notice;
    });
    engine.RegisterScene("LoadingScene", [this](engine::Scene&) { ++loadingScenes; });
    // The mouse is added before its events are queued, under the same id that they carry.
    engine.input().Queue(engine::InputEvent::Added(kMouse, "Mouse"));
    engine.LoadScene("MainMenu");
    Frame();
  }
  ~SaveMenusTest() override {
    SaveLoadController::instance = nullptr;
    fs::remove_all(root);
  }

  void Frame() { engine.Step(1.0f / 60); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
  SaveLoadController& Saves() { return *SaveLoadController::instance; }
  // A game saved in `slot` at the clock's time, with some money.
  void SaveGameIn(int slot, uint64_t money) {
    Saves().slotID = slot;
    Saves().Load();
    Saves().saveData->money = money;
    ASSERT_TRUE(Saves().Save());
  }
  // Enters the menu scene again, as the player does coming back from a game.
  void Reenter() {
    engine.LoadScene("MainMenu");
    Frame();
    load->OpenMenu();
    Frames(30);
  }
  std::string SlotLine(int slot) { return load->saveSlots[slot]->dateText->Text(); }
  engine::Vec2 Centre(engine::Selectable& element) {
    return element.GetRectTransform()->ScreenRect().Center();
  }
  // A mouse click as the player makes it: the events go through the next frame.
  void Click(engine::Vec2 at) {
    // The pointer move comes first, so that the press lands on the target; press and release share
    // one frame.
    engine.input().Queue(engine::InputEvent::Pointer(kMouse, at));
    engine.input().Queue(engine::InputEvent::Button(kMouse, "Left", true));
    engine.input().Queue(engine::InputEvent::Button(kMouse, "Left", false));
    Frame();
  }
  void Hover(engine::Vec2 at) {
    engine.input().Queue(engine::InputEvent::Pointer(kMouse, at));
    Frame();
  }
  static constexpr int kMouse = 7;

  fs::path root;
  // Declared before the engine, whose clock reads it: made earlier, destroyed later.
  engine::DateTime now = At(2026, 3, 14, 21, 5);
  engine::Engine engine;
  LoadMenu* load = nullptr;
  DeleteSaveMenu* remove = nullptr;
  NoticeMenu* notice = nullptr;
  int loadingScenes = 0;
};

TEST(SaveSlotDateTest, ShortDateAndTimeInTheLanguagesCulture) {
  struct Case {
    engine::DateTime at;
    const char* language;
    const char* expected;
  };
  // Midnight and half past noon cover the edges of the twelve-hour clock: 0:00 reads 12:00 AM and
  // 12:30 reads 12:30 PM. German dates are padded with zeros, English months and days are not.
  const Case cases[] = {
      {At(2026, 3, 14, 21, 5), "en", "3/14/2026 9:05 PM"},
      {At(2026, 3, 14, 21, 5), "de", "14.03.2026 21:05"},
      {At(2025, 12, 31, 0, 0), "en", "12/31/2025 12:00 AM"},
      {At(2024, 2, 29, 12, 30), "en", "2/29/2024 12:30 PM"},
      {At(1, 1, 1, 0, 0), "de", "01.01.0001 00:00"},
      {At(9999, 12, 31, 23, 59), "de", "31.12.9999 23:59"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SaveSlotGUI::FormatDate(c.at, c.language), c.expected) << c.expected;
}

TEST_F(SaveMenusTest, SlotsShowTheirLastSaveOrADash) {
  SaveGameIn(1, 250);
  Reenter();
  EXPECT_EQ(SlotLine(0), "-");
  EXPECT_EQ(SlotLine(1), "3/14/2026 9:05 PM");
  EXPECT_EQ(SlotLine(2), "-");
  EXPECT_EQ(load->saveSlots[1]->titleText->Text(), "Slot 2");
  // An empty slot cannot be deleted.
  EXPECT_FALSE(load->saveSlots[0]->deleteButton->Interactable());
  EXPECT_TRUE(load->saveSlots[1]->deleteButton->Interactable());
}

TEST_F(SaveMenusTest, TheDeleteKeyOnAHoveredSlotAsksFirstAndYesEmptiesIt) {
  SaveGameIn(2, 300);
  Reenter();
  // Nothing hovered: nothing to delete.
  load->OnDeleteShortcut();
  EXPECT_FALSE(remove->show);

  Hover(Centre(*load->saveSlots[2]->button));
  EXPECT_EQ(load->hoverSlotID, 2);
  load->OnDeleteShortcut();
  EXPECT_TRUE(remove->show);
  EXPECT_EQ(remove->title->Text(), "Delete the farm in slot 3?");
  remove->No();
  EXPECT_FALSE(remove->show);
  EXPECT_TRUE(fs::exists(root / "slot2" / "save.dat"));
  EXPECT_EQ(SlotLine(2), "3/14/2026 9:05 PM");

  // The pointer has not moved, so slot 2 is still the hovered one; the frames after this let the
  // dialog open before it is clicked.
  load->OnDeleteShortcut();
  Frames(30);
  Click(Centre(*remove->gameObject().Find("MenuPanel/YesButton")->GetComponent<engine::Button>()));
  EXPECT_FALSE(remove->show);
  EXPECT_EQ(SlotLine(2), "-");
  EXPECT_FALSE(fs::exists(root / "slot2" / "save.dat"));
  EXPECT_FALSE(Saves().savesInfo->slots[2]);
  // A stray "yes" after the dialog has closed deletes nothing more.
  SaveGameIn(2, 10);
  // The slot was just filled again, so a wrong deletion would show as a lost file.
  remove->Yes();
  EXPECT_TRUE(fs::exists(root / "slot2" / "save.dat"));
}

TEST_F(SaveMenusTest, RapidPressesOnASlotStartOneLoad) {
  SaveGameIn(0, 420);
  Reenter();
  const engine::Vec2 at = Centre(*load->saveSlots[0]->button);
  // Counted after the earlier load in this test, which may already have left a loop running, so
  // only the difference matters.
  const size_t loops = Saves().RunningRoutines();
  // Three presses within one frame: the scene switch waits for the frame's end.
  for (int i = 0; i < 3; ++i) {
    engine.input().Queue(engine::InputEvent::Pointer(kMouse, at));
    engine.input().Queue(engine::InputEvent::Button(kMouse, "Left", true));
    engine.input().Queue(engine::InputEvent::Button(kMouse, "Left", false));
  }
  Frame();
  // Every load starts an autosave loop of its own: one loop, one load.
  EXPECT_EQ(Saves().RunningRoutines(), loops + 1);
  EXPECT_EQ(Saves().saveData->money, 420u);
  Frames(3);
  EXPECT_EQ(loadingScenes, 1);
  EXPECT_EQ(engine.SceneName(), "LoadingScene");
}

TEST_F(SaveMenusTest, DeletingTheHoveredSlotThenPressingItStartsANewGame) {
  SaveGameIn(1, 777);
  // The statistic is saved with the slot, so its absence at the end shows that the deleted game
  // does not linger in memory.
  Saves().statisticsData->MiscStat("coins_collected", 12);
  ASSERT_TRUE(Saves().Save());
  Reenter();
  const engine::Vec2 at = Centre(*load->saveSlots[1]->button);
  Hover(at);
  load->OnDeleteShortcut();
  Frames(30);
  remove->Yes();
  Frames(30);
  // Still under the pointer: pressed at once.
  engine.input().Queue(engine::InputEvent::Button(kMouse, "Left", true));
  engine.input().Queue(engine::InputEvent::Button(kMouse, "Left", false));
  Frame();
  EXPECT_EQ(Saves().slotID, 1);
  EXPECT_TRUE(Saves().saveData->newSave);
  // A new game starts with 100, not the deleted game's 777.
  EXPECT_EQ(Saves().saveData->money, 100u);
  EXPECT_TRUE(Saves().saveData->plants.empty());
  EXPECT_TRUE(Saves().statisticsData->miscStats.Empty());
  Frames(2);
  EXPECT_EQ(loadingScenes, 1);
}

TEST_F(SaveMenusTest, ADamagedSaveIsToldBeforeTheGameStarts) {
  SaveGameIn(0, 120);
  now = At(2026, 3, 15, 8, 0);
  SaveGameIn(0, 150);  // the first save is now the backup
  {
    // The stream closes with this block, so the spoiled bytes are written out before the slot is
    // read.
    std::ofstream spoil(root / "slot0" / "save.dat", std::ios::binary | std::ios::trunc);
    spoil << "not a save";
  }
  Reenter();
  load->LoadGame(0);
  EXPECT_TRUE(notice->show);
  EXPECT_EQ(notice->title->Text(), "About your save");
  EXPECT_EQ(notice->body->Text(), "Slot 1: backup loaded");
  // The 120 of the backup; the spoiled file had held 150.
  EXPECT_EQ(Saves().saveData->money, 120u);
  Frames(3);
  EXPECT_EQ(loadingScenes, 0);  // waits for the player
  load->LoadGame(0);            // and no second load meanwhile
  notice->Continue();
  Frames(2);
  EXPECT_EQ(loadingScenes, 1);
}

TEST_F(SaveMenusTest, ASaveWithoutAReadableBackupStartsFreshAndSaysSo) {
  // A single save leaves no backup to fall back on, unlike the two saves in the test above.
  SaveGameIn(0, 120);
  {
    std::ofstream spoil(root / "slot0" / "save.dat", std::ios::binary | std::ios::trunc);
    spoil << "broken";
  }
  Reenter();
  load->LoadGame(0);
  EXPECT_EQ(notice->body->Text(), "Slot 1: unreadable, new farm");
  EXPECT_EQ(Saves().saveData->money, 100u);
}

TEST_F(SaveMenusTest, TheFirstStartGoesStraightIntoSlotZero) {
  SaveLoadController::instance->startNewGameFirstStart = true;
  // The load menu asks for the slot table on its first frame, as the menu scene starts.
  engine.LoadScene("MainMenu");
  // Several frames, because the menu scene has to be entered and started before it can ask for the
  // loading scene.
  Frames(3);
  EXPECT_EQ(loadingScenes, 1);
  EXPECT_EQ(Saves().slotID, 0);
  EXPECT_TRUE(Saves().saveData->newSave);
}

}  // namespace
}  // namespace game
