/*
 * Paints wet or snowy patches into a texture over the field and lets them fade. Start sizes the
 * picture; WateringCan and Sprinkler then turn world positions into pixels, and their disc or line
 * goes through Set, which stores the colour, copies it to the texture and widens a rectangle
 * around the painted pixels. Update runs Dry, which lowers the alpha inside that rectangle and
 * hides the sprite once all of it is clear. Until Start has filled the colour array, discs and
 * lines paint nothing.
 */
#include "game/field/wet_overlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/render/runtime_texture.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/performance_controller.h"
#include "game/core/utils.h"
#include "game/field/grid_controller.h"
#include "game/progression/day_controller.h"

namespace game {

void WetOverlay::Awake() {
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (auto* controller = scene().Find("GameController")) {
    if (auto* day = controller->GetComponent<DayController>())
      Listen(day->OnNewSeason, [this](Season season) { OnSeasonChange(season); });
  }
}

void WetOverlay::Start() {
  // The sprite covers the field; the object stands at four times the sprite's size.
  engine::Vec3Int level{12, 12, 0};
  if (auto* controller = scene().Find("GameController")) {
    if (auto* grid = controller->GetComponent<GridController>()) level = grid->GetLevelSize();
    // A game loaded in winter paints snow from the start.
    if (auto* day = controller->GetComponent<DayController>()) OnSeasonChange(day->currentSeason);
  }
  const engine::Vec2 scale = gameObject().LocalScale();
  const float side = static_cast<float>(std::max(std::max(level.x, level.y), 1));
  // Half the field's side in the object's local units: a side of 12 at scale 4 gives 12 / 8 = 1.5.
  extents_ = {side / (2 * scale.x), side / (2 * scale.y)};
  pixelsPerUnit_ = kTextureSize / (2 * extents_.x);
  width = 2 * extents_.x * pixelsPerUnit_;
  height = 2 * extents_.y * pixelsPerUnit_;
  texture = std::make_shared<engine::RuntimeTexture>(kTextureSize, kTextureSize, true);
  colors.assign(static_cast<size_t>(kTextureSize) * kTextureSize, engine::Color::Clear());
  texture->Fill(engine::Color::Clear());
  if (spriteRenderer) {
    spriteRenderer->size = {2 * extents_.x, 2 * extents_.y};
    spriteRenderer->SetTexture(texture);
    // A dry field draws nothing: without a graphics card a see-through layer over the whole
    // screen still costs its every pixel.
    spriteRenderer->SetEnabled(false);
  }
}

bool WetOverlay::Paused() const {
  // Low performance stops drying as well as watering, so patches already painted stay as they are.
  return PerformanceController::instance && PerformanceController::instance->lowPerformance;
}

engine::Vec2Int WetOverlay::ToPixel(engine::Vec2 world) const {
  const engine::Vec3 origin = gameObject().Position();
  const engine::Vec2 scale = gameObject().LocalScale();
  // Undoes the object's position and scale, then shifts by half the extent: the object's own
  // position lands mid-picture and the left edge at pixel 0.
  const float x = ((world.x - origin.x) / scale.x + extents_.x) * pixelsPerUnit_;
  const float y = ((world.y - origin.y) / scale.y + extents_.y) * pixelsPerUnit_;
  // Far off the field (or not a number) is simply outside the picture.
  auto axis = [](float v) {
    // Clamped first, because converting a float beyond int's range is undefined behaviour.
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e6f, 1e6f)) : -1000000;
  };
  return {axis(x), axis(y)};
}

engine::Color WetOverlay::Pixel(int x, int y) const {
  if (!Inside(x, y) || colors.empty()) return engine::Color::Clear();
  return colors[static_cast<size_t>(y) * kTextureSize + x];
}

void WetOverlay::Set(int x, int y, engine::Color color) {
  // Whoever paints, the paint dries.
  fullyDried = false;
  if (spriteRenderer) spriteRenderer->SetEnabled(true);
  const size_t at = static_cast<size_t>(y) * kTextureSize + x;
  colors[at] = color;
  Upload(at);
  // The rectangle must hold every painted pixel: Dry visits nothing else, so one left out would
  // never fade.
  wetMin_ = {std::min(wetMin_.x, x), std::min(wetMin_.y, y)};
  wetMax_ = {std::max(wetMax_.x, x), std::max(wetMax_.y, y)};
}

void WetOverlay::WateringCan(engine::Vec2 position) {
  if (Paused() || !Utils::RateLimiter(engine().time(), 10)) return;
  fullyDried = false;
  const engine::Vec2Int pixel = ToPixel(position);
  ChangePixels(pixel.x, pixel.y, diameter, wetColor);
}

void WetOverlay::Sprinkler(engine::Vec2 position, float rotation, float radius) {
  if (Paused() || !Utils::RateLimiter(engine().time(), 4)) return;
  fullyDried = false;
  const float radians = rotation * std::numbers::pi_v<float> / 180;
  // Half the line, as a world offset: rotation 0 and radius 2 give (2, 0), so the line runs from x
  // - 2 to x + 2.
  const engine::Vec2 arm{std::cos(radians) * radius, std::sin(radians) * radius};
  const engine::Vec2Int from = ToPixel({position.x - arm.x, position.y - arm.y});
  const engine::Vec2Int to = ToPixel({position.x + arm.x, position.y + arm.y});
  ChangePixelsLine(from.x, from.y, to.x, to.y, wetColor);
}

void WetOverlay::ChangePixels(int x, int y, int brush, engine::Color color) {
  if (colors.empty()) return;
  const int r = brush / 2;
  for (int row = y - r; row < y + r; ++row) {
    for (int a = -r; a < r; ++a) {
      // Keeps the offsets within a circle. A brush of 4 has r = 2 and offsets -2 to 1; the corner
      // (-2, -2) gives 8 > 4 and is skipped.
      if (Inside(x + a, row) && (row - y) * (row - y) + a * a <= r * r) Set(x + a, row, color);
    }
  }
}

void WetOverlay::ChangePixelsLine(int x0, int y0, int x1, int y1, engine::Color color) {
  if (colors.empty()) return;
  // A line that lies wholly off the picture paints nothing and is not walked.
  const int size = kTextureSize;
  if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= size && x1 >= size) ||
      (y0 >= size && y1 >= size))
    return;
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  // Bresenham's line, with dy held negative so one error term serves both axes. From (0, 0) to (2,
  // 1) the error starts at 1 and the pixels are (0, 0), (1, 1) and (2, 1).
  int error = dx + dy;
  for (int x = x0, y = y0;;) {
    // Checked for each pixel, since a line can start outside the picture and cross it.
    if (Inside(x, y)) Set(x, y, color);
    if (x == x1 && y == y1) break;
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void WetOverlay::Update() {
  if (!Paused() && Utils::RateLimiter(engine().time(), 10) && !fullyDried) Dry();
}

void WetOverlay::Dry() {
  // Assumed true until a pixel with alpha left turns up. One that reaches zero in this pass still
  // counts as wet, so the sprite is hidden a pass later.
  fullyDried = true;
  const float step = engine().time().deltaTime;
  // Only the part that was ever painted since it last dried out can hold water.
  for (int y = std::max(wetMin_.y, 0); y <= wetMax_.y; ++y) {
    for (int x = std::max(wetMin_.x, 0); x <= wetMax_.x; ++x) {
      engine::Color& c = colors[static_cast<size_t>(y) * kTextureSize + x];
      if (c.a == 0) continue;
      c.a = std::max(0.0f, c.a - step);
      fullyDried = false;
      Upload(static_cast<size_t>(y) * kTextureSize + x);
    }
  }
  if (fullyDried) {
    // An inverted, empty rectangle: Dry's loops have nothing to walk, and the next Set shrinks it
    // to exactly its own pixel.
    wetMin_ = {kTextureSize, kTextureSize};
    wetMax_ = {-1, -1};
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
  }
}

void WetOverlay::Upload(size_t at) {
  if (!texture) return;
  // Pixel by pixel as they change: the texture is then uploaded whole once a frame at most.
  const engine::Color& c = colors[at];
  // Four bytes per pixel, so pixel 10 starts at byte 40.
  uint8_t* pixel = &texture->MutableBytes()[at * 4];
  pixel[0] = engine::Color::ToByte(c.r);
  pixel[1] = engine::Color::ToByte(c.g);
  pixel[2] = engine::Color::ToByte(c.b);
  pixel[3] = engine::Color::ToByte(c.a);
}

void WetOverlay::OnSeasonChange(Season season) {
  switch (season) {
    case Season::Spring:
    case Season::Summer:
    case Season::Fall:
      // Affects later painting only; pixels already in the picture keep their colour while they
      // fade.
      wetColor = rainColor;
      break;
    case Season::Winter:
      wetColor = snowColor;
      break;
    default:
      break;
  }
}

}  // namespace game
