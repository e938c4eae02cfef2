#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.h"

namespace engine {

// An RGBA picture the game paints into at run time (the wet ground). Pixel (0, 0) is the
// bottom-left corner, rows run upwards, as world coordinates do. The backend uploads it again
// whenever it is marked dirty.
class RuntimeTexture {
 public:
  RuntimeTexture(int width, int height, bool linearFilter = true);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool LinearFilter() const { return linearFilter_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Writes outside the picture are ignored; reads outside it give a clear colour.
  void SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
  void Fill(Color color);
  // Four bytes per pixel, R G B A, row 0 at the bottom.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t>& MutableBytes() {
    dirty_ = true;
    return bytes_;
  }

  bool Dirty() const { return dirty_; }
  void MarkDirty() { dirty_ = true; }
  // Called by the backend once it has uploaded the pixels.
  void ClearDirty() { dirty_ = false; }
  // Lets a backend notice that the texture it cached is gone, even if its address is reused.
  std::weak_ptr<void> Token() const { return token_; }

 private:
  int width_;
  int height_;
  bool linearFilter_;
  bool dirty_ = true;
  std::vector<uint8_t> bytes_;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace engine
