#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Selectable;
class UiElement;

// The interface's event system: lays out every canvas, answers what lies under a point,
// routes pointer events to elements, and keeps the focus for gamepad and key navigation.
class UiSystem {
 public:
  // One thing to draw, in drawing order, with the rectangle it is clipped to.
  struct DrawItem {
    const Graphic* graphic;
    Rect rect;
    Rect clip;
  };

  UiSystem();

  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 ScreenSize() const { return screen_; }
  // The player's interface-scale setting, multiplied over each canvas's fitted scale.
  void SetUserScale(float scale) { userScale_ = scale; }
  float UserScale() const { return userScale_; }
  // The player's text size, over the interface scale: texts grow (within their boxes) while
  // the panels keep their size.
  void SetTextScale(float scale) { textScale_ = scale; }
  float TextScale() const { return textScale_; }
  // The font's real metrics; none goes back to the headless estimate.
  void SetTextMeasure(TextMeasure measure);
  const TextMeasure& Measure() const { return measure_; }

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(Selectable& selectable);
  void Unregister(Selectable& selectable);
  // Drops every reference to an element that stops being active.
  void Forget(UiElement& element);

  // Lays out every active canvas for the current window size; the engine calls it each frame.
  void Layout();
  // Pixels per canvas unit of the canvas `object` belongs to (0 outside any canvas).
  float ScaleOf(const GameObject& object) const;

  // Active objects whose raycast-target graphic contains `point`, topmost first.
  void Raycast(Vec2 point, std::vector<GameObject*>& hits) const;
  bool IsPointerOverUi(Vec2 point) const;

  void PointerMove(Vec2 point);
  void PointerDown(Vec2 point);
  void PointerUp(Vec2 point);
  void Scroll(float delta);
  Vec2 PointerPosition() const { return pointer_; }
  // Whether a press on the interface is still held (a slider being dragged, say).
  bool PointerHeld() const { return pressed_ != nullptr; }

  Selectable* Selected() const { return selected_; }
  void SetSelected(Selectable* selectable);
  // Moves the focus to the nearest selectable in `direction` (y down is positive), unless the
  // focused element uses the direction itself. Returns whether anything happened.
  bool Navigate(Vec2 direction);
  void Submit();
  // The cancel button (Escape, B): menus listen to close themselves.
  Event<> onCancel;
  void Cancel() { onCancel.Raise(); }

  // Only the canvases drawn under the world (`behindWorld`) or only the others.
  void CollectDrawItems(std::vector<DrawItem>& out, bool behindWorld) const;
  const std::vector<Canvas*>& Canvases() const { return canvases_; }

 private:
  void Chain(Vec2 point, std::vector<UiElement*>& chain) const;
  bool Tracked(const UiElement* element) const;

  std::vector<Canvas*> canvases_;
  std::vector<Selectable*> selectables_;
  std::vector<UiElement*> hovered_;
  UiElement* pressed_ = nullptr;
  Selectable* selected_ = nullptr;
  Vec2 screen_{1280, 720};
  Vec2 pointer_{-1, -1};
  float userScale_ = 1;
  float textScale_ = 1;
  TextMeasure measure_;
  // Starts at 1 and changes with the measure, so that texts may keep layouts made with it.
  uint64_t measureVersion_ = 1;
};

}  // namespace engine
