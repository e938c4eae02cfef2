/*
 * Plays short scripted sessions of the real game without a window, saves the last frame of each as
 * a PNG and checks that every text shown fits its box and the window. `Run` builds a new engine
 * for each screen and passes the frame number to a script, which queues input at fixed frames. The
 * runs of one test share a save folder, so `SaveASlot` has to come first: the later scripts click
 * through a menu that opens only once a save exists. `Screens` holds the scripts, and the tests
 * replay them in another language or window size.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "app/windowed_run.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/content/content_loader.h"
#include "game/core/experience_component.h"
#include "game/core/game_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/persistence/save_load_controller.h"

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using engine::Vec2;

// Device ids for queued input. `Run` announces the keyboard and mouse; a script that uses touch
// has to announce that device itself.
constexpr int kKeyboard = 1;
constexpr int kMouse = 2;
constexpr int kTouch = 3;
constexpr const char* kPlayButton = "MenuCanvas/MainMenuPanel/MenuPanel/PlayButton";
constexpr const char* kFirstSlot = "MenuCanvas/LoadMenuPanel/MenuPanel/Slot0";
constexpr const char* kSecondSlot = "MenuCanvas/LoadMenuPanel/MenuPanel/Slot1";

// The screens a player sees, shot from the real scenes as the window draws them, after a short
// scripted session: the menu, its slots and options, the game with its display, the phone on
// the shop, the in-game menu.
class ScreensTest : public ::testing::Test {
 public:
  // Looks the object up afresh on each call, so a script gets its place on the frame of the click,
  // even if a panel has moved. A missing object or one without a rect gives (-1, -1), a point
  // outside the window, instead of a null access.
  static Vec2 CentreOf(engine::Engine& e, const char* path) {
    engine::GameObject* object = e.scene().Find(path);
    if (!object) return {-1, -1};
    auto* rect = object->GetComponent<engine::RectTransform>();
    return rect ? rect->ScreenRect().Center() : Vec2{-1, -1};
  }
  // The pointer moves first so that the press lands at the new place. Press and release are queued
  // together, which makes a whole click within one frame's script.
  static void Click(engine::Engine& e, Vec2 at) {
    e.input().Queue(InputEvent::Pointer(kMouse, at));
    e.input().Queue(InputEvent::Button(kMouse, "Left", true));
    e.input().Queue(InputEvent::Button(kMouse, "Left", false));
  }
  static void Key(engine::Engine& e, const char* key, bool down) {
    e.input().Queue(InputEvent::Button(kKeyboard, key, down));
  }
  // Enough experience for the next level, whose new tool comes on a card.
  static void GainALevel(engine::Engine& e) {
    // Asks for exactly the amount still missing, so it works whatever experience the save holds.
    // Both objects must exist, so call this only once the game scene is running.
    auto* experience = e.scene().Find("GameComponents")->GetComponent<game::ExperienceComponent>();
    e.scene()
        .Find("GameController")
        ->GetComponent<game::GameController>()
        ->ReceiveExperiencePoints({}, experience->GetAmountToNextLevel());
  }

 protected:
  ScreensTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    data = fs::path(SUNPATCH_SOURCE_DIR) / "data";
    // The test's name joins the process id because tests of this fixture may run side by side,
    // each with its own saves.
    saves = fs::temp_directory_path() /
            ("sunpatch-screens-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(saves);
    // The transfer picker lists these, not the player's own folders.
    setenv("XDG_DOCUMENTS_DIR", (saves / "documents").c_str(), 1);
    setenv("XDG_DESKTOP_DIR", (saves / "desktop").c_str(), 1);
    fs::create_directories(saves / "desktop");
    fs::create_directories(saves / "documents" / "sunpatch");
    using std::chrono::sys_days;
    // Fixed names and dates keep the picker's list the same in every shot, whatever day the test
    // runs.
    const std::pair<const char*, sys_days> exports[] = {
        {"sunpatch-slot0-20261224101500.sunpatch", sys_days{std::chrono::December / 24 / 2026}},
        {"sunpatch-slot2-20261223184200.sunpatch", sys_days{std::chrono::December / 23 / 2026}}};
    for (const auto& [name, day] : exports) {
      const fs::path file = saves / "documents" / "sunpatch" / name;
      std::ofstream(file) << "SUNPATCH-SLOT\n";
      // Set after the temporary stream above has closed, since writing would stamp the file with
      // the current time. The first export gets ten in the morning UTC on 24 December.
      fs::last_write_time(file,
                          std::chrono::file_clock::from_sys(
                              std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                                  day + std::chrono::hours(10))));
    }
    options.dataFolder = data.string();
    options.audio = false;
    // Loaded once per test and shared by all its runs, which only read it.
    content = game::ContentLoader::Load(data).content;
  }
  ~ScreensTest() override {
    game::SaveLoadController::instance = nullptr;
    fs::remove_all(saves);
  }

  // A fresh run of the game; `script` gets each frame's number and may queue input.
  void Run(const std::string& name, long frames,
           std::function<void(engine::Engine&, long)> script) {
    engine::Engine engine;
    std::string error;
    // A failed assertion only leaves `Run`; the calling test goes on to its next screen.
    ASSERT_TRUE(app::GameStart::RegisterScenes(engine, content, data, error)) << error;
    // Chosen before the main menu is entered, so that its texts are set in this language from the
    // start.
    engine.strings().SetLanguage(language);
    // The folder outlives this engine, which is how a slot saved in one run is there for the next.
    app::GameStart::MakeSaveController(engine, saves);
    app::LoadPlatformData(engine, options);
    engine.input().Queue(InputEvent::Added(kKeyboard, "Keyboard"));
    engine.input().Queue(InputEvent::Added(kMouse, "Mouse"));
    app::GameStart::EnterMainMenu(engine);
    options.frames = frames;
    const auto folder = fs::path(SUNPATCH_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    options.screenshot = (folder / (name + ".png")).string();
    // Holds references to this call's `script`, yet `options` lives on after it. That works
    // because each `Run` replaces the callback before starting the engine.
    options.beforeFrame = [&](engine::Engine& e, long frame) {
      script(e, frame);
      return true;
    };
    ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
    // Checked while the engine still lives, on the layout of the very frame that was shot.
    ExpectTextsFit(engine, name);
    // The controller goes with the local engine, so the static pointer must not survive into the
    // next run.
    game::SaveLoadController::instance = nullptr;
  }
  // Every text on screen as last laid out (with the real font): nothing cut, no line wider than
  // its box, and what shows of it (a scrolling list shows only its window) inside the window.
  static void ExpectTextsFit(engine::Engine& e, const std::string& screen) {
    const Vec2 size = e.ui().ScreenSize();
    const engine::Rect window{0, 0, size.x, size.y};
    // The overlap of two rects, with sizes held at zero when they are apart: spans 0..100 and
    // 150..200 start at 150 and would otherwise have width -50.
    const auto meet = [](engine::Rect a, engine::Rect b) {
      const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
      return engine::Rect{x, y, std::max(0.0f, std::min(a.Right(), b.Right()) - x),
                          std::max(0.0f, std::min(a.Bottom(), b.Bottom()) - y)};
    };
    std::function<void(engine::GameObject&, engine::Rect)> visit = [&](engine::GameObject& object,
                                                                       engine::Rect clip) {
      // An inactive object hides its children as well, so the whole branch is left out.
      if (!object.ActiveInHierarchy()) return;
      auto* rect = object.GetComponent<engine::RectTransform>();
      // `clip` is a copy, so narrowing it reaches this object and its children but not its
      // siblings. A list within a list is cut by both.
      if (rect && object.GetComponent<engine::ScrollList>()) clip = meet(clip, rect->ScreenRect());
      auto* text = object.GetComponent<engine::Text>();
      if (text && rect && !text->Value().empty() && text->FinalColor().a > 0.01f) {
        const engine::Rect box = rect->ScreenRect();
        const engine::Rect shown = meet(box, clip);
        const engine::Rect visible = meet(shown, window);
        // Texts wholly outside the window or scrolled out of their list are passed over. One that
        // shows even partly must lie inside completely.
        if (visible.width > 0 && visible.height > 0) {
          const std::string where = screen + ": " + object.Path() + " \"" + text->Value() + "\"";
          EXPECT_FALSE(text->Overflowed()) << where;
          // Here and at the window's edges one pixel of slack allows for fractional positions.
          for (const auto& line : text->Lines())
            EXPECT_LE(line.width, box.width + 1) << where;
          EXPECT_GE(shown.x, -1) << where;
          EXPECT_GE(shown.y, -1) << where;
          EXPECT_LE(shown.Right(), window.Right() + 1) << where;
          EXPECT_LE(shown.Bottom(), window.Bottom() + 1) << where;
        }
      }
      for (const auto& child : object.Children())
        visit(*child, clip);
    };
    // A start clip reaching a million pixels each way cuts nothing, so only scroll lists narrow
    // it. Starting from the window would hide texts that stick out of it.
    const engine::Rect everywhere{-1e6f, -1e6f, 2e6f, 2e6f};
    for (const auto& root : e.scene().Roots())
      visit(*root, everywhere);
  }
  // A game saved in the first slot, so that the menu opens (the very first start goes straight
  // in): two rows of carrots swept in with the shovel.
  void SaveASlot() {
    Run("setup", 400, [](engine::Engine& e, long frame) {
      // One drag along a row, a point every second frame. For from = 10 and four points the
      // pointer moves at 10, 12, 14 and 16, the button goes down at 11, once the first point is
      // reached, and comes up at 18.
      const auto sweep = [&](long from, float y, std::initializer_list<float> xs) {
        long at = from;
        for (float x : xs) {
          if (frame == at) e.input().Queue(InputEvent::Pointer(kMouse, {x, y}));
          if (frame == from + 1) e.input().Queue(InputEvent::Button(kMouse, "Left", true));
          at += 2;
        }
        if (frame == at) e.input().Queue(InputEvent::Button(kMouse, "Left", false));
      };
      // The start area's cells, in window pixels at the start view.
      sweep(10, 444, {556, 612, 668, 724});
      // Starts at 30, well after the first sweep lets go at 18; overlapping sweeps would fight
      // over the one pointer.
      sweep(30, 388, {556, 612, 668});
      // Long after the last release at frame 36, and before the run ends at 400.
      if (frame == 390) game::SaveLoadController::instance->Save();
    });
  }
  // Reads from the latest shot, as `options.screenshot` still holds the path set by the last
  // `Run`. A picture that fails to load is reported and read as black.
  std::array<int, 3> Pixel(int x, int y) {
    SDL_Surface* loaded = IMG_Load(options.screenshot.c_str());
    EXPECT_NE(loaded, nullptr);
    if (!loaded) return {0, 0, 0};
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    std::array<int, 3> rgb{p[0], p[1], p[2]};
    SDL_FreeSurface(shot);
    return rgb;
  }

  // Read at each `Run`, so a test must set it before its first one.
  std::string language = "en";
  fs::path data;
  fs::path saves;
  std::shared_ptr<const game::Content> content;
  app::WindowOptions options;
};

// The screens, each a fresh run from the main menu: its name, its length and its input.
struct Screen {
  const char* name;
  long frames;
  std::function<void(engine::Engine&, long)> script;
};

// The scripts are called after this function has returned, so they capture the local helpers by
// value.
std::vector<Screen> Screens() {
  // The pauses give each menu time to open: play at 40, the slot at 80. Scripts that build on this
  // one wait until at least frame 160 before they touch the game.
  const auto intoTheGame = [](engine::Engine& e, long frame) {
    if (frame == 40) ScreensTest::Click(e, ScreensTest::CentreOf(e, kPlayButton));
    if (frame == 80) ScreensTest::Click(e, ScreensTest::CentreOf(e, kFirstSlot));
  };
  // E or I on the first slot of the load menu.
  const auto transferKey = [](const char* key) {
    return [key](engine::Engine& e, long frame) {
      if (frame == 40) ScreensTest::Click(e, ScreensTest::CentreOf(e, kPlayButton));
      // Only points at the slot without clicking, as a click would start the game. The key follows
      // ten frames later, when the slot under the pointer is known.
      if (frame == 80)
        e.input().Queue(InputEvent::Pointer(kMouse, ScreensTest::CentreOf(e, kFirstSlot)));
      if (frame == 90) ScreensTest::Key(e, key, true);
      if (frame == 92) ScreensTest::Key(e, key, false);
    };
  };
  const auto menuKey = [](engine::Engine& e, long frame) {
    // Released two frames after the press, so that at least one frame sees the key held.
    if (frame == 170) ScreensTest::Key(e, "Escape", true);
    if (frame == 172) ScreensTest::Key(e, "Escape", false);
  };
  return {
      // Long enough for the first creatures to be well on their way across.
      {"main_menu", 1000, [](engine::Engine&, long) {}},
      {"load_menu", 90,
       [](engine::Engine& e, long frame) {
         if (frame == 40) ScreensTest::Click(e, ScreensTest::CentreOf(e, kPlayButton));
       }},
      {"export_picker", 150, transferKey("E")},
      {"import_picker", 150, transferKey("I")},
      {"options", 90,
       [](engine::Engine& e, long frame) {
         if (frame == 40)
           ScreensTest::Click(
               e, ScreensTest::CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/OptionsButton"));
       }},
      {"controls", 130,
       [](engine::Engine& e, long frame) {
         if (frame == 40)
           ScreensTest::Click(
               e, ScreensTest::CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/OptionsButton"));
         // The button sits on the options panel, which the click at 40 has to open first.
         if (frame == 80)
           ScreensTest::Click(
               e, ScreensTest::CentreOf(e, "MenuCanvas/OptionsMenuPanel/MenuPanel/ControlsButton"));
       }},
      {"accessibility", 130,
       [](engine::Engine& e, long frame) {
         if (frame == 40)
           ScreensTest::Click(
               e, ScreensTest::CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/OptionsButton"));
         if (frame == 80)
           ScreensTest::Click(e,
                              ScreensTest::CentreOf(
                                  e, "MenuCanvas/OptionsMenuPanel/MenuPanel/AccessibilityButton"));
       }},
      {"game", 200, intoTheGame},
      {"phone_shop", 260,
       [=](engine::Engine& e, long frame) {
         intoTheGame(e, frame);
         // Each tap needs the one before: the button brings up the phone, the tab its shop, and
         // the last button one part of that shop. The first gap is the longest, 30 frames.
         const char* taps[] = {"GameCanvas/PhoneButton", "GameCanvas/PhonePanel/Screen/Nav/ShopTab",
                               "GameCanvas/PhonePanel/Screen/Shop/SeedsButton"};
         if (frame == 160) ScreensTest::Click(e, ScreensTest::CentreOf(e, taps[0]));
         if (frame == 190) ScreensTest::Click(e, ScreensTest::CentreOf(e, taps[1]));
         if (frame == 200) ScreensTest::Click(e, ScreensTest::CentreOf(e, taps[2]));
       }},
      {"phone_objects", 260,
       [=](engine::Engine& e, long frame) {
         intoTheGame(e, frame);
         const char* taps[] = {"GameCanvas/PhoneButton", "GameCanvas/PhonePanel/Screen/Nav/ShopTab",
                               "GameCanvas/PhonePanel/Screen/Shop/ObjectsButton"};
         if (frame == 160) ScreensTest::Click(e, ScreensTest::CentreOf(e, taps[0]));
         if (frame == 190) ScreensTest::Click(e, ScreensTest::CentreOf(e, taps[1]));
         if (frame == 200) ScreensTest::Click(e, ScreensTest::CentreOf(e, taps[2]));
       }},
      {"touch_controls", 200,
       [=](engine::Engine& e, long frame) {
         // A touch at the menu makes the run a touch run; the game then shows its controls.
         if (frame == 10) e.input().Queue(InputEvent::Added(kTouch, "Touchscreen"));
         // The device was announced ten frames earlier, so the touch comes from one the input
         // already knows. It goes down and up in the corner, before the menu clicks begin.
         if (frame == 20) {
           e.input().Queue(InputEvent::Touch(kTouch, engine::InputEventType::TouchDown, 0, {5, 5}));
           e.input().Queue(InputEvent::Touch(kTouch, engine::InputEventType::TouchUp, 0, {5, 5}));
         }
         intoTheGame(e, frame);
       }},
      {"in_game_menu", 220,
       [=](engine::Engine& e, long frame) {
         intoTheGame(e, frame);
         menuKey(e, frame);
       }},
      {"tasks_menu", 220,
       [=](engine::Engine& e, long frame) {
         intoTheGame(e, frame);
         if (frame == 170)
           ScreensTest::Click(e, ScreensTest::CentreOf(e, "GameCanvas/TasksButton"));
       }},
      {"unlock_card", 220,
       [=](engine::Engine& e, long frame) {
         intoTheGame(e, frame);
         // Leaves 50 frames for the card to appear before the shot.
         if (frame == 170) ScreensTest::GainALevel(e);
       }},
      {"plant_upgrades", 220,
       [=](engine::Engine& e, long frame) {
         intoTheGame(e, frame);
         if (frame == 170)
           ScreensTest::Click(e, ScreensTest::CentreOf(e, "GameCanvas/PlantUpgradesButton"));
       }},
      {"stats_menu", 220,
       [=](engine::Engine& e, long frame) {
         intoTheGame(e, frame);
         if (frame == 170) ScreensTest::Key(e, "Tab", true);
         if (frame == 172) ScreensTest::Key(e, "Tab", false);
       }},
      // An empty slot starts a new farm, which the tutorial guides.
      {"tutorial", 200,
       [](engine::Engine& e, long frame) {
         if (frame == 40) ScreensTest::Click(e, ScreensTest::CentreOf(e, kPlayButton));
         if (frame == 80) ScreensTest::Click(e, ScreensTest::CentreOf(e, kSecondSlot));
       }},
      {"in_game_options", 260,
       [=](engine::Engine& e, long frame) {
         intoTheGame(e, frame);
         menuKey(e, frame);
         // Forty frames after Escape opened the in-game menu, which holds this button.
         if (frame == 210)
           ScreensTest::Click(
               e, ScreensTest::CentreOf(e, "GameCanvas/InGameMenu/MenuPanel/OptionsButton"));
       }},
      // A save that cannot be written (a file stands in the slot folder's place) asks before
      // leaving loses the game.
      {"leave_unsaved", 240,
       [=](engine::Engine& e, long frame) {
         intoTheGame(e, frame);
         menuKey(e, frame);
         const fs::path slot = game::SaveLoadController::instance->GetSaveSlotPath(0);
         if (frame == 200) {
           // The folder must be moved aside first, as a file cannot be created under a name a
           // folder still has. This happens five frames before the click that makes the game save.
           fs::rename(slot, slot.string() + ".kept");
           std::ofstream(slot) << "in the way";
         }
         if (frame == 205)
           ScreensTest::Click(
               e, ScreensTest::CentreOf(e, "GameCanvas/InGameMenu/MenuPanel/MainMenuButton"));
         // Puts the slot back just before the run of 240 frames ends, because later runs load it.
         // If the length changes, this number has to stay below it. The file goes first, since a
         // folder cannot be renamed onto a file.
         if (frame == 239) {
           fs::remove(slot);
           fs::rename(slot.string() + ".kept", slot);
         }
       }},
  };
}

TEST_F(ScreensTest, MenusAndGame) {
  SaveASlot();
  for (const Screen& screen : Screens())
    Run(screen.name, screen.frames, screen.script);
  // The play button is green on the main menu (a shot of its own: the one above is kept).
  Vec2 play;
  // The button's place is noted during the run, because the engine is gone once `Run` returns.
  Run("main_menu_start", 90, [&](engine::Engine& e, long frame) {
    if (frame == 80) play = CentreOf(e, kPlayButton);
  });
  const auto green = Pixel(static_cast<int>(play.x) - 120, static_cast<int>(play.y));
  EXPECT_GT(green[1], green[0] + 30);
}

// German runs longest: every screen again, its texts checked against their boxes.
TEST_F(ScreensTest, GermanTextsFitTheirBoxes) {
  // Set before the slot is saved, so the setup run has its texts checked in German as well.
  language = "de";
  SaveASlot();
  for (const Screen& screen : Screens())
    Run(std::string(screen.name) + "_de", screen.frames, screen.script);
}

// The interface scales to the window: a small one and a squarer one keep every text inside.
TEST_F(ScreensTest, TextsFitInASmallAndInASquarerWindow) {
  // Runs before the size is changed, because the sweeps aim at fixed window pixels that fit only
  // the default view.
  SaveASlot();
  for (auto [width, height] : {std::pair{800, 450}, std::pair{1024, 768}}) {
    options.width = width;
    options.height = height;
    // Gives names such as main_menu_800x450, so the sizes do not overwrite each other's shots or
    // those of the other tests.
    const std::string size = "_" + std::to_string(width) + "x" + std::to_string(height);
    for (const Screen& screen : Screens())
      Run(screen.name + size, screen.frames, screen.script);
  }
}

}  // namespace
