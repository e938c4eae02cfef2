/*
 * Checks the two pixel operations of the software canvas against results worked out by hand or by
 * a second route: `Resample` on small pictures, and both forms of `PixelCanvas::Over` against each
 * other. Pictures are plain RGBA byte vectors, four bytes to a pixel, which the helpers build and
 * index.
 */
#include "backend/sdl/pixel_canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using backend::PixelCanvas;
using backend::Resample;

using Rgba = std::array<uint8_t, 4>;

std::vector<uint8_t> Filled(int width, int height, Rgba colour) {
  std::vector<uint8_t> out;
  for (int i = 0; i < width * height; ++i)
    out.insert(out.end(), colour.begin(), colour.end());
  return out;
}

// Expects rows without padding: in a picture 2 wide, pixel (1, 1) starts at byte (1 * 2 + 1) * 4 =
// 12.
Rgba At(const std::vector<uint8_t>& pixels, int width, int x, int y) {
  const size_t i = static_cast<size_t>(y * width + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

TEST(ResampleTest, HalvingAveragesEachBlockWithoutDarkeningTransparentParts) {
  // Left column opaque red, right column clear black, in every 2 x 2 block; the bottom right
  // block is half blue and half green.
  std::vector<uint8_t> picture;
  const Rgba red{255, 0, 0, 255}, clear{0, 0, 0, 0}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  const Rgba rows[4][4] = {{red, clear, red, clear},
                           {red, clear, red, clear},
                           {red, clear, blue, green},
                           {red, clear, blue, green}};
  for (const auto& row : rows)
    for (const Rgba& p : row)
      picture.insert(picture.end(), p.begin(), p.end());
  const std::vector<uint8_t> half = Resample(picture.data(), 4, 4, 16, 2, 2);
  // Two opaque and two clear pixels give alpha 510 / 4 = 127.5, rounded to 128. Red stays 255
  // because colour is weighted by alpha; a plain average would halve it.
  EXPECT_EQ(At(half, 2, 0, 0), (Rgba{255, 0, 0, 128}));
  EXPECT_EQ(At(half, 2, 1, 0), (Rgba{255, 0, 0, 128}));
  EXPECT_EQ(At(half, 2, 0, 1), (Rgba{255, 0, 0, 128}));
  // All four pixels are opaque here, so blue and green each average to 127.5, rounded to 128, and
  // alpha stays full.
  EXPECT_EQ(At(half, 2, 1, 1), (Rgba{0, 128, 128, 255}));
}

struct SizeCase {
  int width, height, targetWidth, targetHeight;
};

TEST(ResampleTest, OneColourStaysThatColourAtAnySizeAndPitch) {
  const Rgba colour{200, 120, 40, 180};
  // The emoji glyph into a cell, growing, one way down and the other up, odd factors.
  for (const SizeCase& c : {SizeCase{136, 128, 118, 111}, SizeCase{10, 10, 37, 23},
                            SizeCase{20, 5, 7, 40}, SizeCase{7, 3, 5, 2}, SizeCase{1, 1, 4, 4}}) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " to " << c.targetWidth << "x" << c.targetHeight);
    // Rows wider than the picture, their ends filled with what must not be read.
    const int pitch = c.width * 4 + 8;
    // The 7 x 3 picture gets a pitch of 36: 28 bytes of pixels, then 8 bytes left at 7. Stepping
    // by width * 4 instead would mix those into the result.
    std::vector<uint8_t> picture(static_cast<size_t>(pitch) * c.height, 7);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        std::copy(colour.begin(), colour.end(), picture.begin() + y * pitch + x * 4);
    const std::vector<uint8_t> out =
        Resample(picture.data(), c.width, c.height, pitch, c.targetWidth, c.targetHeight);
    EXPECT_EQ(out, Filled(c.targetWidth, c.targetHeight, colour));
  }
}

TEST(PixelCanvasTest, APixelGivenAsBytesBlendsAsTheSameColourDoes) {
  const Rgba pixels[] = {{255, 0, 0, 255}, {10, 200, 30, 1}, {90, 90, 250, 128}, {1, 2, 3, 254}};
  // The grounds are clear, opaque and partly transparent, since the blend has to weigh the alpha
  // below as well.
  for (const Rgba& under : {Rgba{0, 0, 0, 0}, Rgba{40, 160, 80, 255}, Rgba{250, 5, 90, 77}}) {
    for (const Rgba& p : pixels) {
      PixelCanvas bytes(1, 1), colour(1, 1);
      for (PixelCanvas* canvas : {&bytes, &colour})
        canvas->Over(0, 0, under.data());
      bytes.Over(0, 0, p.data());
      colour.Over(0, 0, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
      EXPECT_EQ(bytes.Bytes(), colour.Bytes());
      // Over a clear ground the pixel must come out unchanged, even at alpha 1, where bytes
      // already multiplied by alpha would have lost the colour.
      if (under[3] == 0) {
        EXPECT_EQ(bytes.Bytes(), std::vector<uint8_t>(p.begin(), p.end()));
      }
    }
  }
}

}  // namespace
