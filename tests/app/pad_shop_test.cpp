#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/support/session_driver.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/presentation/panels/unlocks_panel.h"
#include "game/presentation/shop/phone_panel.h"
#include "game/presentation/shop/seed_button.h"
#include "game/presentation/shop/seeds_panel.h"

namespace {

namespace fs = std::filesystem;
using app::SessionDriver;
using engine::InputEvent;

// In play a gamepad alone steers a pointer of its own with the right stick and presses with
// South: that is how it reaches the phone, the shop and a seed.
class PadShopTest : public ::testing::Test {
 protected:
  PadShopTest()
      : driver(
            fs::temp_directory_path() / ("sunpatch-pad-shop-" + std::to_string(::getpid())),
            *engine::DateTime::FromCivil(2026, 6, 1, 9, 0, 0, 0, engine::DateTime::Kind::Local)) {}

  // Steers the pad's pointer onto the element's centre and lets go of the stick.
  ::testing::AssertionResult PointAt(engine::GameObject* element, const std::string& what) {
    if (!element) return ::testing::AssertionFailure() << what << " is not in the scene";
    auto& input = driver.engine().input();
    for (int frame = 0; frame < 600; ++frame) {
      const auto* rect = element->GetComponent<engine::RectTransform>();
      const engine::Vec2 target = rect->ScreenRect().Center();
      const engine::Vec2 at = input.virtualMouse().Position();
      const engine::Vec2 gap{target.x - at.x, target.y - at.y};
      if (std::abs(gap.x) < 6 && std::abs(gap.y) < 6) {
        input.Queue(InputEvent::Axis(SessionDriver::kPad, "RightStickX", 0));
        input.Queue(InputEvent::Axis(SessionDriver::kPad, "RightStickY", 0));
        driver.Frames(2);
        return ::testing::AssertionSuccess();
      }
      // Full tilt far away, gently near (but past the stick's dead zone); its up is positive.
      const auto tilt = [](float distance) {
        if (std::abs(distance) < 3) return 0.0f;
        return std::copysign(std::clamp(std::abs(distance) / 150, 0.3f, 1.0f), distance);
      };
      input.Queue(InputEvent::Axis(SessionDriver::kPad, "RightStickX", tilt(gap.x)));
      input.Queue(InputEvent::Axis(SessionDriver::kPad, "RightStickY", -tilt(gap.y)));
      driver.Frames();
    }
    return ::testing::AssertionFailure() << "the pad's pointer never reached " << what;
  }
  ::testing::AssertionResult PressOn(const std::string& path) {
    if (auto reached = PointAt(driver.Find(path), path); !reached) return reached;
    driver.PadSubmit();
    driver.Frames(SessionDriver::kSettleFrames);
    return ::testing::AssertionSuccess();
  }

  SessionDriver driver;
};

TEST_F(PadShopTest, APadAloneOpensTheShopAndChoosesAnotherSeed) {
  driver.Start();
  ASSERT_TRUE(driver.RunUntilScene("Game", 30));
  driver.Frames(2);
  // Level 1 opens the strawberries.
  driver.Component<game::GameController>("GameController")->ReceiveExperiencePoints({}, 10);
  driver.PadWake();
  driver.Frames(SessionDriver::kSettleFrames);
  // The level's new tool comes on a card that takes the pad's focus; South closes it.
  auto* card = driver.Component<game::UnlocksPanel>("GameCanvas/UnlocksPanel");
  ASSERT_TRUE(card->show);
  driver.PadSubmit();
  driver.Frames(SessionDriver::kSettleFrames);
  EXPECT_FALSE(card->show);

  ASSERT_TRUE(PressOn("GameCanvas/PhoneButton"));
  EXPECT_TRUE(driver.Component<game::PhonePanel>("GameCanvas/PhonePanel")->showPhone);
  ASSERT_TRUE(PressOn("GameCanvas/PhonePanel/Screen/Nav/ShopTab"));
  ASSERT_TRUE(PressOn("GameCanvas/PhonePanel/Screen/Shop/SeedsButton"));
  auto* seeds = driver.Component<game::SeedsPanel>("GameCanvas/SeedsPanel");
  ASSERT_TRUE(seeds && seeds->show);
  game::SeedButton* strawberry = nullptr;
  for (game::SeedButton* row : seeds->seedButtons) {
    if (row->plantID == "strawberry") strawberry = row;
  }
  ASSERT_NE(strawberry, nullptr);
  ASSERT_TRUE(PointAt(&strawberry->gameObject(), "the strawberry row"));
  driver.PadSubmit();
  driver.Frames(2);
  EXPECT_EQ(driver.State()["nextPlant"], "strawberry");
  EXPECT_FALSE(seeds->show);
}

}  // namespace
