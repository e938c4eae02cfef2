/*
 * Builds the screen shown while the game scene loads. The loader is made first, then a canvas with
 * sky, hill, sprout and caption, and at the end a bar whose fill follows the loader. The link is a
 * small behaviour on the canvas that holds pointers to both and copies the progress over in its
 * late update.
 */
#include "game/scenes/loading_screen.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/loading_scene.h"
#include "game/presentation/effects/image_wobble_effect.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

// Keeps the bar's fill at the loader's progress.
class LoadingBar : public engine::Behaviour {
 public:
  LoadingScene* loader = nullptr;
  engine::Image* fill = nullptr;

 protected:
  void LateUpdate() override {
    // Below 0.05 the bar still shows a sliver: progress 0 gives 0.05, while 0.5 passes unchanged.
    // The pointers are set after the component is added, hence the check.
    if (loader && fill) fill->fillAmount = std::max(0.05f, loader->Progress());
  }
};

}  // namespace

// Hands over the builder and makes nothing yet; the objects come when the engine runs the
// callback.
void LoadingScreen::Register(engine::Engine& engine) {
  engine.RegisterScene(kName, [](engine::Scene& scene) { Build(scene); });
}

void LoadingScreen::Build(engine::Scene& scene) {
  auto& loader = scene.CreateObject("LoadingScene").AddComponent<LoadingScene>();
  engine::GameObject& canvas = UiKit::Canvas(scene, "LoadingCanvas", 0, {640, 400});
  engine::GameObject& sky = UiKit::Stretched(canvas, "Sky");
  UiKit::Fill(sky, engine::Color::Rgb(132, 196, 236)).raycastTarget = false;
  engine::GameObject& hill = UiKit::Rect(canvas, "Hill", {0.5f, 1}, {1600, 300}, {0, 150});
  UiKit::Fill(hill, engine::Color::Rgb(108, 176, 78), 150).raycastTarget = false;
  engine::Image& sprout = UiKit::Icon(canvas, "Sprout", "seedling", {0.5f, 0.42f}, {120, 120});
  auto& wobble = sprout.gameObject().AddComponent<ImageWobbleEffect>();
  wobble.wobble = true;
  wobble.distanceMultiplier = {3, 5};
  engine::GameObject& caption = UiKit::Rect(canvas, "Caption", {0.5f, 0.58f}, {400, 50});
  UiKit::Label(caption, "Label", "loading", 34, UiTheme::kWhite, engine::TextAlign::Center, true,
               true);
  engine::GameObject& bar = UiKit::Rect(canvas, "Bar", {0.5f, 0.66f}, {360, 22});
  UiKit::Fill(bar, engine::Color::Rgb(255, 255, 255, 0.5f), 11).raycastTarget = false;
  // Stretched over the bar, so the fill amount is a fraction of the bar itself.
  engine::GameObject& fill = UiKit::Stretched(bar, "Fill");
  auto& fillImage = UiKit::Fill(fill, UiTheme::kSun, 11);
  fillImage.raycastTarget = false;
  auto& progress = canvas.AddComponent<LoadingBar>();
  progress.loader = &loader;
  progress.fill = &fillImage;
}

}  // namespace game
