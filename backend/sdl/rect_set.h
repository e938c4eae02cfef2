#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace backend {

// A region of whole pixels kept as rectangles that do not overlap: what is left of a shape to
// draw once the parts that something opaque will cover later are cut away.
class RectSet {
 public:
  RectSet() = default;
  explicit RectSet(const SDL_Rect& rect) { Add(rect); }

  void Add(const SDL_Rect& rect);
  // Cuts `rect` away. The region may split into more pieces; past `kMostPieces` it is left
  // whole instead (drawing a little more is always right, drawing less never is).
  void Subtract(const SDL_Rect& rect);
  // Keeps only what lies inside `rect`.
  void Intersect(const SDL_Rect& rect);
  const std::vector<SDL_Rect>& Pieces() const { return pieces_; }
  bool Empty() const { return pieces_.empty(); }
  long Area() const;

  static constexpr size_t kMostPieces = 48;

 private:
  std::vector<SDL_Rect> pieces_;
  std::vector<SDL_Rect> scratch_;
};

}  // namespace backend
