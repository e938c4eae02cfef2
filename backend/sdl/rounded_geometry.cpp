/*
 * Turns a rounded rectangle into a triangle mesh. Outline lists the points around a shape, and
 * Build joins such outlines into bands: a feather fading to clear outside, then either a centre
 * fan for a filled shape or a solid border with a second feather for a ring. Draw calls Build and
 * hands the result to SDL. Each Build replaces the vertices and indices of the one before, so a
 * caller must use them first.
 */
#include "backend/sdl/rounded_geometry.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

constexpr float kPi = 3.14159265f;
// Corner segments: about one per three pixels of radius, so big hills stay round too.
int CornerSteps(float radius) {
  // Radius 6 gives 2, raised to 4; 30 gives 10; 300 gives 100, held at 32.
  return std::clamp(static_cast<int>(radius / 3), 4, 32);
}

// The outline of a rounded rectangle, clockwise from the top-left corner's start.
// Every outline of one shape uses the same step count, so that bands join point to point.
void Outline(SDL_FRect r, float radius, int steps, std::vector<SDL_FPoint>& out) {
  out.clear();
  // At most half the shorter side, so corners never cross; a hole with a negative size gets radius
  // 0.
  radius = std::max(0.0f, std::min({radius, r.w * 0.5f, r.h * 0.5f}));
  const SDL_FPoint centres[4] = {{r.x + radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius}};
  for (int corner = 0; corner < 4; ++corner) {
    // Angle pi points left, and since y grows downwards a rising angle turns clockwise: the first
    // corner runs from its left end to its top.
    const float start = kPi + corner * kPi * 0.5f;
    // Both ends are included, giving 4 * (steps + 1) points; the straight sides are the gaps
    // between one corner's last point and the next one's first.
    for (int i = 0; i <= steps; ++i) {
      const float a = start + (kPi * 0.5f) * static_cast<float>(i) / steps;
      out.push_back(
          {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
    }
  }
}

}  // namespace

void RoundedGeometry::Draw(SDL_Renderer* renderer, SDL_FRect rect, float radius, SDL_Color solid,
                           float ring) {
  Build(rect, radius, solid, ring);
  SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void RoundedGeometry::Build(SDL_FRect rect, float radius, SDL_Color solid, float ring) {
  std::vector<SDL_FPoint> outer;
  std::vector<SDL_FPoint> inner;
  SDL_Color clear = solid;
  clear.a = 0;
  vertices_.clear();
  indices_.clear();
  auto vertex = [this](SDL_FPoint p, SDL_Color c) {
    vertices_.push_back({p, c, {0, 0}});
    return static_cast<int>(vertices_.size() - 1);
  };
  // A band between two outlines of the same point count, coloured from one to the other.
  auto band = [&](const std::vector<SDL_FPoint>& a, SDL_Color ca, const std::vector<SDL_FPoint>& b,
                  SDL_Color cb) {
    const int n = static_cast<int>(a.size());
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
      vertex(a[i], ca);
      vertex(b[i], cb);
    }
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      // Points of a and b alternate in the buffer, a at even offsets from base and b at odd ones;
      // j wraps to 0 to close the band.
      const int a0 = base + 2 * i, b0 = a0 + 1, a1 = base + 2 * j, b1 = a1 + 1;
      indices_.insert(indices_.end(), {a0, b0, a1, a1, b0, b1});
    }
  };
  auto grown = [](SDL_FRect r, float by) {
    return SDL_FRect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
  };

  const int steps = CornerSteps(radius);
  Outline(rect, radius, steps, outer);
  std::vector<SDL_FPoint> feather;
  // The radius grows with the rectangle, so both arcs share their centres and the feather is
  // equally wide all round.
  Outline(grown(rect, kFeather), radius + kFeather, steps, feather);
  band(outer, solid, feather, clear);
  if (ring > 0) {
    const SDL_FRect hole = grown(rect, -ring);
    Outline(hole, std::max(0.0f, radius - ring), steps, inner);
    band(outer, solid, inner, solid);
    std::vector<SDL_FPoint> innerFeather;
    Outline(grown(hole, -kFeather), std::max(0.0f, radius - ring - kFeather), steps, innerFeather);
    band(inner, solid, innerFeather, clear);
  } else {
    // The shape is convex, so a fan from its centre fills it.
    const int centre = vertex({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, solid);
    const int base = static_cast<int>(vertices_.size());
    for (const auto& p : outer)
      vertex(p, solid);
    const int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i)
      indices_.insert(indices_.end(), {centre, base + i, base + (i + 1) % n});
  }
}

}  // namespace backend
