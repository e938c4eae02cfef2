#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace backend {

// Fills rounded rectangles (or only their border, a ring) as triangles with a soft edge that
// stands in for anti-aliasing, into whichever renderer it is given.
class RoundedGeometry {
 public:
  // Width of the soft edge outside the shape.
  static constexpr float kFeather = 1.2f;

  // With `ring` > 0 only the border that many pixels thick.
  void Draw(SDL_Renderer* renderer, SDL_FRect rect, float radius, SDL_Color solid, float ring);
  // Only works out the triangles, for a caller that draws them itself.
  void Build(SDL_FRect rect, float radius, SDL_Color solid, float ring);
  const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

 private:
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace backend
