/*
 * Hangs the tool bar on "GameCanvas" and gives each tool passed in a button that asks the scene's
 * cursor controller for that tool by its type name. The ToolBar component comes first, because the
 * buttons take their size from it and register their clicks through it. The pieces of each button
 * end up in its slots, while one shared hint label serves the tips of all the tools. The builder
 * sets just the starting state of what it makes.
 */
#include "game/scenes/tool_bar_builder.h"

#include <string>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/interaction/player_input_change_event.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/hud/tool_bar.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/labels/tool_tip_label.h"
#include "game/scenes/ui_kit.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {

// Sets no string, unlike UiKit::Label with a key: code holding the returned text fills it in. The
// minimum size is capped at 12 but stays at or below fontSize, so 15 and 18 both give 12, while 10
// would give 10.
engine::Text& Caption(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at,
                      float fontSize) {
  GameObject& object = UiKit::Rect(parent, name, anchor, size, at);
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.minFontSize = std::min(fontSize, 12.0f);
  text.color = UiTheme::kInk;
  text.bold = true;
  text.align = engine::TextAlign::Center;
  return text;
}

}  // namespace

void ToolBarBuilder::Build(engine::Scene& scene, const std::vector<MyCursor*>& tools) {
  GameObject* canvas = scene.Find("GameCanvas");
  if (!canvas) return;
  GameObject& bar = UiKit::Rect(*canvas, "ToolBar", {0.5f, 1}, {10, 72}, {0, -14});
  auto& toolBar = bar.AddComponent<ToolBar>();
  GameObject& hintArea = UiKit::Rect(bar, "Hint", {0.5f, 0}, {420, 30}, {0, -34});
  auto& hintEffect = UiKit::Label(hintArea, "Label", "", UiTheme::kSmallSize, UiTheme::kInk);
  auto& hint = hintEffect.gameObject().AddComponent<ToolTipLabel>();

  for (MyCursor* tool : tools) {
    const std::string name = MyCursor::TypeName(tool->type);
    engine::Button& button = UiKit::Button(bar, "Tool" + name, "", ButtonStyle::Quiet, {0.5f, 0.5f},
                                           {toolBar.buttonSize, toolBar.buttonSize});
    GameObject& object = button.gameObject();
    if (auto* area = object.FindChild("LabelArea")) area->SetActive(false);
    // A tool without a sprite renderer uses its type name as the sprite name.
    const auto* sprite = tool->gameObject().GetComponent<engine::SpriteRenderer>();
    UiKit::Icon(object, "Icon", sprite ? sprite->Sprite() : name, {0.5f, 0.5f}, {42, 42});
    // The negative margin puts the ring 3 units outside the button, and the corner radius grows by
    // the same 3 to stay parallel to the button's corners.
    GameObject& chosen = UiKit::Stretched(object, "Chosen", -3);
    auto& ring = UiKit::Fill(chosen, UiTheme::kLeaf, UiTheme::kButtonRadius + 3);
    ring.outline = 3;
    // The ring lies over the button, so it must let presses through.
    ring.raycastTarget = false;
    chosen.SetActive(false);
    engine::Text& key = Caption(object, "Key", {1, 0}, {22, 20}, {-3, 3}, 15);
    auto& tip = object.AddComponent<ToolTip>();
    tip.toolTipLabel = &hint;
    // `name` is copied because the loop's string is gone by the time of a click. The scene is held
    // by reference and must outlive the listener. Looking the controller up on each click lets it
    // be created after the bar.
    toolBar.Listen(button.onClick, [&scene, name] {
      if (auto* controller = scene.Find("GameController")) {
        if (auto* cursors = controller->GetComponent<CursorController>()) cursors->ShowCursor(name);
      }
    });
    // Shown once the tool is unlocked (the level report of the first frame decides).
    object.SetActive(tool->unlocked);
    tool->toolButton = &object;
    toolBar.slots.push_back({tool, &object, &chosen, &key, &tip});
  }

  // A pad steps through the tools with its shoulders: named at the two ends while on a pad.
  toolBar.previousHint = &Caption(bar, "PreviousHint", {0.5f, 0.5f}, {40, 30}, {}, 18);
  toolBar.nextHint = &Caption(bar, "NextHint", {0.5f, 0.5f}, {40, 30}, {}, 18);
  auto& onDevice = bar.AddComponent<PlayerInputChangeEvent>();
  // Each returned callback keeps its own copy of `show` and a reference to the component, not to a
  // local of Build, so it still works after Build returns.
  auto showPadHints = [&toolBar](bool show) {
    return [&toolBar, show] {
      toolBar.previousHint->gameObject().SetActive(show);
      toolBar.nextHint->gameObject().SetActive(show);
    };
  };
  onDevice.changedToGamePad.push_back(showPadHints(true));
  onDevice.changedToKeyboardMouse.push_back(showPadHints(false));
  toolBar.previousHint->gameObject().SetActive(false);
  toolBar.nextHint->gameObject().SetActive(false);
}

}  // namespace game
