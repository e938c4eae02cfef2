/*
 * Lays out the touch controls under one root on "GameCanvas": a zoom slider, a pause button and a
 * pad of four arrows. The arrows go to the TouchPan component as pairs of button and direction,
 * while the pause click looks up the menu in the scene and shows it. Without the canvas nothing is
 * built.
 */
#include "game/scenes/touch_controls_builder.h"

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/interaction/touch_controls.h"
#include "game/interaction/touch_pan.h"
#include "game/presentation/menus/in_game_menu.h"
#include "game/scenes/ui_kit.h"

namespace game {

using engine::GameObject;

void TouchControlsBuilder::Build(engine::Scene& scene) {
  engine::GameObject* canvas = scene.Find("GameCanvas");
  if (!canvas) return;
  engine::GameObject& root = UiKit::Stretched(*canvas, "TouchControls");
  root.AddComponent<TouchControls>();
  // Beside the thumb of the left hand, clear of the tool bar and the phone.
  engine::GameObject& card = UiKit::Card(root, "ZoomCard", {0, 0.5f}, {230, 96}, {16, 40});
  // The control itself is named "ZoomSlider", inside a "ZoomSliderRow". Its 196 by 76 in the 230
  // by 96 card leaves 17 units at the sides and 10 above and below.
  UiKit::Slider(card, "ZoomSlider", "zoom", {0.5f, 0.5f}, {196, 76});
  engine::Button& pause = UiKit::Button(root, "PauseButton", "", ButtonStyle::Secondary, {0, 0.5f},
                                        {72, 72}, {16, -60});
  if (auto* area = pause.gameObject().FindChild("LabelArea")) area->SetActive(false);
  UiKit::Icon(pause.gameObject(), "Icon", "pause", {0.5f, 0.5f}, {46, 46});
  // Held to pan, above the fertiliser count.
  GameObject& pad = UiKit::Rect(root, "PanPad", {0, 1}, {168, 168}, {16, -92});
  auto& pan = pad.AddComponent<TouchPan>();
  // Positions count down from the pad's top left corner, but directions count up: "PanUp" sits at
  // y 0 and points to +1. Buttons of 54 at steps of 56 leave gaps of 2 and end at 166, within the
  // pad's 168. `label` is the icon's sprite name.
  const struct {
    const char* name;
    engine::Vec2 at;
    engine::Vec2 direction;
    const char* label;
  } arrows[] = {{"PanUp", {56, 0}, {0, 1}, "arrow_up"},
                {"PanLeft", {0, 56}, {-1, 0}, "arrow_left"},
                {"PanRight", {112, 56}, {1, 0}, "arrow_right"},
                {"PanDown", {56, 112}, {0, -1}, "arrow_down"}};
  for (const auto& arrow : arrows) {
    engine::Button& button =
        UiKit::Button(pad, arrow.name, "", ButtonStyle::Secondary, {0, 0}, {54, 54}, arrow.at);
    if (auto* area = button.gameObject().FindChild("LabelArea")) area->SetActive(false);
    UiKit::Icon(button.gameObject(), "Icon", arrow.label, {0.5f, 0.5f}, {34, 34});
    // No click listener is added to the arrows.
    pan.arrows.push_back({&button, arrow.direction});
  }
  root.GetComponent<TouchControls>()->Listen(pause.onClick, [&scene] {
    if (auto* menu = scene.Find("InGameMenu")) {
      if (auto* panel = menu->GetComponent<InGameMenu>()) panel->Show(true);
    }
  });
}

}  // namespace game
