#include "game/progression/tutorial_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/interaction/binding_editor.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/interact_component.h"
#include "game/interaction/my_cursor.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/panels/unlocks_panel.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using engine::InputEvent;
using game::TutorialInstructions;
using game::TutorialTasks;

constexpr int kPad = 3;

// A new game guided from its first step to its last, by keys, pointer and pad, as a player
// plays it. The test scene has no string tables, so the guide's texts read as their keys.
class TutorialTest : public testing_support::GameSceneFixture {
 protected:
  game::TutorialController& Tutorial() { return Controller<game::TutorialController>(); }
  game::CursorController& Cursors() { return Controller<game::CursorController>(); }
  TutorialTasks Step() { return Tutorial().CurrentTask(); }
  std::string Description() { return Tutorial().descriptionLabel->label->Value(); }
  engine::GameObject& Guide() { return *engine.scene().Find("GameCanvas/Tutorial"); }
  void Hold(int device, const std::string& control, float value, long frames) {
    engine.input().Queue(InputEvent::Axis(device, control, value));
    Frames(frames);
    engine.input().Queue(InputEvent::Axis(device, control, 0));
    Frames(2);
  }
  // Rests the tool in hand on the first plant for two seconds: two hovers at least, whatever
  // the phase of its hover timer. The pointer follows the plant while the view still glides
  // from the steps before.
  void Tend(const std::string& tool) {
    Cursors().ShowCursor(tool);
    const engine::Vec3 plant =
        Controller<game::PlantsController>().activePlants.front()->Position();
    for (int frame = 0; frame < 125; ++frame) {
      MoveTo(plant);
      Frames(1);
    }
    MoveTo({0, -3, 0});
    Frames(2);
  }
  // A crow stand-in: something under "Enemies" that the pointer can rest on.
  void ChaseAnEnemyAt(engine::Vec3 at) {
    engine::GameObject& crow = engine.scene().Find("Enemies")->CreateChild("crow");
    crow.SetPosition(at);
    crow.AddComponent<engine::CircleCollider2D>(0.3f);
    crow.AddComponent<game::InteractComponent>();
    Cursors().ShowCursor("Sun");
    for (int frame = 0; frame < 3; ++frame) {
      MoveTo(at);
      Frames(1);
    }
  }
};

TEST_F(TutorialTest, ANewGameIsGuidedToTheEndInKeyboardWording) {
  EXPECT_EQ(Step(), TutorialTasks::Move);
  EXPECT_EQ(Description(), "tutorial_description_move_keyboard");
  EXPECT_EQ(Tutorial().titleLabel->label->Value(), "tutorial_title_move");
  // A full key press on one axis, one frame at a time.
  engine.input().Queue(InputEvent::Button(kKeyboard, "D", true));
  Frames(45);
  EXPECT_EQ(Step(), TutorialTasks::Move);
  Frames(10);
  engine.input().Queue(InputEvent::Button(kKeyboard, "D", false));
  Frames(1);
  EXPECT_EQ(Step(), TutorialTasks::Zoom);
  EXPECT_EQ(Description(), "tutorial_description_zoom_keyboard");

  // Zooming in alone keeps the step open; out as well ends it.
  Hold(kKeyboard, "E", 1, 15);
  EXPECT_EQ(Step(), TutorialTasks::Zoom);
  Hold(kKeyboard, "Q", 1, 8);
  EXPECT_EQ(Step(), TutorialTasks::SwitchTool);

  Key("X");
  Key("X");
  EXPECT_EQ(Step(), TutorialTasks::Plant);
  EXPECT_EQ(Description(), "tutorial_description_plant_keyboard");
  EXPECT_EQ(Tutorial().currentInstruction, TutorialInstructions::Plant);

  Cursors().ShowCursor("Shovel");
  Click(CellCentre(10, 10));
  Frames(2);
  EXPECT_EQ(Step(), TutorialTasks::GrowPlants);
  EXPECT_EQ(Tutorial().currentInstruction, TutorialInstructions::Watering);
  auto* bubble = engine.scene().Find("TutorialInstructions");
  EXPECT_NEAR(bubble->Position().x, CellCentre(10, 10).x, 0.01f) << "the bubble goes to the plant";

  Tend("Sun");
  EXPECT_EQ(Step(), TutorialTasks::Protect);
  EXPECT_EQ(Tutorial().currentInstruction, TutorialInstructions::Watering)
      << "the sun before the water moves no hint";
  ChaseAnEnemyAt({2, 2, 0});
  EXPECT_EQ(Step(), TutorialTasks::UnlockLand);

  auto& grid = Controller<game::GridController>();
  Component<game::MoneyComponent>("GameComponents").AddMoney(int32_t{2000});
  Cursors().ShowCursor("Shovel");
  // The tile beside the start area, once the view has come to rest: the first click shows its
  // price, the second buys it.
  const engine::Vec3 locked = CellCentre(8, 10);
  ASSERT_FALSE(grid.GridIsSand(locked));
  Seconds(1);
  Click(locked);
  Frames(2);
  EXPECT_EQ(Step(), TutorialTasks::UnlockLand);
  Click(locked);
  Frames(2);
  ASSERT_TRUE(grid.GridIsSand(locked));
  EXPECT_TRUE(Tutorial().finished);
  EXPECT_EQ(Step(), TutorialTasks::Done);
  EXPECT_FALSE(engine.scene().Find("GameCanvas/Tutorial/TutorialPanel/Panel")->ActiveSelf());
  EXPECT_TRUE(Guide().ActiveSelf()) << "the hints are still under way";

  // The cloud comes with level 1; its card is closed as the player would.
  Controller<game::GameController>().ReceiveExperiencePoints({}, 10);
  Seconds(0.5f);
  ASSERT_TRUE(ClickButton("GameCanvas/UnlocksPanel/MenuPanel/CloseButton"));
  Seconds(0.5f);
  ASSERT_FALSE(Component<game::UnlocksPanel>("UnlocksPanel").show);
  Tend("Cloud");
  EXPECT_EQ(Tutorial().currentInstruction, TutorialInstructions::Sun);
  Tend("Sun");
  EXPECT_EQ(Tutorial().currentInstruction, TutorialInstructions::Tasks);
  EXPECT_FALSE(bubble->ActiveSelf());
  auto* hand = engine.scene().Find("TutorialInstructionsPointer");
  EXPECT_EQ(hand->GetComponent<engine::RectTransform>()->anchorMin,
            Tutorial().instructionHandPosition[3]);

  ASSERT_TRUE(ClickButton("GameCanvas/TasksButton"));
  EXPECT_EQ(Tutorial().currentInstruction, TutorialInstructions::Done);
  EXPECT_FALSE(Guide().ActiveSelf()) << "both guides are over";
}

// The guide names the controls as they are bound: a key rebound in the options is the one the
// card asks for, at once.
TEST_F(TutorialTest, TheSwitchToolStepNamesTheBoundKey) {
  engine.strings().SetTable("en", {{"tutorial_description_switchtool_keyboard",
                                    "Pick tools with the number keys, or {0} for the next one."}});
  engine.strings().SetLanguage("en");
  engine.input().Queue(InputEvent::Button(kKeyboard, "D", true));
  Frames(60);
  engine.input().Queue(InputEvent::Button(kKeyboard, "D", false));
  Frames(1);
  Hold(kKeyboard, "E", 1, 15);
  Hold(kKeyboard, "Q", 1, 8);
  ASSERT_EQ(Step(), TutorialTasks::SwitchTool);
  EXPECT_EQ(Description(), "Pick tools with the number keys, or X for the next one.");
  game::BindingEditor::Rebind(engine.input().actions(), "NextTool", "KeyboardMouse", "Keyboard/C");
  Frames(1);
  EXPECT_EQ(Description(), "Pick tools with the number keys, or C for the next one.");
  Key("C");
  Key("C");
  EXPECT_EQ(Step(), TutorialTasks::Plant);
}

TEST_F(TutorialTest, APadTakenUpMidStepSwitchesTheWordingAndDrivesTheSteps) {
  EXPECT_EQ(Description(), "tutorial_description_move_keyboard");
  engine.input().Queue(InputEvent::Added(kPad, "Gamepad", "test pad"));
  Hold(kPad, "LeftStickX", 1, 20);
  EXPECT_EQ(Step(), TutorialTasks::Move);
  EXPECT_EQ(Description(), "tutorial_description_move_gamepad");
  Hold(kPad, "LeftStickX", 1, 40);
  EXPECT_EQ(Step(), TutorialTasks::Zoom);
  EXPECT_EQ(Description(), "tutorial_description_zoom_gamepad");
  Hold(kPad, "RightTrigger", 1, 8);
  Hold(kPad, "LeftTrigger", 1, 8);
  EXPECT_EQ(Step(), TutorialTasks::SwitchTool);
  EXPECT_EQ(Description(), "tutorial_description_switchtool_gamepad");
  Hold(kPad, "RightShoulder", 1, 1);
  Hold(kPad, "RightShoulder", 1, 1);
  EXPECT_EQ(Step(), TutorialTasks::Plant);
  EXPECT_EQ(Description(), "tutorial_description_plant_gamepad");
}

TEST_F(TutorialTest, StepsAlreadyDoneAreSkipped) {
  Cursors().ShowCursor("Shovel");
  Click(CellCentre(10, 10));
  Key("X");
  Key("X");
  Frames(2);
  Tutorial().Zoom(0);
  // Past Move and Zoom: the tool changes and the planting were done before their steps.
  engine.input().Queue(InputEvent::Button(kKeyboard, "D", true));
  Frames(55);
  engine.input().Queue(InputEvent::Button(kKeyboard, "D", false));
  Tutorial().Zoom(1);
  Tutorial().Zoom(-1);
  EXPECT_EQ(Step(), TutorialTasks::GrowPlants);
}

TEST_F(TutorialTest, ALoadedGameShowsNeitherGuide) {
  ASSERT_TRUE(Saves().Save());
  ReloadScene();
  EXPECT_TRUE(Tutorial().finished);
  EXPECT_EQ(Step(), TutorialTasks::Done);
  EXPECT_FALSE(Guide().ActiveSelf());
  EXPECT_FALSE(engine.scene().Find("TutorialInstructions")->ActiveSelf());
  // Nothing brings them back.
  Cursors().ShowCursor("Shovel");
  Click(CellCentre(10, 10));
  Frames(2);
  EXPECT_FALSE(Guide().ActiveSelf());
}

}  // namespace
