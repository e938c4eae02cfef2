/*
 * Lays out the canvases, lists what to draw, finds what lies under a point, and delivers pointer
 * and focus events. Layout stores the screen rectangles that drawing, hit tests and navigation
 * read, so it has to run before them. Canvases are kept sorted by order: drawing walks them
 * forwards and hit tests backwards, which makes the last drawn the first hit. PointerMove
 * refreshes the hovered chain that presses, releases and scrolling rely on. The system holds plain
 * pointers to canvases and elements, so they must be unregistered or forgotten before they go
 * away.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// A rough width for headless runs: most glyphs of a UI font are about half as wide as tall.
float EstimateWidth(std::string_view text, float pixelSize) {
  size_t glyphs = 0;
  for (unsigned char c : text)
    glyphs += (c & 0xC0) != 0x80;  // count UTF-8 lead bytes
  // Four glyphs at 20 pixels come to 4 * 20 * 0.55 = 44.
  return static_cast<float>(glyphs) * pixelSize * 0.55f;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x = std::max(a.x, b.x);
  const float y = std::max(a.y, b.y);
  const float right = std::min(a.Right(), b.Right());
  const float bottom = std::min(a.Bottom(), b.Bottom());
  // Rectangles that do not meet give a size of zero, never a negative one.
  return {x, y, std::max(0.0f, right - x), std::max(0.0f, bottom - y)};
}

Rect RectOf(const GameObject& object, const Rect& fallback) {
  // An object without a rectangle of its own passes its parent's through to its children.
  const auto* rect = object.UiRect();
  return rect ? rect->ScreenRect() : fallback;
}

void LayoutNode(GameObject& object, const Rect& parent, float scale, float textScale,
                const TextMeasure& measure, uint64_t measureVersion) {
  // An inactive object is skipped with its whole branch, so the rectangles there keep their last
  // values.
  if (!object.ActiveSelf()) return;
  Rect rect = parent;
  if (auto* transform = object.UiRect()) {
    rect = transform->Compute(parent, scale);
    // An object's own scale (a button swelling under the pointer) grows it about its pivot,
    // texts and children included.
    const Vec2 own = object.LocalScale();
    if (own.x != 1 || own.y != 1) {
      const float pivotX = rect.x + rect.width * transform->pivot.x;
      const float pivotY = rect.y + rect.height * transform->pivot.y;
      // The pivot stays where it is. With x 100, width 200, pivot 0.5 and scale 1.2, the pivot is
      // at 200, so x becomes 200 - 100 * 1.2 = 80 and the width 240.
      rect = {pivotX - (pivotX - rect.x) * own.x, pivotY - (pivotY - rect.y) * own.y,
              rect.width * own.x, rect.height * own.y};
      // Text and children have a single scale, so the smaller axis is used.
      scale *= std::min(own.x, own.y);
    }
    transform->SetScreenRect(rect);
  }
  if (auto* text = object.UiText())
    text->Layout(rect.width, rect.height, scale * textScale, measure, measureVersion);
  for (const auto& child : object.Children())
    LayoutNode(*child, rect, scale, textScale, measure, measureVersion);
}

void CollectNode(const GameObject& object, const Rect& parent, Rect clip,
                 std::vector<UiSystem::DrawItem>& out) {
  if (!object.ActiveInHierarchy()) return;
  const Rect rect = RectOf(object, parent);
  if (object.HasGraphic()) {
    for (const auto& behaviour : object.Behaviours()) {
      const Graphic* graphic = behaviour->AsGraphic();
      // An object's graphics are listed before its children's, so the children are drawn over it.
      if (graphic && graphic->IsActiveAndEnabled()) out.push_back({graphic, rect, clip});
    }
  }
  // The clip is narrowed after the object's own graphics are listed, so it cuts the children and
  // not the object itself. It is passed by value, which keeps siblings unaffected.
  if (object.ClipsChildren()) clip = Intersect(clip, rect);
  for (const auto& child : object.Children())
    CollectNode(*child, rect, clip, out);
}

// The objects whose graphics under `point` take hits, the topmost (last drawn) first, as
// CollectNode would list them walked backwards; a branch cut off by a clip that misses the point
// is not walked at all. True when `firstOnly` and one was found.
bool HitNode(const GameObject& object, const Rect& parent, const Rect& clip, Vec2 point,
             bool firstOnly, std::vector<GameObject*>& hits) {
  if (!object.ActiveInHierarchy()) return false;
  const Rect rect = RectOf(object, parent);
  const Rect inner = object.ClipsChildren() ? Intersect(clip, rect) : clip;
  if (inner.Contains(point)) {
    const auto& children = object.Children();
    // Children are tried before the object itself, and the last child first, because they are
    // drawn on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (HitNode(**it, rect, inner, point, firstOnly, hits)) return true;
    }
  }
  // The object's own graphic is tested against the clip it inherited, not the one it sets for its
  // children.
  if (!object.HasGraphic() || !rect.Contains(point) || !clip.Contains(point)) return false;
  const auto& behaviours = object.Behaviours();
  for (auto it = behaviours.rbegin(); it != behaviours.rend(); ++it) {
    const Graphic* graphic = (*it)->AsGraphic();
    if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->raycastTarget) continue;
    if (std::find(hits.begin(), hits.end(), &object) == hits.end())
      hits.push_back(const_cast<GameObject*>(&object));
    // One graphic is enough to list the object. Without `firstOnly` this returns false, so the
    // walk goes on to what lies beneath.
    return firstOnly;
  }
  return false;
}

Vec2 Normalized(Vec2 v) {
  const float length = v.Length();
  return length > 0 ? v * (1.0f / length) : Vec2{};
}

}  // namespace

UiSystem::UiSystem() : measure_(EstimateWidth) {}

void UiSystem::SetTextMeasure(TextMeasure measure) {
  // An empty function brings back the estimate.
  measure_ = measure ? std::move(measure) : TextMeasure(EstimateWidth);
  // The version is part of each text's layout key, so raising it makes cached layouts count as out
  // of date.
  ++measureVersion_;
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
    canvases_.push_back(&canvas);
  }
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase(canvases_, &canvas);
}

void UiSystem::Register(Selectable& selectable) {
  if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end()) {
    selectables_.push_back(&selectable);
  }
}

void UiSystem::Unregister(Selectable& selectable) {
  std::erase(selectables_, &selectable);
  // Drops the hover, press and focus pointers as well, so no later event is sent to an element
  // that has left.
  Forget(selectable);
}

void UiSystem::Forget(UiElement& element) {
  std::erase(hovered_, &element);
  if (pressed_ == &element) pressed_ = nullptr;
  if (selected_ == &element) selected_ = nullptr;
}

void UiSystem::Layout() {
  // A canvas's order may be set after it registered; ties keep the order they came in.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const Rect screen{0, 0, screen_.x, screen_.y};
  for (Canvas* canvas : canvases_) {
    const Vec2 reference = canvas->referenceSize;
    // The tighter axis decides, so the whole reference area fits. A 1920 x 1080 screen with a 1280
    // x 720 reference gives 1.5.
    const float fit =
        std::min(screen_.x / std::max(1.0f, reference.x), screen_.y / std::max(1.0f, reference.y));
    float scale = fit * userScale_;
    const Vec2 least = canvas->minimumSize;
    // Limits enlargement by the user's scale so that at least the minimum size in canvas units
    // stays visible. With a fit of 1.5 and a user scale of 1.5 the scale would be 2.25; a minimum
    // width of 1000 caps it at 1920 / 1000 = 1.92. The cap never falls below the plain fit, and a
    // minimum of zero or less sets none.
    if (least.x > 0) scale = std::min(scale, std::max(fit, screen_.x / least.x));
    if (least.y > 0) scale = std::min(scale, std::max(fit, screen_.y / least.y));
    canvas->SetScale(scale);
    GameObject& root = canvas->gameObject();
    // The canvas's own rectangle is always the full screen; only what is below it is computed.
    if (auto* transform = root.GetComponent<RectTransform>()) transform->SetScreenRect(screen);
    for (const auto& child : root.Children())
      LayoutNode(*child, screen, canvas->Scale(), textScale_, measure_, measureVersion_);
  }
}

float UiSystem::ScaleOf(const GameObject& object) const {
  for (const GameObject* up = &object; up; up = up->Parent()) {
    if (const auto* canvas = up->GetComponent<Canvas>()) return canvas->Scale();
  }
  // Zero tells the caller that the object is under no canvas.
  return 0;
}

void UiSystem::CollectDrawItems(std::vector<DrawItem>& out, bool behindWorld) const {
  const Rect screen{0, 0, screen_.x, screen_.y};
  for (const Canvas* canvas : canvases_) {
    // Items are appended without clearing `out`, in canvas order, so later entries belong on top.
    if (canvas->behindWorld == behindWorld) CollectNode(canvas->gameObject(), screen, screen, out);
  }
}

void UiSystem::Raycast(Vec2 point, std::vector<GameObject*>& hits) const {
  hits.clear();
  const Rect screen{0, 0, screen_.x, screen_.y};
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    // With `firstOnly` false this does not stop early, so hits from every canvas are gathered,
    // topmost first.
    if (HitNode((*it)->gameObject(), screen, screen, point, false, hits)) return;
  }
}

bool UiSystem::IsPointerOverUi(Vec2 point) const {
  std::vector<GameObject*> hits;
  const Rect screen{0, 0, screen_.x, screen_.y};
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    // Any hit answers the question, so the search stops at the first.
    if (HitNode((*it)->gameObject(), screen, screen, point, true, hits)) return true;
  }
  return false;
}

void UiSystem::Chain(Vec2 point, std::vector<UiElement*>& chain) const {
  chain.clear();
  std::vector<GameObject*> hits;
  Raycast(point, hits);
  if (hits.empty()) return;
  // Only the topmost object and its ancestors form the chain, nearest first. Other objects under
  // the point get no events, even when nothing in the chain handles them.
  for (GameObject* up = hits.front(); up; up = up->Parent()) {
    for (const auto& behaviour : up->Behaviours()) {
      auto* element = dynamic_cast<UiElement*>(behaviour.get());
      if (element && element->IsActiveAndEnabled()) chain.push_back(element);
    }
  }
}

bool UiSystem::Tracked(const UiElement* element) const {
  return std::find(hovered_.begin(), hovered_.end(), element) != hovered_.end();
}

void UiSystem::PointerMove(Vec2 point) {
  const Vec2 delta = point - pointer_;
  pointer_ = point;
  std::vector<UiElement*> chain;
  Chain(point, chain);
  // Handlers may switch panels on and off, which calls Forget: work on copies.
  const std::vector<UiElement*> previous = hovered_;
  // The new chain is stored before any handler runs, so a Forget called from one edits the live
  // list. The Tracked check below then skips elements that were dropped before their turn.
  hovered_ = chain;
  for (UiElement* element : previous) {
    if (std::find(chain.begin(), chain.end(), element) == chain.end()) element->OnPointerExit();
  }
  for (UiElement* element : chain) {
    if (std::find(previous.begin(), previous.end(), element) == previous.end() &&
        Tracked(element)) {
      element->OnPointerEnter();
    }
  }
  // pressed_ is read after the handlers, since one of them may have caused it to be forgotten. The
  // drag goes to the pressed element even when the pointer has left it.
  if (pressed_) pressed_->OnDrag(point, delta);
}

void UiSystem::PointerDown(Vec2 point) {
  // A touch can land without a move before it, so the hovered chain is brought up to date first.
  PointerMove(point);
  const std::vector<UiElement*> chain = hovered_;
  for (UiElement* element : chain) {
    // The first element to claim the press receives the drags and the release that follow.
    if (element->OnPointerDown(point)) {
      pressed_ = element;
      break;
    }
  }
}

void UiSystem::PointerUp(Vec2 point) {
  PointerMove(point);
  // The press is cleared before the handler runs, so pointer calls made from inside it find
  // nothing pressed. The move above has already refreshed the hovered chain, so Tracked tells
  // whether the release is inside.
  UiElement* pressed = std::exchange(pressed_, nullptr);
  if (pressed) pressed->OnPointerUp(point, Tracked(pressed));
}

void UiSystem::Scroll(float delta) {
  // Scrolling uses the chain from the last pointer move and does no hit test of its own.
  const std::vector<UiElement*> chain = hovered_;
  for (UiElement* element : chain) {
    if (element->OnScroll(delta)) break;
  }
}

void UiSystem::SetSelected(Selectable* selectable) {
  if (selectable == selected_) return;
  // The old element loses the focus before the new one gains it, so two are not focused at once.
  if (selected_) selected_->OnFocus(false);
  selected_ = selectable;
  if (!selected_) return;
  selected_->OnFocus(true);
  for (GameObject* up = selected_->gameObject().Parent(); up; up = up->Parent()) {
    // The nearest scroll list above the element brings it into view; lists further up are not
    // asked.
    if (auto* list = up->GetComponent<ScrollList>()) {
      if (const auto* rect = selected_->GetRectTransform()) list->Reveal(rect->ScreenRect());
      break;
    }
  }
}

bool UiSystem::Navigate(Vec2 direction) {
  // The focused element is asked first, so a slider can use left and right before the focus would
  // move.
  if (selected_ && selected_->OnMove(direction)) return true;
  // What lies off screen (a panel slid out of view) cannot take the focus.
  const Rect screen{0, 0, screen_.x, screen_.y};
  auto usable = [this, &screen](Selectable* s) {
    return s->IsActiveAndEnabled() && s->Interactable() && s->GetRectTransform() &&
           s->GetRectTransform()->ScreenRect().width > 0 &&
           s->GetRectTransform()->ScreenRect().Overlaps(screen) && s != selected_;
  };
  // With nothing focused the direction does not matter: the first usable element in order of
  // registration takes the focus.
  if (!selected_) {
    for (Selectable* candidate : selectables_) {
      if (usable(candidate)) {
        SetSelected(candidate);
        return true;
      }
    }
    return false;
  }
  const Vec2 from = selected_->GetRectTransform()
                        ? selected_->GetRectTransform()->ScreenRect().Center()
                        : pointer_;
  const Vec2 along = Normalized(direction);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* candidate : selectables_) {
    if (!usable(candidate)) continue;
    const Vec2 offset = candidate->GetRectTransform()->ScreenRect().Center() - from;
    const float ahead = offset.x * along.x + offset.y * along.y;
    const float distanceSquared = offset.x * offset.x + offset.y * offset.y;
    // Elements behind, exactly to the side or at the same centre are no candidates.
    if (ahead <= 0 || distanceSquared <= 0) continue;
    // Straight ahead and near beats far or off to the side.
    const float score = ahead / distanceSquared;
    // Going right, a centre 100 pixels straight ahead scores 100 / 10000 = 0.01. One 200 ahead
    // scores 0.005, and so does one 100 ahead and 100 to the side. On a tie the element registered
    // earlier wins.
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  // With nothing in that direction the focus stays where it is.
  if (!best) return false;
  SetSelected(best);
  return true;
}

void UiSystem::Submit() {
  if (selected_) selected_->OnSubmit();
}

}  // namespace engine
