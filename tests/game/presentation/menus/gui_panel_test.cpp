/*
 * Opens, closes and reverses menu panels in a small UI scene and checks where the focus goes and
 * how the panel moves. A GUIPanel is told the input device, which decides whether opening it
 * selects its first element; closing hands the selection back or clears it. Show also sets the
 * animator's Show flag, and with it the MenuPanel child slides and the backdrop goes on or off.
 * The phone tests are separate and swap the active page by name.
 */
#include "game/presentation/menus/gui_panel.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/selectable.h"
#include "game/presentation/effects/panel_animation.h"
#include "game/presentation/shop/phone_panel.h"
#include "game/scenes/ui_kit.h"
#include "game/presentation/ui_fixture.h"

namespace game {
namespace {

using engine::Vec2;

// Two panels built as the menus build them: a root with the panel behaviour, a sliding
// "MenuPanel" child holding the buttons.
class GUIPanelTest : public testing::UiFixture {
 protected:
  // Plain pointers into the scene: the objects belong to it, and the struct must not outlive it.
  struct Built {
    GUIPanel* panel;
    engine::Button* first;
    engine::Button* second;
    engine::RectTransform* menuRect;
  };
  Built Make(const std::string& name) {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& root = UiKit::Stretched(*canvas, name);
    engine::GameObject& backdrop = UiKit::Backdrop(root);
    engine::GameObject& menu = UiKit::Card(root, "MenuPanel", {0.5f, 0.5f}, {400, 300});
    auto& first =
        UiKit::Button(menu, "First", "greeting", ButtonStyle::Primary, {0.5f, 0.3f}, {300, 58});
    auto& second =
        UiKit::Button(menu, "Second", "greeting", ButtonStyle::Quiet, {0.5f, 0.7f}, {300, 58});
    // The first position is where the card rests when shown, the second where it hides, 900 units
    // away. The backdrop is handed over so that it goes on and off with the panel.
    PanelAnimation::Add(menu, {0, 0}, {0, 900}, &backdrop);
    auto& panel = root.AddComponent<GUIPanel>();
    panel.firstSelectedObject = &first;
    return {&panel, &first, &second, menu.GetComponent<engine::RectTransform>()};
  }
};

TEST_F(GUIPanelTest, GamepadAndTouchFocusTheFirstElementTheMouseNone) {
  Built menu = Make("Menu");
  Frame();
  struct Case {
    PlayerInputDevice device;
    bool focused;
  };
  for (const Case c : {Case{PlayerInputDevice::GamePad, true}, Case{PlayerInputDevice::Touch, true},
                       Case{PlayerInputDevice::KeyboardMouse, false}}) {
    // The device is set before the panel opens, because opening is when the first element is or is
    // not selected.
    menu.panel->OnInputDeviceChange(c.device);
    menu.panel->OpenMenu();
    EXPECT_EQ(engine.ui().Selected(), c.focused ? menu.first : nullptr)
        << static_cast<int>(c.device);
    // Closed again so that the next device also starts from a closed panel.
    menu.panel->CloseMenu();
  }
}

TEST_F(GUIPanelTest, SwitchingDevicesWhileOpenMovesTheFocus) {
  Built menu = Make("Menu");
  Frame();
  menu.panel->OnInputDeviceChange(PlayerInputDevice::GamePad);
  menu.panel->Show(true);
  EXPECT_EQ(engine.ui().Selected(), menu.first);
  menu.panel->OnInputDeviceChange(PlayerInputDevice::KeyboardMouse);
  EXPECT_EQ(engine.ui().Selected(), nullptr);
  menu.panel->OnInputDeviceChange(PlayerInputDevice::GamePad);
  EXPECT_EQ(engine.ui().Selected(), menu.first);
  // A closed panel does not grab the focus on a device change.
  menu.panel->Show(false);
  // Cleared by hand, so that a selection after the device change would have to come from the
  // closed panel.
  engine.ui().SetSelected(nullptr);
  menu.panel->OnInputDeviceChange(PlayerInputDevice::Touch);
  EXPECT_EQ(engine.ui().Selected(), nullptr);
}

TEST_F(GUIPanelTest, ADialogClosingGivesTheFocusBackToTheMenuBehind) {
  Built menu = Make("Menu");
  Built dialog = Make("Dialog");
  Frame();
  for (GUIPanel* p : {menu.panel, dialog.panel})
    p->OnInputDeviceChange(PlayerInputDevice::GamePad);
  menu.panel->OpenMenu();
  // Focus is moved off the first button, so that its return to the second shows the old selection
  // was kept and the menu's first element was not simply selected again.
  engine.ui().SetSelected(menu.second);
  dialog.panel->OpenMenu();
  EXPECT_EQ(engine.ui().Selected(), dialog.first);
  dialog.panel->CloseMenu();
  EXPECT_EQ(engine.ui().Selected(), menu.second);
  // With the mouse the focus just goes.
  for (GUIPanel* p : {menu.panel, dialog.panel})
    p->OnInputDeviceChange(PlayerInputDevice::KeyboardMouse);
  // The dialog is already closed here; its button is selected by hand, and CloseMenu alone has to
  // drop the selection.
  engine.ui().SetSelected(dialog.first);
  dialog.panel->CloseMenu();
  EXPECT_EQ(engine.ui().Selected(), nullptr);
}

TEST_F(GUIPanelTest, PanelsSlideInRealTimeAndHiddenOnesCannotTakeTheFocus) {
  Built menu = Make("Menu");
  Frame();
  EXPECT_EQ(menu.menuRect->anchoredPosition, (Vec2{0, 900}));
  // Navigation finds nothing on a panel that lies off screen.
  engine.ui().SetSelected(nullptr);
  EXPECT_FALSE(engine.ui().Navigate({0, 1}));

  engine.time().timeScale = 0;  // paused: menus still move
  menu.panel->Show(true);
  EXPECT_TRUE(menu.panel->animator->GetBool("Show"));
  Frames(30);
  EXPECT_NEAR(menu.menuRect->anchoredPosition.y, 0, 0.5f);
  const engine::GameObject* backdrop = menu.panel->gameObject().FindChild("Backdrop");
  EXPECT_TRUE(backdrop->ActiveSelf());
  EXPECT_TRUE(engine.ui().Navigate({0, 1}));

  // Reversing half-way starts from where the panel is, without a jump.
  menu.panel->Show(false);
  Frames(6);
  const float midway = menu.menuRect->anchoredPosition.y;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 900);
  menu.panel->Show(true);
  Frame();
  const float moved = midway - menu.menuRect->anchoredPosition.y;
  EXPECT_GT(moved, 0);
  // Shows the turn is smooth: a restart from 900 would make `moved` negative, and a snap to the
  // open position would make it the whole of `midway`. From 400, for instance, one frame must
  // cover more than 0 and less than 200.
  EXPECT_LT(moved, midway * 0.5f);
  menu.panel->Show(false);
  Frames(30);
  EXPECT_EQ(menu.menuRect->anchoredPosition, (Vec2{0, 900}));
  EXPECT_FALSE(backdrop->ActiveSelf());
}

TEST_F(GUIPanelTest, ToggleShowFlips) {
  Built menu = Make("Menu");
  Frame();
  menu.panel->ToggleShow();
  EXPECT_TRUE(menu.panel->show);
  menu.panel->ToggleShow();
  EXPECT_FALSE(menu.panel->show);
  EXPECT_FALSE(menu.panel->animator->GetBool("Show"));
}

class PhonePanelTest : public testing::UiFixture {
 protected:
  // The four pages are assigned while the batch is still open; the first frame then shows Home and
  // not Shop.
  PhonePanelTest() {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& root = UiKit::Rect(*canvas, "PhonePanel", {1, 1}, {320, 560});
    phone = &root.AddComponent<PhonePanel>();
    phone->homePanel = &UiKit::Stretched(root, "Home");
    phone->shopPanel = &UiKit::Stretched(root, "Shop");
    phone->inventoryPanel = &UiKit::Stretched(root, "Inventory");
    phone->settingsPanel = &UiKit::Stretched(root, "Settings");
  }
  PhonePanel* phone = nullptr;
};

TEST_F(PhonePanelTest, PagesChangeByNameInAnyCaseAndUnknownNamesAreLogged) {
  Frame();
  EXPECT_TRUE(phone->homePanel->ActiveSelf());
  EXPECT_FALSE(phone->shopPanel->ActiveSelf());
  phone->ChangeState("settings");
  EXPECT_EQ(phone->currentState, PhonePanel::PhoneState::Settings);
  EXPECT_TRUE(phone->settingsPanel->ActiveSelf());
  EXPECT_FALSE(phone->homePanel->ActiveSelf());
  phone->ChangeState("Shop");
  EXPECT_TRUE(phone->shopPanel->ActiveSelf());
  EXPECT_FALSE(phone->settingsPanel->ActiveSelf());
  // An unknown name is logged and otherwise ignored: the state and the active page stay at Shop.
  // The check matches the message exactly as it is spelled.
  phone->ChangeState("garden");
  EXPECT_TRUE(engine.log().Contains("Unknow state: garden"));
  EXPECT_EQ(phone->currentState, PhonePanel::PhoneState::Shop);
  EXPECT_TRUE(phone->shopPanel->ActiveSelf());
}

}  // namespace
}  // namespace game
