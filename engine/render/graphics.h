#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/color.h"
#include "engine/render/draw_context.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Drawable;
class GameObject;
class GlobalLight;
class Log;
class SortingGroup;
struct Time;

// The drawing service: knows every live drawable, camera, light and sorting group, names the
// sprites and sorting layers, and builds a frame's draw list on demand. Nothing here runs
// unless someone asks for a frame, so headless runs pay nothing for drawing.
class Graphics {
 public:
  Graphics(Log& log, const Time& time);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Sprite names are interned once; draw items carry the number.
  int SpriteId(std::string_view name);
  const std::string& SpriteName(int id) const { return spriteNames_.at(static_cast<size_t>(id)); }
  size_t SpriteCount() const { return spriteNames_.size(); }

  // Layers from back to front. The default list is below; an unknown name is added in front
  // of all others (and said once in the log).
  static constexpr std::string_view kDefaultLayers[] = {
      "Background", "Ground", "GroundOverlay", "Default", "Objects", "Air", "Foreground", "Cursor"};
  int SortingLayer(std::string_view name);
  const std::vector<std::string>& SortingLayers() const { return layers_; }

  // The window's drawable size in pixels and its high-DPI scale (pixels per logical point).
  void SetScreenSize(int width, int height, float dpiScale = 1);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  float DpiScale() const { return dpiScale_; }

  // The first enabled camera, or none.
  Camera* MainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
  Color LightTint() const;

  // Text widths: the backend measures with its font; without one, an estimate.
  using TextMeasure = std::function<float(std::string_view text, float pixels)>;
  void SetTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
  float MeasureText(std::string_view text, float pixels) const;

  // The frame as the main camera sees it: world items sorted back to front and culled to the
  // view, then whatever the overlay listeners add in screen space.
  void BuildDrawList(DrawList& out);
  Event<DrawList&> onOverlay;

  // Registration, called by the behaviours themselves.
  void AddDrawable(Drawable& drawable);
  void RemoveDrawable(Drawable& drawable);
  size_t DrawableCount() const { return drawables_.size(); }
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void AddLight(GlobalLight& light);
  void RemoveLight(GlobalLight& light);
  void AddSortingGroup(SortingGroup& group);
  void RemoveSortingGroup(SortingGroup& group);
  // The nearest sorting group on the object or above it.
  const SortingGroup* GroupOf(const GameObject& object) const;
  uint64_t GroupSequence(const SortingGroup& group) const;

 private:
  Log* log_;
  const Time* time_;
  std::vector<std::string> spriteNames_;
  std::unordered_map<std::string, int> spriteIds_;
  std::vector<std::string> layers_;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  float dpiScale_ = 1;
  std::vector<Drawable*> drawables_;
  std::vector<Camera*> cameras_;
  std::vector<GlobalLight*> lights_;
  std::unordered_map<const GameObject*, std::pair<SortingGroup*, uint64_t>> groups_;
  uint64_t nextSequence_ = 1;
  TextMeasure measure_;
  // Reused frame to frame.
  std::vector<DrawItem> scratch_;
  std::vector<DrawContext::SortKey> keys_;
  std::vector<uint32_t> order_;
};

}  // namespace engine
