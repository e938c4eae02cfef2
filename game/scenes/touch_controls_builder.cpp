#include "game/scenes/touch_controls_builder.h"

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/interaction/touch_controls.h"
#include "game/presentation/menus/in_game_menu.h"
#include "game/scenes/ui_kit.h"

namespace game {

void TouchControlsBuilder::Build(engine::Scene& scene) {
  engine::GameObject* canvas = scene.Find("GameCanvas");
  if (!canvas) return;
  engine::GameObject& root = UiKit::Stretched(*canvas, "TouchControls");
  root.AddComponent<TouchControls>();
  // Beside the thumb of the left hand, clear of the tool bar and the phone.
  engine::GameObject& card = UiKit::Card(root, "ZoomCard", {0, 0.5f}, {230, 96}, {16, 40});
  UiKit::Slider(card, "ZoomSlider", "zoom", {0.5f, 0.5f}, {196, 76});
  engine::Button& pause = UiKit::Button(root, "PauseButton", "", ButtonStyle::Secondary, {0, 0.5f},
                                        {72, 72}, {16, -60});
  if (auto* area = pause.gameObject().FindChild("LabelArea")) area->SetActive(false);
  UiKit::Icon(pause.gameObject(), "Icon", "pause", {0.5f, 0.5f}, {46, 46});
  root.GetComponent<TouchControls>()->Listen(pause.onClick, [&scene] {
    if (auto* menu = scene.Find("InGameMenu")) {
      if (auto* panel = menu->GetComponent<InGameMenu>()) panel->Show(true);
    }
  });
}

}  // namespace game
