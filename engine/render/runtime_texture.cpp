/*
 * Holds the picture as packed rows of four-byte pixels and converts colours to and from floats on
 * access. A write that lands raises the dirty flag, which tells the backend to upload again.
 */
#include "engine/render/runtime_texture.h"

#include <algorithm>

namespace engine {

// Sizes below 1 are raised to 1, so there is at least one pixel. The bytes start at zero, which is
// fully transparent.
RuntimeTexture::RuntimeTexture(int width, int height, bool linearFilter)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      linearFilter_(linearFilter),
      bytes_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

void RuntimeTexture::SetPixel(int x, int y, Color color) {
  if (!Contains(x, y)) return;
  // In a picture 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  uint8_t* pixel =
      &bytes_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  pixel[0] = Color::ToByte(color.r);
  pixel[1] = Color::ToByte(color.g);
  pixel[2] = Color::ToByte(color.b);
  pixel[3] = Color::ToByte(color.a);
  dirty_ = true;
}

Color RuntimeTexture::GetPixel(int x, int y) const {
  if (!Contains(x, y)) return Color::Clear();
  const uint8_t* pixel =
      &bytes_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void RuntimeTexture::Fill(Color color) {
  const uint8_t rgba[4] = {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a)};
  for (size_t i = 0; i < bytes_.size(); i += 4)
    std::copy(rgba, rgba + 4, &bytes_[i]);
  dirty_ = true;
}

}  // namespace engine
