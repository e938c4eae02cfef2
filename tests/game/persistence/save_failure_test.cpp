/*
 * Plays the ways in which a save can fail in front of the player: the save button, leaving for the
 * main menu, and the autosave. Each test starts with a blocked slot, triggers a save, runs frames
 * so that the result reaches the menus, and reads the notice. Two tests then call Writable to
 * unblock the slot and check that the next save succeeds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/locale/locale_folder.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/menus/in_game_menu.h"
#include "game/presentation/menus/notice_menu.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

namespace fs = std::filesystem;

// The game scene over a slot whose folder cannot be written. A file stands in the folder's
// place, since permissions would not stop root, who runs these tests in CI.
class SaveFailureTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    std::string error;
    // The tests search the notice for English wording, so the texts have to be loaded.
    ASSERT_TRUE(
        engine::LocaleFolder::Load(engine.strings(), SUNPATCH_SOURCE_DIR "/data/locale", error))
        << error;
    engine.RegisterScene("MainMenu", [](engine::Scene&) {});
    // The folder moves away first, since a file cannot be created under a name that a folder
    // holds. Writing slot0/save.dat then fails with the system's "Not a directory", the reason the
    // notices must show.
    fs::rename(saveDir / "slot0", saveDir / "slot0.kept");
    std::ofstream(saveDir / "slot0") << "in the way";
  }
  void Writable() {
    // The file has to go first: a folder cannot be renamed onto an existing file.
    fs::remove(saveDir / "slot0");
    fs::rename(saveDir / "slot0.kept", saveDir / "slot0");
  }

  game::InGameMenu& Menu() { return Component<game::InGameMenu>("InGameMenu"); }
  game::NoticeMenu& Notice() { return *Menu().noticeMenu; }
  std::string NoticeText() { return Notice().body->label->Value(); }
};

TEST_F(SaveFailureTest, TheSaveButtonTellsWhyTheGameWasNotSaved) {
  Menu().Show(true);
  Menu().SaveGame();
  // Waiting ends the save itself; the frame after it lets the game act on the result.
  Saves().WaitForSaves();
  Frames(1);
  ASSERT_TRUE(Notice().show);
  EXPECT_NE(NoticeText().find("The game was not saved: "), std::string::npos) << NoticeText();
  EXPECT_NE(NoticeText().find("Not a directory"), std::string::npos) << NoticeText();
  // There is nothing to choose here, so the second button is hidden. When leaving, it is the one
  // that gives up the game.
  EXPECT_FALSE(Notice().otherButton->gameObject().ActiveSelf());
  EXPECT_FALSE(Menu().gameSavedToolTip->show);
  Notice().Continue();
  EXPECT_EQ(engine.SceneName(), "Game");
}

TEST_F(SaveFailureTest, LeavingAsksFirstAndTheGameStaysUntilThePlayerChoosesToLoseIt) {
  Menu().Show(true);
  Menu().MainMenu();
  // Two frames give a scene change time to happen, so the name below would show it.
  Frames(2);
  // The game is kept: still the same scene, with the question open.
  EXPECT_EQ(engine.SceneName(), "Game");
  ASSERT_TRUE(Notice().show);
  EXPECT_TRUE(Notice().otherButton->gameObject().ActiveSelf());
  EXPECT_NE(NoticeText().find("Leave anyway?"), std::string::npos) << NoticeText();
  EXPECT_NE(NoticeText().find("Not a directory"), std::string::npos) << NoticeText();

  // Staying, the player frees the folder; leaving now saves and goes.
  Notice().Continue();
  Frames(2);
  EXPECT_EQ(engine.SceneName(), "Game");
  Writable();
  Menu().MainMenu();
  Frames(2);
  EXPECT_EQ(engine.SceneName(), "MainMenu");
  EXPECT_TRUE(fs::exists(saveDir / "slot0" / "save.dat"));
}

TEST_F(SaveFailureTest, LeavingAnywayLosesTheGameOnlyWhenThePlayerSaysSo) {
  Menu().Show(true);
  Menu().MainMenu();
  Frames(1);
  ASSERT_TRUE(Notice().show);
  Notice().Other();
  Frames(2);
  EXPECT_EQ(engine.SceneName(), "MainMenu");
}

TEST_F(SaveFailureTest, AFailedAutosaveIsToldOnceAndTriedAgainSoon) {
  Seconds(Saves().autosaveTime + 1);
  Saves().WaitForSaves();
  Frames(1);
  EXPECT_FALSE(Saves().lastSaveOk);
  ASSERT_TRUE(Notice().show);
  Notice().Continue();
  // Failing again the same way does not interrupt the game again.
  Seconds(Saves().autosaveRetryTime + 1);
  Saves().WaitForSaves();
  Frames(1);
  EXPECT_FALSE(Notice().show);

  Writable();
  // Waiting the retry time is enough for the next attempt, which now succeeds and turns lastSaveOk
  // back to true.
  Seconds(Saves().autosaveRetryTime + 1);
  Saves().WaitForSaves();
  EXPECT_TRUE(Saves().lastSaveOk);
  EXPECT_TRUE(fs::exists(saveDir / "slot0" / "save.dat"));
}

}  // namespace
