/*
 * Turns a panel into a two-state animator driven by "Show". Add puts the panel at its hidden
 * place, then registers one motion for each state; both motions read and write the same Slide. The
 * panel's position follows an easing curve, while the backdrop's opacity follows plain clamped
 * time.
 */
#include "game/presentation/effects/panel_animation.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/easing.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

struct Slide {
  engine::RectTransform* rect = nullptr;
  engine::GameObject* backdrop = nullptr;
  engine::Image* backdropImage = nullptr;
  engine::Vec2 shown;
  engine::Vec2 hidden;
  engine::Vec2 from;
  float fromFade = 0;
  float fade = 0;  // backdrop opacity, 0 hidden to 1 shown

  // The fade is stored even without a backdrop. At 0.001 or below the backdrop is deactivated, not
  // just drawn clear, so it cannot hold back the pointer behind a closed panel. A fade of 0.5
  // gives an alpha of 0.225.
  void SetFade(float value) {
    fade = value;
    if (!backdrop) return;
    backdrop->SetActive(fade > 0.001f);
    if (backdropImage) backdropImage->color.a = PanelAnimation::kBackdropAlpha * fade;
  }
};

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
  return a + (b - a) * t;
}

}  // namespace

engine::Animator& PanelAnimation::Add(engine::GameObject& menuPanel, engine::Vec2 shownPosition,
                                      engine::Vec2 hiddenPosition, engine::GameObject* backdrop) {
  // Shared ownership: the motions keep the Slide alive after Add returns, and the closing one must
  // see the fade the opening one left.
  auto slide = std::make_shared<Slide>();
  slide->rect = menuPanel.GetComponent<engine::RectTransform>();
  slide->backdrop = backdrop;
  slide->backdropImage = backdrop ? backdrop->GetComponent<engine::Image>() : nullptr;
  slide->shown = shownPosition;
  slide->hidden = hiddenPosition;
  if (slide->rect) slide->rect->anchoredPosition = hiddenPosition;
  slide->SetFade(0);

  auto& animator = menuPanel.AddComponent<engine::Animator>();
  animator.clock = engine::AnimationClock::Unscaled;
  // Each motion starts from wherever the panel is, so reversing mid-way never jumps.
  auto motion = [slide](float seconds, bool opening) {
    return engine::Motion{
        seconds, false, [slide, seconds, opening](float t) {
          if (!slide->rect) return;
          // The sample at time 0 records where this motion starts; later samples blend from there,
          // not from the last frame.
          if (t == 0) {
            slide->from = slide->rect->anchoredPosition;
            slide->fromFade = slide->fade;
          }
          const float u = t / seconds;
          // OutBack runs past 1 before it settles, so an opening panel slightly overshoots its
          // place. The fade below uses the clamped time instead and stays between 0 and 1.
          const float eased = opening ? engine::easing::OutBack(u) : engine::easing::InOutQuad(u);
          slide->rect->anchoredPosition =
              Lerp(slide->from, opening ? slide->shown : slide->hidden, eased);
          slide->SetFade(engine::easing::Lerp(slide->fromFade, opening ? 1.0f : 0.0f,
                                              engine::easing::Clamp01(u)));
        }};
  };
  animator.AddState("Hidden", motion(kCloseSeconds, false));
  animator.AddState("Shown", motion(kOpenSeconds, true));
  // The panel already sits at its hidden place, so the first closing motion has nothing to move.
  animator.SetDefaultState("Hidden");
  animator.AddTransition("Hidden", "Shown",
                         [](const engine::Animator& a) { return a.GetBool("Show"); });
  animator.AddTransition("Shown", "Hidden",
                         [](const engine::Animator& a) { return !a.GetBool("Show"); });
  return animator;
}

}  // namespace game
