/*
 * Keeps lists of what can be drawn and turns them into a sorted draw list on request. Behaviours
 * add and remove themselves; BuildDrawList then lets each drawable emit items and sort keys into
 * scratch buffers through a DrawContext, sorts indices by those keys and copies the items out in
 * that order. The lists hold raw pointers and own nothing, so a behaviour must be removed before
 * it is destroyed. One counter numbers drawables and sorting groups alike in the order they
 * register.
 */
#include "engine/render/graphics.h"

#include <algorithm>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/global_light.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/game_object.h"

namespace engine {

// SortingGroup starts at this index, so inserting a layer ahead of "Default" without moving the
// constant stops the build.
static_assert(Graphics::kDefaultLayers[kDefaultSortingLayer] == "Default");

Graphics::Graphics(Log& log, const Time& time) : log_(&log), time_(&time) {
  for (std::string_view layer : kDefaultLayers)
    layers_.emplace_back(layer);
}

int Graphics::SpriteId(std::string_view name) {
  if (auto it = spriteIds_.find(std::string(name)); it != spriteIds_.end()) return it->second;
  // The id is the index into spriteNames_. Names are never removed or reordered, so renderers can
  // cache ids for good.
  const int id = static_cast<int>(spriteNames_.size());
  spriteNames_.emplace_back(name);
  spriteIds_.emplace(std::string(name), id);
  return id;
}

int Graphics::SortingLayer(std::string_view name) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i] == name) return static_cast<int>(i);
  }
  log_->Warning("Unknown sorting layer '" + std::string(name) + "', drawn in front of the others");
  // Once added, the name is found by the loop above, which is why the warning comes only once.
  // After the eight default layers the first unknown name gets index 8.
  layers_.emplace_back(name);
  return static_cast<int>(layers_.size() - 1);
}

void Graphics::SetScreenSize(int width, int height, float dpiScale) {
  // A minimised window can report 0; at least 1 pixel each way keeps zero sizes away from the
  // cameras.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
  dpiScale_ = dpiScale > 0 ? dpiScale : 1;
  for (Camera* camera : cameras_)
    camera->SetPixelSize(screenWidth_, screenHeight_);
}

Color Graphics::LightTint() const {
  return lights_.empty() ? Color::White() : lights_.front()->Tint();
}

float Graphics::MeasureText(std::string_view text, float pixels) const {
  if (measure_) return measure_(text, pixels);
  // Roughly the average advance of a sans-serif face; counts code points, not bytes.
  size_t glyphs = 0;
  // UTF-8 continuation bytes have 10 as their top bits and are skipped, so a two-byte letter
  // counts once. Two letters at 20 pixels are estimated at 22.
  for (unsigned char c : text)
    glyphs += (c & 0xC0) != 0x80;
  return static_cast<float>(glyphs) * pixels * 0.55f;
}

void Graphics::AddDrawable(Drawable& drawable) {
  // The index is rewritten whenever a removal moves the drawable; the sequence number stays the
  // same until it registers again.
  drawable.registryIndex_ = drawables_.size();
  drawable.sequence_ = nextSequence_++;
  drawables_.push_back(&drawable);
}

void Graphics::RemoveDrawable(Drawable& drawable) {
  const size_t index = drawable.registryIndex_;
  // The index alone proves nothing for a drawable that is not registered, so the slot must also
  // point back at it.
  if (index >= drawables_.size() || drawables_[index] != &drawable) return;
  // Swap-remove keeps a scene clear of thousands of sprites linear; the sequence number, not
  // the position here, decides ties in drawing order.
  drawables_[index] = drawables_.back();
  // The moved drawable must learn its new slot, or its own removal would find nothing. Removing
  // the first of three puts the third at index 0.
  drawables_[index]->registryIndex_ = index;
  drawables_.pop_back();
}

void Graphics::AddCamera(Camera& camera) {
  // SetScreenSize reaches only registered cameras, so one that joins later gets the current size
  // here.
  camera.SetPixelSize(screenWidth_, screenHeight_);
  cameras_.push_back(&camera);
}

void Graphics::RemoveCamera(Camera& camera) {
  std::erase(cameras_, &camera);
}
void Graphics::AddLight(GlobalLight& light) {
  lights_.push_back(&light);
}
void Graphics::RemoveLight(GlobalLight& light) {
  std::erase(lights_, &light);
}

void Graphics::AddSortingGroup(SortingGroup& group) {
  // Keyed by object, so a second group on the same object takes over the entry.
  groups_[&group.gameObject()] = {&group, nextSequence_++};
}

void Graphics::RemoveSortingGroup(SortingGroup& group) {
  auto it = groups_.find(&group.gameObject());
  // The pointer check keeps a group that was replaced from erasing its successor's entry.
  if (it != groups_.end() && it->second.first == &group) groups_.erase(it);
}

const SortingGroup* Graphics::GroupOf(const GameObject& object) const {
  // Saves the walk up the parents in scenes without groups.
  if (groups_.empty()) return nullptr;
  for (const GameObject* at = &object; at; at = at->Parent()) {
    if (auto it = groups_.find(at); it != groups_.end()) return it->second.first;
  }
  return nullptr;
}

uint64_t Graphics::GroupSequence(const SortingGroup& group) const {
  auto it = groups_.find(&group.gameObject());
  // 0 is free to mean "not registered" because nextSequence_ starts at 1.
  return it == groups_.end() ? 0 : it->second.second;
}

void Graphics::BuildDrawList(DrawList& out) {
  out.Clear();
  out.screenWidth = screenWidth_;
  out.screenHeight = screenHeight_;
  out.tint = LightTint();
  // Without a camera the list still gets its size and tint, and the overlay listeners still run.
  Camera* camera = MainCamera();
  if (camera) {
    out.clearColor = camera->backgroundColor;
    scratch_.clear();
    keys_.clear();
    DrawContext context(*this, *camera, out.tint, scratch_, keys_, out.texts);
    // Unscaled time does not follow the game's time scale, so what animates by this clock keeps
    // moving through a pause.
    context.seconds_ = time_->unscaledTime;
    // Emit must not enable or disable drawables: a change to drawables_ would invalidate this
    // loop.
    for (Drawable* drawable : drawables_) {
      context.Begin(*drawable);
      drawable->Emit(context);
    }
    // scratch_ and keys_ run in parallel, so sorting indices leaves both in place and avoids
    // moving whole draw items about.
    order_.resize(scratch_.size());
    for (uint32_t i = 0; i < order_.size(); ++i)
      order_[i] = i;
    // Compares field by field from the left, so a lower outer layer goes first whatever its order.
    // The sequence and emitted fields come last to settle ties, because std::sort does not keep
    // equal elements in place.
    auto tie = [](const DrawContext::SortKey& k) {
      return std::tie(k.outerLayer, k.outerOrder, k.outerY, k.group, k.innerLayer, k.innerOrder,
                      k.innerY, k.sequence, k.emitted);
    };
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t a, uint32_t b) { return tie(keys_[a]) < tie(keys_[b]); });
    out.items.reserve(scratch_.size());
    for (uint32_t index : order_)
      out.items.push_back(scratch_[index]);
    // Counts items, not drawables: 3 culled and 5 kept make 8 considered.
    out.considered = context.Culled() + scratch_.size();
    out.culled = context.Culled();
  }
  // Raised after the sort, so what listeners append stays behind the world items in the list and
  // is drawn over them.
  onOverlay.Raise(out);
}

}  // namespace engine
