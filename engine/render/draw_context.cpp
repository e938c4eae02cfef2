/*
 * Turns a drawable's world quads and texts into screen items, each with a sort key. Begin must
 * name the drawable before anything is added; each add then culls against the view, and Push
 * appends an item and its key together. The key's shared part is built once per drawable, at its
 * first visible item, and kept in base_. The lists belong to the caller.
 */
#include "engine/render/draw_context.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/game_object.h"

namespace engine {

DrawContext::DrawContext(Graphics& graphics, const Camera& camera, Color tint,
                         std::vector<DrawItem>& items, std::vector<SortKey>& keys,
                         std::vector<std::string>& texts)
    : graphics_(&graphics),
      camera_(&camera),
      view_(camera.ViewBounds()),
      pixelsPerUnit_(camera.PixelsPerUnit()),
      cameraDegrees_(camera.gameObject().WorldRotation().degrees),
      tint_(tint),
      items_(&items),
      keys_(&keys),
      texts_(&texts) {}

bool DrawContext::Visible(Vec2 min, Vec2 max) const {
  const Vec3 low = view_.Min();
  const Vec3 high = view_.Max();
  return max.x >= low.x && min.x <= high.x && max.y >= low.y && min.y <= high.y;
}

void DrawContext::Begin(const Drawable& drawable) {
  current_ = &drawable;
  // Numbering restarts for each drawable, so its items can keep the order in which they were
  // added.
  emitted_ = 0;
  keyed_ = false;
}

void DrawContext::MakeKey() {
  // Only for drawables that show something: most of a big field is culled before this.
  keyed_ = true;
  const Drawable& drawable = *current_;
  const GameObject& object = drawable.gameObject();
  // Negated so that lower objects get larger keys: y = -2 gives 2, which sorts in front of y = 5
  // with its -5.
  const float y = drawable.sortByY ? -object.Position().y : 0.0f;
  const SortingGroup* group = graphics_->GroupOf(object);
  if (group) {
    // A grouped drawable takes its outer place from the group, and its own layer, order and height
    // count only inside it. The group's sequence keeps members of different groups with equal
    // layer and order from mixing.
    base_ = {group->sortingLayer,
             group->sortingOrder,
             0,
             graphics_->GroupSequence(*group),
             drawable.sortingLayer,
             drawable.sortingOrder,
             y,
             drawable.sequence_,
             0};
  } else {
    base_ = {drawable.sortingLayer, drawable.sortingOrder, y, 0, 0, 0, 0, drawable.sequence_, 0};
  }
}

DrawItem& DrawContext::Push() {
  if (!keyed_) MakeKey();
  // The reference, and the pointers AddQuad and AddText return from it, hold only until the next
  // item is added, because the vector may then move its storage.
  DrawItem& item = items_->emplace_back();
  SortKey key = base_;
  key.emitted = emitted_++;
  keys_->push_back(key);
  item.source = current_;
  item.sortingLayer = base_.outerLayer;
  item.sortingOrder = base_.outerOrder;
  return item;
}

DrawItem* DrawContext::AddQuad(const WorldQuad& quad, DrawKind kind) {
  const float w = std::abs(quad.size.x);
  const float h = std::abs(quad.size.y);
  // The box around the quad, wherever its pivot and however it is turned.
  const float left = -quad.pivot.x * w;
  const float bottom = -quad.pivot.y * h;
  Vec2 min{quad.position.x + left, quad.position.y + bottom};
  Vec2 max{min.x + w, min.y + h};
  if (quad.rotation != 0) {
    // Distance from the pivot to the farthest corner, which covers any angle without turning the
    // corners. A 3 by 4 quad with a centred pivot gives sqrt(2.25 + 4) = 2.5.
    const float reach = std::sqrt(std::max(left * left, (w + left) * (w + left)) +
                                  std::max(bottom * bottom, (h + bottom) * (h + bottom)));
    min = {quad.position.x - reach, quad.position.y - reach};
    max = {quad.position.x + reach, quad.position.y + reach};
  }
  if (!Visible(min, max)) {
    ++culled_;
    return nullptr;
  }
  DrawItem& item = Push();
  item.kind = kind;
  const Vec3 anchor = camera_->WorldToScreen({quad.position.x, quad.position.y, 0});
  item.w = w * pixelsPerUnit_;
  item.h = h * pixelsPerUnit_;
  item.pivotX = quad.pivot.x * item.w;
  // The pivot is measured from the bottom in the world but from the top on screen: a pivot y of 0
  // on an item 40 pixels high becomes 40.
  item.pivotY = (1 - quad.pivot.y) * item.h;
  item.x = anchor.x - item.pivotX;
  item.y = anchor.y - item.pivotY;
  // The screen angle runs clockwise, hence the sign, and is relative to the camera: a quad at 30
  // degrees under a camera at 10 gets -20.
  item.angle = -(quad.rotation - cameraDegrees_);
  item.flipX = quad.size.x < 0;
  item.flipY = quad.size.y < 0;
  return &item;
}

DrawItem* DrawContext::AddText(std::string text, Vec2 position, float height, TextAlign align) {
  const float pixels = height * pixelsPerUnit_;
  // Measured at the final pixel size, then brought back to world units for the culling test.
  const float width = graphics_->MeasureText(text, pixels) / pixelsPerUnit_;
  const float left = align == TextAlign::Left     ? 0
                     : align == TextAlign::Center ? -width * 0.5f
                                                  : -width;
  // The box reaches a full height above and below the centre, twice what the line itself takes, so
  // text near the edge is not culled early.
  if (!Visible({position.x + left, position.y - height},
               {position.x + left + width, position.y + height})) {
    ++culled_;
    return nullptr;
  }
  DrawItem& item = Push();
  item.kind = DrawKind::Text;
  const Vec3 anchor = camera_->WorldToScreen({position.x, position.y, 0});
  item.x = anchor.x;
  item.y = anchor.y - pixels * 0.5f;
  item.w = width * pixelsPerUnit_;
  item.h = pixels;
  item.fontPixels = pixels;
  item.align = align;
  // The index is taken before the push, so it points at the string about to be stored.
  item.text = static_cast<uint32_t>(texts_->size());
  texts_->push_back(std::move(text));
  return &item;
}

}  // namespace engine
