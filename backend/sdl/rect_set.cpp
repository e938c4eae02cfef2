/*
 * Cuts and clips a region held as a list of rectangles. Subtract and Intersect build their result
 * in scratch_ and swap it with pieces_, so both buffers keep their capacity for the next call. Add
 * does not look for overlaps: callers must add disjoint rectangles, or Area counts shared pixels
 * twice.
 */
#include "backend/sdl/rect_set.h"

#include <algorithm>

namespace backend {

void RectSet::Add(const SDL_Rect& rect) {
  if (rect.w > 0 && rect.h > 0) pieces_.push_back(rect);
}

void RectSet::Subtract(const SDL_Rect& cut) {
  if (cut.w <= 0 || cut.h <= 0) return;
  scratch_.clear();
  for (const SDL_Rect& piece : pieces_) {
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&piece, &cut, &overlap)) {
      scratch_.push_back(piece);
      continue;
    }
    // Above and below the cut across the whole piece, then left and right of it beside it.
    const int top = overlap.y - piece.y;
    const int bottom = piece.y + piece.h - (overlap.y + overlap.h);
    const int left = overlap.x - piece.x;
    const int right = piece.x + piece.w - (overlap.x + overlap.w);
    // A 10x10 piece cut by 4x4 at its 3,3 leaves two 10x3 strips and two 3x4 ones: 84 pixels.
    if (top > 0) scratch_.push_back({piece.x, piece.y, piece.w, top});
    if (bottom > 0) scratch_.push_back({piece.x, overlap.y + overlap.h, piece.w, bottom});
    if (left > 0) scratch_.push_back({piece.x, overlap.y, left, overlap.h});
    if (right > 0) scratch_.push_back({overlap.x + overlap.w, overlap.y, right, overlap.h});
  }
  // pieces_ is still untouched here, so returning drops the cut.
  if (scratch_.size() > kMostPieces) return;
  pieces_.swap(scratch_);
}

void RectSet::Intersect(const SDL_Rect& rect) {
  scratch_.clear();
  for (const SDL_Rect& piece : pieces_) {
    SDL_Rect overlap;
    if (SDL_IntersectRect(&piece, &rect, &overlap)) scratch_.push_back(overlap);
  }
  pieces_.swap(scratch_);
}

long RectSet::Area() const {
  long area = 0;
  for (const SDL_Rect& piece : pieces_)
    area += static_cast<long>(piece.w) * piece.h;
  return area;
}

}  // namespace backend
