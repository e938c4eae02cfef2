// The way through the menus, from the main menu into a saved game and back, taken with one kind
// of device alone: the mouse (and its keyboard), a gamepad moving the focus, or a finger.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/support/session_driver.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/enums.h"
#include "game/interaction/input_device_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/menus/delete_save_menu.h"
#include "game/presentation/menus/in_game_menu.h"
#include "game/presentation/menus/load_menu.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using game::PlayerInputDevice;

constexpr const char* kPlay = "MenuCanvas/MainMenuPanel/MenuPanel/PlayButton";
constexpr const char* kLoadMenu = "MenuCanvas/LoadMenuPanel";
constexpr const char* kFirstSlot = "MenuCanvas/LoadMenuPanel/MenuPanel/Slot0";
constexpr const char* kFirstSlotDate = "MenuCanvas/LoadMenuPanel/MenuPanel/Slot0/SlotDate/Label";
constexpr const char* kFirstSlotDelete = "MenuCanvas/LoadMenuPanel/MenuPanel/Delete0";
constexpr const char* kDeleteMenu = "MenuCanvas/DeleteSaveMenuPanel";
constexpr const char* kDeleteNo = "MenuCanvas/DeleteSaveMenuPanel/MenuPanel/NoButton";
constexpr const char* kDeleteYes = "MenuCanvas/DeleteSaveMenuPanel/MenuPanel/YesButton";
constexpr const char* kInGameMenu = "GameCanvas/InGameMenu";
constexpr const char* kContinue = "GameCanvas/InGameMenu/MenuPanel/ContinueButton";
constexpr const char* kSave = "GameCanvas/InGameMenu/MenuPanel/SaveButton";
constexpr const char* kSavedNotice = "GameCanvas/InGameMenu/MenuPanel/GameSavedLabel";
constexpr const char* kLeave = "GameCanvas/InGameMenu/MenuPanel/MainMenuButton";

engine::DateTime At(int hour, int minute) {
  return *engine::DateTime::FromCivil(2026, 3, 14, hour, minute, 0, 0,
                                      engine::DateTime::Kind::Local);
}

struct Device {
  const char* name;
  PlayerInputDevice kind;
  SessionDriver::Steer steer = SessionDriver::Steer::DPad;
  friend void PrintTo(const Device& device, std::ostream* out) { *out << device.name; }
};

class MenuDevicesTest : public ::testing::TestWithParam<Device> {
 protected:
  MenuDevicesTest()
      : driver(fs::temp_directory_path() /
                   ("sunpatch-menu-devices-" + std::to_string(::getpid()) + "-" + GetParam().name),
               At(9, 0)) {}

  PlayerInputDevice Kind() const { return GetParam().kind; }
  PlayerInputDevice Reported() {
    auto* controller = driver.Component<game::InputDeviceController>("GameController");
    return controller ? controller->inputDevice : PlayerInputDevice::KeyboardMouse;
  }

  // A game in the first slot, so that the program opens at the main menu; made without any
  // device, as the program's first start makes it.
  void StartWithASavedSlot() {
    driver.Start();
    ASSERT_TRUE(driver.RunUntilScene("Game", 30));
    driver.Frames(2);
    ASSERT_TRUE(game::SaveLoadController::instance->Save());
    driver.engine().LoadScene("MainMenu");
    ASSERT_TRUE(driver.RunUntilScene("MainMenu", 5));
    driver.Frames();
  }

  // A panel opened for a pad or a finger has its first element focused; with the mouse nothing
  // is.
  ::testing::AssertionResult FocusedAsTheDeviceWants(const char* first) {
    if (Kind() == PlayerInputDevice::KeyboardMouse) {
      if (!driver.Focused()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure()
             << "the mouse has the focus on \"" << driver.Focused()->gameObject().Name() << "\"";
    }
    if (driver.IsFocused(first)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the focus is on \""
           << (driver.Focused() ? driver.Focused()->gameObject().Name() : std::string("nothing"))
           << "\", not \"" << first << "\"";
  }

  // A button pressed the way the device presses it: clicked, focused and submitted, tapped.
  ::testing::AssertionResult Press(const char* path) {
    switch (Kind()) {
      case PlayerInputDevice::KeyboardMouse:
        return driver.ClickOn(path);
      case PlayerInputDevice::GamePad: {
        auto focused = driver.PadFocus(path, GetParam().steer);
        if (focused) driver.PadSubmit();
        return focused;
      }
      case PlayerInputDevice::Touch:
        return driver.Tap(path);
    }
    return ::testing::AssertionFailure() << "no such device";
  }

  // Escape on the keyboard, Start on the pad; a finger goes through the phone's settings page.
  ::testing::AssertionResult OpenInGameMenu() {
    switch (Kind()) {
      case PlayerInputDevice::KeyboardMouse:
        driver.Key("Escape");
        break;
      case PlayerInputDevice::GamePad:
        driver.PadPress("Start");
        break;
      case PlayerInputDevice::Touch:
        for (const char* step :
             {"GameCanvas/PhoneButton", "GameCanvas/PhonePanel/Screen/Nav/SettingsTab",
              "GameCanvas/PhonePanel/Screen/Settings/MenuButton"}) {
          if (auto tapped = driver.Tap(step); !tapped) return tapped;
        }
        break;
    }
    return driver.Shown<game::InGameMenu>(kInGameMenu)
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << "the in-game menu did not open";
  }

  // The mouse and the finger press the slot's delete button; the pad has its shortcut for the
  // focused slot.
  ::testing::AssertionResult AskToDeleteFirstSlot() {
    if (Kind() != PlayerInputDevice::GamePad) return Press(kFirstSlotDelete);
    auto focused = driver.PadFocus(kFirstSlot, GetParam().steer);
    if (focused) driver.PadPress("West");
    return focused;
  }

  SessionDriver driver;
};

TEST_P(MenuDevicesTest, IntoTheSavedGameAndBackSavingOnTheWay) {
  StartWithASavedSlot();
  if (Kind() == PlayerInputDevice::GamePad) {
    // Picking up the pad puts the focus on the menu's first button.
    driver.PadWake();
    EXPECT_TRUE(driver.IsFocused(kPlay));
  }

  ASSERT_TRUE(Press(kPlay));
  ASSERT_TRUE(driver.RunUntil(
      "the load menu", [&] { return driver.Shown<game::LoadMenu>(kLoadMenu); }, 5));
  EXPECT_EQ(Reported(), Kind());
  EXPECT_TRUE(FocusedAsTheDeviceWants(kFirstSlot));
  EXPECT_EQ(driver.TextOf(kFirstSlotDate), "3/14/2026 9:00 AM");

  ASSERT_TRUE(Press(kFirstSlot));
  ASSERT_TRUE(driver.RunUntilScene("Game"));
  driver.Frames(30);
  const auto money = driver.State()["money"];

  ASSERT_TRUE(OpenInGameMenu());
  EXPECT_EQ(driver.engine().time().timeScale, 0) << "the game waits behind its menu";
  EXPECT_TRUE(FocusedAsTheDeviceWants(kContinue));
  driver.SetClock(At(10, 30));
  ASSERT_TRUE(Press(kSave));
  // The save is written on a worker, a moment of real time that the stepped frames do not take.
  game::SaveLoadController::instance->WaitForSaves();
  auto* notice = driver.Component<engine::Text>(kSavedNotice);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(driver.RunUntil(
      "the saved notice", [&] { return notice->color.a > 0.9f; }, 60));
  EXPECT_EQ(driver.State()["money"], money) << "the presses reached nothing behind the menu";

  ASSERT_TRUE(Press(kLeave));
  ASSERT_TRUE(driver.RunUntilScene("MainMenu"));
  driver.Frames();
  // The pad's button came up in the menu's first frame: the focus is ready without another
  // touch of the pad.
  if (Kind() == PlayerInputDevice::GamePad) {
    EXPECT_TRUE(driver.IsFocused(kPlay));
  }
  ASSERT_TRUE(Press(kPlay));
  ASSERT_TRUE(driver.RunUntil(
      "the load menu", [&] { return driver.Shown<game::LoadMenu>(kLoadMenu); }, 5));
  EXPECT_EQ(driver.TextOf(kFirstSlotDate), "3/14/2026 10:30 AM");

  // Deleting asks first; the pad lands on the safe answer.
  ASSERT_TRUE(AskToDeleteFirstSlot());
  ASSERT_TRUE(driver.Shown<game::DeleteSaveMenu>(kDeleteMenu));
  EXPECT_TRUE(FocusedAsTheDeviceWants(kDeleteNo));
  ASSERT_TRUE(Press(kDeleteYes));
  EXPECT_FALSE(driver.Shown<game::DeleteSaveMenu>(kDeleteMenu));
  EXPECT_EQ(driver.TextOf(kFirstSlotDate), "-");
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuDevicesTest,
                         ::testing::Values(Device{"Mouse", PlayerInputDevice::KeyboardMouse},
                                           Device{"GamepadDPad", PlayerInputDevice::GamePad},
                                           Device{"GamepadStick", PlayerInputDevice::GamePad,
                                                  SessionDriver::Steer::Stick},
                                           Device{"Touch", PlayerInputDevice::Touch}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player who puts one device down for another between the game and the menu.
class MenuDeviceSwitchTest : public ::testing::Test {
 protected:
  MenuDeviceSwitchTest()
      : driver(fs::temp_directory_path() /
                   ("sunpatch-menu-switch-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name()),
               At(9, 0)) {}

  // The first start's new game, played with the pad and the mouse in turn and left for the main
  // menu by pad or by keys and mouse.
  void LeaveTheFirstGame(bool byPad) {
    driver.Start();
    ASSERT_TRUE(driver.RunUntilScene("Game", 30));
    driver.Frames(2);
    driver.PadWake();
    driver.PointAtWorld({3, 3});
    driver.Frames();
    if (byPad) {
      driver.PadPress("Start");
      ASSERT_TRUE(driver.PadFocus(kLeave));
      driver.PadSubmit();
    } else {
      driver.Key("Escape");
      ASSERT_TRUE(driver.ClickOn(kLeave));
    }
    ASSERT_TRUE(driver.RunUntilScene("MainMenu"));
    driver.Frames();
  }

  SessionDriver driver;
};

TEST_F(MenuDeviceSwitchTest, AfterAGameByPadTheKeysStillWorkTheMenu) {
  LeaveTheFirstGame(true);
  ASSERT_TRUE(driver.ClickOn(kPlay));
  ASSERT_TRUE(driver.HoverOver(kFirstSlot));
  driver.Key("X");
  ASSERT_TRUE(driver.Shown<game::DeleteSaveMenu>(kDeleteMenu));
  driver.Key("Escape");
  EXPECT_FALSE(driver.Shown<game::DeleteSaveMenu>(kDeleteMenu));
  EXPECT_TRUE(driver.Shown<game::LoadMenu>(kLoadMenu)) << "Escape closes the dialog only";
  EXPECT_NE(driver.TextOf(kFirstSlotDate), "-");
}

TEST_F(MenuDeviceSwitchTest, AfterAGameByKeysThePadStillWorksTheMenu) {
  LeaveTheFirstGame(false);
  driver.PadWake();
  EXPECT_TRUE(driver.IsFocused(kPlay));
  driver.PadSubmit();
  EXPECT_TRUE(driver.Shown<game::LoadMenu>(kLoadMenu));
  EXPECT_TRUE(driver.IsFocused(kFirstSlot));
}

}  // namespace
}  // namespace app
