/*
 * Builds the two pages that open from the options, and the bottom row of buttons that leads to
 * them. Build makes both panels on the canvas, sets the row on the options card, hands the pages
 * to the options and then wires the moves between them. A move closes one menu before it opens the
 * other. The click handlers hold references to the menus, so a menu must live as long as the
 * buttons that call it.
 */
#include "game/scenes/options_pages.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "game/interaction/binding_editor.h"
#include "game/interaction/binding_names.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/accessibility_menu.h"
#include "game/presentation/menus/controls_menu.h"
#include "game/presentation/menus/options_menu.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/ui_kit.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {

// The step from one binding row to the next. Row boxes are 40 high and their buttons 38, which
// leaves the gap between rows.
constexpr float kRow = 46;
constexpr Vec2 kBottomButton{160, UiTheme::kButtonHeight};

// Null when the button has no child at that path or the child has no such component, so the path
// must match what UiKit::Button builds.
TextWobbleEffect* LabelOf(engine::Button& button) {
  GameObject* label = button.gameObject().Find("LabelArea/Label");
  return label ? label->GetComponent<TextWobbleEffect>() : nullptr;
}

ControlsMenu& BuildControls(GameObject& canvas, bool dims) {
  GameObject* card = nullptr;
  auto& menu = MenuPanels::Make<ControlsMenu>(canvas, "ControlsMenuPanel", {0.5f, 0.5f}, {600, 640},
                                              dims, card);
  MenuPanels::Title(*card, "controls_title");
  GameObject& heads = UiKit::Rect(*card, "Heads", {0.5f, 0}, {540, 28}, {0, 84});
  // The x offsets repeat those of the key and pad buttons in the rows below; move a head and its
  // buttons together.
  const std::pair<const char*, float> columns[] = {{"controls_key", 70}, {"controls_pad", 200}};
  for (const auto& [key, x] : columns) {
    GameObject& head = UiKit::Rect(heads, key, {0.5f, 0.5f}, {120, 28}, {x, 0});
    UiKit::Label(head, "Label", key, UiTheme::kSmallSize, UiTheme::kInkSoft);
  }
  engine::ScrollList& list = UiKit::ScrollView(*card, {560, 372}, {0, 116});
  const auto& actions = BindingEditor::Rebindable();
  // Height for the whole list: eight actions take 368 and fit the view of 372, a ninth makes 414
  // and needs scrolling.
  list.content->sizeDelta = {0, kRow * static_cast<float>(actions.size())};
  GameObject& content = list.content->gameObject();
  engine::Selectable* first = nullptr;
  for (size_t i = 0; i < actions.size(); ++i) {
    GameObject& row = UiKit::Rect(content, actions[i], {0.5f, 0}, {540, kRow - 6},
                                  {0, static_cast<float>(i) * kRow});
    GameObject& name = UiKit::Rect(row, "Name", {0, 0.5f}, {250, kRow - 6}, {4, 0});
    UiKit::Label(name, "Label", BindingNames::ActionKey(actions[i]), UiTheme::kSmallSize + 2,
                 UiTheme::kInk, engine::TextAlign::Left);
    engine::Button& key = UiKit::Button(row, "KeyButton", "", ButtonStyle::Quiet, {0.5f, 0.5f},
                                        {120, kRow - 8}, {70, 0});
    engine::Button& pad = UiKit::Button(row, "PadButton", "", ButtonStyle::Quiet, {0.5f, 0.5f},
                                        {120, kRow - 8}, {200, 0});
    if (!first) first = &key;
    menu.rows.push_back({actions[i], LabelOf(key), LabelOf(pad)});
    // The index is copied into the handler and stands for the entry just pushed to menu.rows, so
    // rows must start empty and keep this order.
    menu.Listen(key.onClick, [&menu, i] { menu.WaitForControl(i, "KeyboardMouse"); });
    menu.Listen(pad.onClick, [&menu, i] { menu.WaitForControl(i, "GamePad"); });
  }
  GameObject& status = UiKit::Rect(*card, "Status", {0.5f, 1}, {540, 30}, {0, -94});
  menu.status = &UiKit::Label(status, "Label", "", UiTheme::kSmallSize, UiTheme::kBerry);
  engine::Button& restore = UiKit::Button(*card, "RestoreButton", "restore_defaults",
                                          ButtonStyle::Quiet, {0.5f, 1}, {260, 58}, {-140, -22});
  menu.Listen(restore.onClick, [&menu] { menu.RestoreDefaults(); });
  // The first row's key button, or null if there are no actions.
  menu.firstSelectedObject = first;
  return menu;
}

AccessibilityMenu& BuildAccessibility(GameObject& canvas, bool dims) {
  GameObject* card = nullptr;
  auto& menu = MenuPanels::Make<AccessibilityMenu>(canvas, "AccessibilityMenuPanel", {0.5f, 0.5f},
                                                   {560, 460}, dims, card);
  MenuPanels::Title(*card, "accessibility_title");
  engine::Button& motion = UiKit::Button(*card, "ReduceMotionButton", "", ButtonStyle::Quiet,
                                         {0.5f, 0}, {460, 54}, {0, 96});
  menu.reduceMotionLabel = LabelOf(motion);
  menu.Listen(motion.onClick, [&menu] { menu.ToggleReduceMotion(); });
  menu.textSizeSlider =
      &UiKit::Slider(*card, "TextSizeSlider", "text_size", {0.5f, 0}, {460, 74}, {0, 166});
  engine::Button& pause = UiKit::Button(*card, "PauseOnFocusButton", "", ButtonStyle::Quiet,
                                        {0.5f, 0}, {460, 54}, {0, 256});
  menu.pauseLabel = LabelOf(pause);
  menu.Listen(pause.onClick, [&menu] { menu.TogglePauseOnFocusLoss(); });
  menu.firstSelectedObject = &motion;
  return menu;
}

// One of the pages: opened in place of the options, its Back returns to them.
template <class Page>
void Wire(OptionsMenu& options, engine::Button& open, Page& page, engine::GameObject& pageCard,
          float backX) {
  // Back is made here and not with the page because its click needs the options as well.
  engine::Button& back = UiKit::Button(pageCard, "BackButton", "back", ButtonStyle::Secondary,
                                       {0.5f, 1}, kBottomButton, {backX, -22});
  options.Listen(open.onClick, [&options, &page] {
    options.CloseMenu();
    page.OpenMenu();
  });
  page.Listen(back.onClick, [&options, &page] {
    page.CloseMenu();
    options.OpenMenu();
  });
}

}  // namespace

void OptionsPages::Build(GameObject& canvas, OptionsMenu& options, GameObject& card,
                         engine::Button& back, bool dims) {
  ControlsMenu& controls = BuildControls(canvas, dims);
  AccessibilityMenu& accessibility = BuildAccessibility(canvas, dims);
  engine::Button& openControls =
      UiKit::Button(card, "ControlsButton", "controls", ButtonStyle::Quiet, {0.5f, 1},
                    kBottomButton, {-170, -22});
  engine::Button& openAccessibility =
      UiKit::Button(card, "AccessibilityButton", "accessibility", ButtonStyle::Quiet, {0.5f, 1},
                    kBottomButton, {0, -22});
  // The caller made Back; here it is resized and moved to fit the row. Buttons 160 wide at -170, 0
  // and 170 leave gaps of 10.
  if (auto* rect = back.GetRectTransform()) {
    rect->sizeDelta = kBottomButton;
    rect->anchoredPosition = {170, -22};
  }
  options.pages = {&controls, &accessibility};
  // The card is found by the name MenuPanels::Make gives it and used without a null check. Back
  // goes to 140 because Restore, 260 wide at -140, ends at -10; the other page has no second
  // bottom button, so its Back is centred.
  Wire(options, openControls, controls, *controls.gameObject().FindChild("MenuPanel"), 140);
  Wire(options, openAccessibility, accessibility,
       *accessibility.gameObject().FindChild("MenuPanel"), 0);
}

}  // namespace game
