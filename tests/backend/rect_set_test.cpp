/*
 * Runs the same cuts on a `RectSet` and on a plain bitmap, then compares the two pixel by pixel.
 * The bitmap is slow but simple enough to serve as the reference. `ExpectSame` paints the set's
 * pieces into a second bitmap, so gaps, overlaps and strays all show up as a differing cell.
 */
#include "backend/sdl/rect_set.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using backend::RectSet;

constexpr int kSize = 40;

// The same region as a bitmap, to check the rectangles against pixel by pixel.
struct Bitmap {
  std::array<std::array<int, kSize>, kSize> cells{};
  void Set(const SDL_Rect& r, int value) {
    // Clamped to the grid, so a cut may hang over the edge: {-5, 10, 12, 40} clears x 0 to 6 and y
    // 10 to 39.
    for (int y = std::max(0, r.y); y < std::min(kSize, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(kSize, r.x + r.w); ++x)
        cells[y][x] = value;
  }
};

// Every pixel of the model is covered exactly once, and nothing else.
void ExpectSame(const RectSet& set, const Bitmap& model, const char* what) {
  Bitmap drawn;
  for (const SDL_Rect& piece : set.Pieces()) {
    for (int y = piece.y; y < piece.y + piece.h; ++y) {
      for (int x = piece.x; x < piece.x + piece.w; ++x) {
        // Guards the array access below; a failure leaves this helper at once.
        ASSERT_TRUE(x >= 0 && x < kSize && y >= 0 && y < kSize) << what;
        // Counts rather than marks, so two overlapping pieces give 2, which never equals the
        // model's 0 or 1.
        ++drawn.cells[y][x];
      }
    }
  }
  long area = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      EXPECT_EQ(drawn.cells[y][x], model.cells[y][x]) << what << " at " << x << "," << y;
      area += model.cells[y][x];
    }
  }
  EXPECT_EQ(set.Area(), area) << what;
}

TEST(RectSetTest, CutsLeaveExactlyWhatIsNotCovered) {
  struct Case {
    const char* what;
    SDL_Rect start;
    std::vector<SDL_Rect> cuts;
  };
  const Case cases[] = {
      {"a hole in the middle", {2, 2, 30, 20}, {{10, 8, 5, 5}}},
      {"a cut over one edge", {2, 2, 30, 20}, {{-5, 10, 12, 40}}},
      {"a cut that misses", {2, 2, 10, 10}, {{20, 20, 5, 5}}},
      {"a cut over everything", {2, 2, 10, 10}, {{0, 0, 40, 40}}},
      {"a card over its shadow", {4, 6, 30, 20}, {{6, 4, 26, 18}, {5, 8, 28, 10}}},
      {"touching cuts", {0, 0, 20, 20}, {{0, 0, 10, 20}, {10, 0, 10, 10}}},
      {"many cuts",
       {0, 0, 40, 40},
       {{3, 3, 4, 4}, {10, 1, 3, 30}, {20, 20, 15, 2}, {1, 30, 38, 3}}},
      {"an empty cut", {0, 0, 10, 10}, {{5, 5, 0, 3}}},
  };
  for (const Case& c : cases) {
    RectSet set(c.start);
    Bitmap model;
    model.Set(c.start, 1);
    for (const SDL_Rect& cut : c.cuts) {
      set.Subtract(cut);
      model.Set(cut, 0);
    }
    ExpectSame(set, model, c.what);
  }
}

TEST(RectSetTest, IntersectingKeepsOnlyTheInside) {
  RectSet set({0, 0, 30, 30});
  set.Subtract({10, 10, 10, 10});
  set.Intersect({5, 15, 30, 20});
  Bitmap model;
  // Clipping 0..30 by 5..35 across and 15..35 down leaves 25 x 15 at (5, 15). The upper half of
  // the hole lies outside that and is already 0.
  model.Set({5, 15, 25, 15}, 1);
  model.Set({10, 10, 10, 10}, 0);
  ExpectSame(set, model, "clipped ring");
}

TEST(RectSetTest, PastTheMostPiecesACutIsSkippedAndTheRegionStaysExact) {
  RectSet set({0, 0, kSize, kSize});
  Bitmap model;
  model.Set({0, 0, kSize, kSize}, 1);
  int skipped = 0;
  // A grid of pinholes splits the region into more pieces than it keeps.
  for (int y = 1; y < kSize; y += 3) {
    for (int x = 1; x < kSize; x += 3) {
      // The pinholes lie 3 apart and inside the region, so a cut that is carried out must lower
      // the area by 1. An unchanged area therefore means it was skipped, and the model must skip
      // it too.
      const long before = set.Area();
      set.Subtract({x, y, 1, 1});
      if (set.Area() == before) {
        ++skipped;  // left whole: drawn a little more, never less
      } else {
        model.Set({x, y, 1, 1}, 0);
      }
    }
  }
  // Without a skipped cut the limit was never reached and the test would prove nothing about it.
  EXPECT_GT(skipped, 0);
  EXPECT_LE(set.Pieces().size(), RectSet::kMostPieces);
  ExpectSame(set, model, "pinholes");
}

}  // namespace
