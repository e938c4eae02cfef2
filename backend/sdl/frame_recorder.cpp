/*
 * Records a frame's draw calls instead of issuing them, then replays what is needed to bring the
 * window up to date. The order is BeginFrame, the drawing calls, Render and Present. Render
 * compares the new list with the one before, turns the differences into regions and replays the
 * calls that touch them; Present shows those regions. This applies to the software renderer with a
 * window; otherwise the frame is replayed whole. Calls keep texture pointers, so a texture has to
 * live until Render has run.
 */
#include "backend/sdl/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace backend {

namespace {

// Changed regions nearer than this are redrawn as one: each region replays every call over it.
constexpr int kJoinSlack = 48 * 48;
// Above this number MergeDamage goes on joining regions, even where the joined one takes in a lot
// of unchanged picture.
constexpr size_t kMostRegions = 12;
// How far a call and its twin may have moved apart in the list and still be found again.
constexpr size_t kLookAhead = 8;

// Counts from 1, because 0 is what a texture without user data reads as.
uintptr_t NextVersion() {
  static uintptr_t version = 0;
  return ++version;
}

// The texture's pixels as they are now, told apart from any texture that lived at the same
// address before: SDL gives a new texture no user data.
uintptr_t VersionOf(SDL_Texture* texture) {
  if (!texture) return 0;
  // The texture's user data pointer holds the number itself, not an address. Other code that
  // stored something there would disturb the comparison of frames.
  auto version = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
  if (version == 0) {
    version = NextVersion();
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(version));
  }
  return version;
}

// An empty or inverted rectangle has area 0.
long Area(const SDL_Rect& r) {
  return r.w > 0 && r.h > 0 ? static_cast<long>(r.w) * r.h : 0;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

// The whole pixels a float rectangle can reach, with a pixel to spare for the renderer's
// rounding.
SDL_Rect Reach(float left, float top, float right, float bottom, int spare) {
  // With left 10.3, right 20.6 and a spare pixel, the result starts at 9 and ends at 22, so it is
  // 13 wide.
  const int x0 = static_cast<int>(std::floor(left)) - spare;
  const int y0 = static_cast<int>(std::floor(top)) - spare;
  const int x1 = static_cast<int>(std::ceil(right)) + spare;
  const int y1 = static_cast<int>(std::ceil(bottom)) + spare;
  return {x0, y0, x1 - x0, y1 - y0};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

template <typename T>
bool SameRun(const std::vector<T>& a, int firstA, const std::vector<T>& b, int firstB, int count) {
  // An empty run is settled first, since its start may lie past the end of the vector. The
  // comparison is by bytes, so 0.0 and -0.0 differ, which costs a redraw but no wrong picture.
  return count == 0 || std::memcmp(&a[static_cast<size_t>(firstA)], &b[static_cast<size_t>(firstB)],
                                   sizeof(T) * static_cast<size_t>(count)) == 0;
}

}  // namespace

// The calls hold positions in the other three lists, so all four are emptied together. The vectors
// keep their memory for later frames.
void FrameRecorder::Frame::Clear() {
  calls.clear();
  rects.clear();
  vertices.clear();
  indices.clear();
}

FrameRecorder::FrameRecorder(SDL_Renderer* renderer, SDL_Window* window)
    : renderer_(renderer), window_(window) {
  SDL_RendererInfo info{};
  // Without a window there is no window surface to update in parts, so such a recorder replays
  // whole frames.
  incremental_ = window_ && SDL_GetRendererInfo(renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// To be called after a texture's pixels change. The address and the colour settings do not show
// such a change, and the call would otherwise match the one in the last frame.
void FrameRecorder::Touched(SDL_Texture* texture) {
  if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(NextVersion()));
}

void FrameRecorder::BeginFrame() {
  frame_.Clear();
  // A clip does not carry over from one frame to the next.
  clipped_ = false;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // After a change of size the old picture no longer fits, so the coming Render repaints
  // everything.
  if (w != screen_.w || h != screen_.h) whole_ = true;
  screen_ = {0, 0, w, h};
}

// Appends a call and notes the state it depends on, so that a texture tinted differently for a
// later call does not alter this one. The reference holds until the next Add, which may move the
// list.
FrameRecorder::Call& FrameRecorder::Add(Kind kind, SDL_Texture* texture) {
  Call& call = frame_.calls.emplace_back();
  call.kind = kind;
  call.texture = texture;
  call.clipped = clipped_;
  call.clip = clip_;
  if (texture) {
    // The version is the one at recording time; a texture refilled before the next frame gets
    // another and its calls count as changed.
    call.version = VersionOf(texture);
    SDL_GetTextureColorMod(texture, &call.color.r, &call.color.g, &call.color.b);
    SDL_GetTextureAlphaMod(texture, &call.color.a);
    SDL_GetTextureBlendMode(texture, &call.blend);
    SDL_GetTextureScaleMode(texture, &call.scale);
  }
  return call;
}

void FrameRecorder::TakeDrawState(Call& call) const {
  SDL_GetRenderDrawColor(renderer_, &call.color.r, &call.color.g, &call.color.b, &call.color.a);
  SDL_GetRenderDrawBlendMode(renderer_, &call.blend);
}

// Stores the part of the screen the call can touch: its reach cut by its clip and by the screen. A
// call with nothing in view gets an empty rectangle, which adds no damage and is passed over when
// regions are replayed.
void FrameRecorder::Bound(Call& call, SDL_Rect reach) const {
  const SDL_Rect& limit = call.clipped ? call.clip : screen_;
  if (!SDL_IntersectRect(&reach, &limit, &call.bounds) ||
      !SDL_IntersectRect(&call.bounds, &screen_, &call.bounds)) {
    call.bounds = {0, 0, 0, 0};
  }
}

void FrameRecorder::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target) {
  if (!texture) return;
  Call& call = Add(Kind::Copy, texture);
  call.hasSource = source != nullptr;
  if (source) call.source = *source;
  // Kept as floats so that all copies share one field; Issue turns them back into whole numbers.
  call.target = {static_cast<float>(target.x), static_cast<float>(target.y),
                 static_cast<float>(target.w), static_cast<float>(target.h)};
  // A target in whole pixels needs no spare border, unlike the float copies.
  Bound(call, target);
}

void FrameRecorder::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target) {
  if (!texture) return;
  Call& call = Add(Kind::CopyF, texture);
  call.hasSource = source != nullptr;
  if (source) call.source = *source;
  call.target = target;
  Bound(call, Reach(target.x, target.y, target.x + target.w, target.y + target.h, 1));
}

void FrameRecorder::CopyRotated(SDL_Texture* texture, const SDL_Rect* source,
                                const SDL_FRect& target, double angle, SDL_FPoint centre,
                                SDL_RendererFlip flip) {
  if (!texture) return;
  Call& call = Add(Kind::CopyRotated, texture);
  call.hasSource = source != nullptr;
  if (source) call.source = *source;
  call.target = target;
  call.angle = angle;
  call.centre = centre;
  call.flip = flip;
  // The corners turned about the centre; the renderer draws the turned picture in their box.
  const double radians = angle * M_PI / 180.0;
  // Positive angles turn clockwise, as y runs downwards: at 90 degrees a corner 10 to the right of
  // the centre moves to 10 below it. Mirroring stays inside the rectangle and does not affect the
  // corners.
  const auto c = static_cast<float>(std::cos(radians));
  const auto s = static_cast<float>(std::sin(radians));
  const float px = target.x + centre.x;
  const float py = target.y + centre.y;
  // Starting from the centre takes it into the box even when it lies outside the target; that can
  // make the region larger but not too small.
  float left = px, right = px, top = py, bottom = py;
  for (const SDL_FPoint corner :
       {SDL_FPoint{target.x, target.y}, SDL_FPoint{target.x + target.w, target.y},
        SDL_FPoint{target.x, target.y + target.h},
        SDL_FPoint{target.x + target.w, target.y + target.h}}) {
    const float dx = corner.x - px;
    const float dy = corner.y - py;
    const float x = px + dx * c - dy * s;
    const float y = py + dx * s + dy * c;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  Bound(call, Reach(left, top, right, bottom, 2));
}

void FrameRecorder::Fill(const SDL_Rect* rects, int count) {
  if (!rects || count <= 0) return;
  Call& call = Add(Kind::Fill, nullptr);
  TakeDrawState(call);
  // A position rather than a pointer, because the shared list may move as it grows.
  call.first = static_cast<int>(frame_.rects.size());
  call.count = count;
  SDL_Rect reach = rects[0];
  for (int i = 0; i < count; ++i) {
    frame_.rects.push_back(rects[i]);
    // One box around all the rectangles, the gaps between them included.
    reach = Union(reach, rects[i]);
  }
  Bound(call, reach);
}

void FrameRecorder::Fill(const SDL_FRect& rect) {
  Call& call = Add(Kind::FillF, nullptr);
  TakeDrawState(call);
  call.target = rect;
  Bound(call, Reach(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, 1));
}

void FrameRecorder::Clear() {
  Call& call = Add(Kind::Clear, nullptr);
  TakeDrawState(call);
  call.blend = SDL_BLENDMODE_NONE;  // a clear stores its colour whatever the blend mode
  call.clipped = false;
  // A clear covers the screen, so when its colour changes the damage passes the limit at once and
  // the whole frame is replayed.
  call.bounds = screen_;
}

void FrameRecorder::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                             const int* indices, int indexCount) {
  if (!vertices || count <= 0) return;
  Call& call = Add(Kind::Geometry, texture);
  call.first = static_cast<int>(frame_.vertices.size());
  call.count = count;
  // The indices are stored as given, counted from this call's own first vertex; Issue passes a
  // pointer to that vertex, so they need no shift.
  call.firstIndex = static_cast<int>(frame_.indices.size());
  // A count of 0 stands for vertices taken in their given order.
  call.indexCount = indices ? indexCount : 0;
  float left = vertices[0].position.x, right = left;
  float top = vertices[0].position.y, bottom = top;
  for (int i = 0; i < count; ++i) {
    frame_.vertices.push_back(vertices[i]);
    left = std::min(left, vertices[i].position.x);
    right = std::max(right, vertices[i].position.x);
    top = std::min(top, vertices[i].position.y);
    bottom = std::max(bottom, vertices[i].position.y);
  }
  if (indices) frame_.indices.insert(frame_.indices.end(), indices, indices + indexCount);
  Bound(call, Reach(left, top, right, bottom, 2));
}

// Holds for the calls recorded after it, until the next Clip; null lifts it. The renderer's clip
// is not changed until the replay.
void FrameRecorder::Clip(const SDL_Rect* clip) {
  clipped_ = clip != nullptr;
  clip_ = clip ? *clip : SDL_Rect{};
}

// True when both calls would paint the same pixels in the same place. Their positions in the
// shared lists are not compared, as those shift when an earlier call comes or goes; the contents
// found there are compared instead.
bool FrameRecorder::Same(const Call& a, const Frame& inA, const Call& b, const Frame& inB) {
  if (a.kind != b.kind || a.texture != b.texture || a.version != b.version ||
      !SameColor(a.color, b.color) || a.blend != b.blend || a.scale != b.scale ||
      a.hasSource != b.hasSource || (a.hasSource && !SameRect(a.source, b.source)) ||
      a.target.x != b.target.x || a.target.y != b.target.y || a.target.w != b.target.w ||
      a.target.h != b.target.h || a.angle != b.angle || a.centre.x != b.centre.x ||
      a.centre.y != b.centre.y || a.flip != b.flip || a.clipped != b.clipped ||
      (a.clipped && !SameRect(a.clip, b.clip)) || a.count != b.count ||
      a.indexCount != b.indexCount || !SameRect(a.bounds, b.bounds))
    return false;
  if (a.kind == Kind::Fill) return SameRun(inA.rects, a.first, inB.rects, b.first, a.count);
  if (a.kind == Kind::Geometry) {
    return SameRun(inA.vertices, a.first, inB.vertices, b.first, a.count) &&
           SameRun(inA.indices, a.firstIndex, inB.indices, b.firstIndex, a.indexCount);
  }
  return true;
}

void FrameRecorder::AddDamage(const SDL_Rect& rect) {
  if (Area(rect) == 0 || presentWhole_) return;
  damage_.push_back(rect);
  // Overlapping regions are counted twice at this stage, so the limit may be reached early. On a
  // 1280 by 720 screen it is 460800 pixels.
  damagedArea_ += Area(rect);
  // Past half the window, clipping the replay to regions saves little.
  if (damagedArea_ * 2 > Area(screen_)) presentWhole_ = true;
}

void FrameRecorder::FindDamage() {
  damage_.clear();
  damagedArea_ = 0;
  // The request for a whole frame is used up here and holds for one Render.
  presentWhole_ = !incremental_ || whole_;
  whole_ = false;
  if (presentWhole_) return;
  const std::vector<Call>& now = frame_.calls;
  const std::vector<Call>& before = last_.calls;
  // Walks both lists side by side, i through the new calls and j through the old ones.
  size_t i = 0;
  size_t j = 0;
  while (i < now.size() && j < before.size() && !presentWhole_) {
    if (Same(now[i], frame_, before[j], last_)) {
      ++i;
      ++j;
      continue;
    }
    // Calls added or dropped in between: the lists meet again a few calls on.
    size_t dropped = 0;
    // Is the new call found a little further on in the old list? Then the old ones before it were
    // dropped. From A B C D to A C D, C is found one step past B: the bounds of B are damaged and
    // the walk goes on with C against C.
    for (size_t k = 1; k <= kLookAhead && j + k < before.size() && dropped == 0; ++k) {
      if (Same(now[i], frame_, before[j + k], last_)) dropped = k;
    }
    size_t added = 0;
    // The same search the other way round, for calls that are new in this frame; tried when the
    // first search found nothing.
    for (size_t k = 1; k <= kLookAhead && i + k < now.size() && added == 0 && dropped == 0; ++k) {
      if (Same(now[i + k], frame_, before[j], last_)) added = k;
    }
    if (dropped > 0) {
      for (size_t k = 0; k < dropped; ++k)
        AddDamage(before[j + k].bounds);
      j += dropped;
    } else if (added > 0) {
      for (size_t k = 0; k < added; ++k)
        AddDamage(now[i + k].bounds);
      i += added;
    } else {
      // No match either way: the call changed in place. Both bounds are needed, the new one to
      // paint it and the old one to uncover what was behind it when it has moved.
      AddDamage(now[i++].bounds);
      AddDamage(before[j++].bounds);
    }
  }
  // Whatever remains of either list was added or dropped at the end. After a break for a whole
  // frame these loops change nothing, as AddDamage then returns at once.
  for (; i < now.size(); ++i)
    AddDamage(now[i].bounds);
  for (; j < before.size(); ++j)
    AddDamage(before[j].bounds);
  if (!presentWhole_) MergeDamage();
}

void FrameRecorder::MergeDamage() {
  // Overlapping regions always join, so that no pixel is drawn twice over itself.
  bool joined = true;
  // Starts over after each join, since the larger region may now touch one already passed. Each
  // join removes a region, so the loop ends.
  while (joined) {
    joined = false;
    for (size_t a = 0; a < damage_.size() && !joined; ++a) {
      for (size_t b = a + 1; b < damage_.size() && !joined; ++b) {
        const SDL_Rect both = Union(damage_[a], damage_[b]);
        // Two regions of 20 by 20 side by side with a gap of 100 join: the union is 140 * 20 =
        // 2800, within 400 + 400 + 2304 = 3104. With a gap of 200 it would be 4800, and they stay
        // apart.
        if (SDL_HasIntersection(&damage_[a], &damage_[b]) ||
            Area(both) <= Area(damage_[a]) + Area(damage_[b]) + kJoinSlack) {
          damage_[a] = both;
          damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(b));
          joined = true;
        }
      }
    }
    if (!joined && damage_.size() > kMostRegions) {
      // Too many: the two that waste least together join.
      size_t bestA = 0, bestB = 1;
      // Negative means no pair has been tried yet. Regions that overlap have been joined by now,
      // so a real waste is never below zero.
      long least = -1;
      for (size_t a = 0; a < damage_.size(); ++a) {
        for (size_t b = a + 1; b < damage_.size(); ++b) {
          const long waste =
              Area(Union(damage_[a], damage_[b])) - Area(damage_[a]) - Area(damage_[b]);
          if (least < 0 || waste < least) least = waste, bestA = a, bestB = b;
        }
      }
      damage_[bestA] = Union(damage_[bestA], damage_[bestB]);
      damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(bestB));
      joined = true;
    }
  }
  // Counted afresh, because joining removes double counting but takes in the gaps between regions.
  damagedArea_ = 0;
  for (const SDL_Rect& region : damage_)
    damagedArea_ += Area(region);
  if (damagedArea_ * 2 > Area(screen_)) presentWhole_ = true;
}

// Null turns clipping off. The clip last set is remembered, which holds as long as the replay sets
// clips through here alone.
void FrameRecorder::SetClip(const SDL_Rect* clip) {
  // Most calls share their clip with the one before.
  if (clipKnown_ && (clip != nullptr) == clipSet_ && (!clip || SameRect(*clip, clipApplied_)))
    return;
  SDL_RenderSetClipRect(renderer_, clip);
  clipKnown_ = true;
  clipSet_ = clip != nullptr;
  if (clip) clipApplied_ = *clip;
}

// Replays one call, within a region or, with null, over the whole frame. It reads rectangles,
// vertices and indices from the current frame, so it has to run before Render swaps the two.
void FrameRecorder::Issue(const Call& call, const SDL_Rect* region) {
  SDL_Rect clip = call.clipped ? call.clip : screen_;
  // The call's own clip and the region both apply; where they do not meet there is nothing to
  // draw.
  if (region && !SDL_IntersectRect(&clip, region, &clip)) return;
  const bool cut = region || call.clipped;
  SetClip(cut ? &clip : nullptr);
  // Puts back the state noted at recording, as the same texture or the renderer may have been set
  // differently by later calls.
  if (call.texture) {
    SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(call.texture, call.color.a);
    SDL_SetTextureBlendMode(call.texture, call.blend);
    SDL_SetTextureScaleMode(call.texture, call.scale);
  } else {
    SDL_SetRenderDrawColor(renderer_, call.color.r, call.color.g, call.color.b, call.color.a);
    SDL_SetRenderDrawBlendMode(renderer_, call.blend);
  }
  const SDL_Rect* source = call.hasSource ? &call.source : nullptr;
  switch (call.kind) {
    case Kind::Copy: {
      const SDL_Rect target{static_cast<int>(call.target.x), static_cast<int>(call.target.y),
                            static_cast<int>(call.target.w), static_cast<int>(call.target.h)};
      SDL_RenderCopy(renderer_, call.texture, source, &target);
      break;
    }
    case Kind::CopyF:
      SDL_RenderCopyF(renderer_, call.texture, source, &call.target);
      break;
    case Kind::CopyRotated:
      SDL_RenderCopyExF(renderer_, call.texture, source, &call.target, call.angle, &call.centre,
                        call.flip);
      break;
    case Kind::Fill:
      SDL_RenderFillRects(renderer_, &frame_.rects[static_cast<size_t>(call.first)], call.count);
      break;
    case Kind::FillF:
      SDL_RenderFillRectF(renderer_, &call.target);
      break;
    case Kind::Clear:
      // A clear ignores the clip; within a region it is a plain fill of the region.
      if (region) {
        // Without blending the fill replaces the old pixels, alpha included, as a clear would.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
      } else {
        SDL_RenderClear(renderer_);
      }
      break;
    case Kind::Geometry:
      SDL_RenderGeometry(
          renderer_, call.texture, &frame_.vertices[static_cast<size_t>(call.first)], call.count,
          call.indexCount > 0 ? &frame_.indices[static_cast<size_t>(call.firstIndex)] : nullptr,
          call.indexCount);
      break;
  }
}

void FrameRecorder::Render() {
  // Anyone may have set a clip since the last frame.
  clipKnown_ = false;
  // A frame drawn but never shown (a screenshot taken while the window keeps the picture
  // before) changed regions the screen has not had: this one goes to it whole.
  if (unshown_) whole_ = true;
  // Stays set until Present, so a second Render without one in between is whole.
  unshown_ = true;
  FindDamage();
  redrawnPixels_ = 0;
  if (presentWhole_) {
    for (const Call& call : frame_.calls)
      Issue(call, nullptr);
    redrawnPixels_ = Area(screen_);
  } else {
    for (const SDL_Rect& region : damage_) {
      // The calls are replayed in their recorded order for each region, background first, so that
      // whatever lies over or under a changed call comes out right. The regions do not overlap
      // after merging, so a translucent call is not blended twice onto a pixel.
      for (const Call& call : frame_.calls) {
        if (SDL_HasIntersection(&call.bounds, &region)) Issue(call, &region);
      }
      redrawnPixels_ += Area(region);
    }
  }
  // Leaves the renderer without a clip for whoever draws next.
  SetClip(nullptr);
  std::swap(frame_, last_);  // BeginFrame empties the older one for the next frame
}

// Goes by what the latest Render decided, so it belongs after it.
void FrameRecorder::Present() {
  unshown_ = false;
  if (presentWhole_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // Nothing changed, so the window keeps its picture and no update is sent.
  if (damage_.empty()) return;
  // Only the regions drawn again go to the screen; the rest of the window is as it was.
  SDL_RenderFlush(renderer_);
  // The flush comes first because SDL queues its drawing; the window surface would otherwise not
  // have the new pixels yet.
  SDL_UpdateWindowSurfaceRects(window_, damage_.data(), static_cast<int>(damage_.size()));
}

}  // namespace backend
