#pragma once

#include <cstdint>
#include <vector>

namespace backend {

// A picture turned and mirrored ahead of time, for the software renderer, which otherwise
// turns every turned sprite anew each frame through surfaces of its own.
struct TurnedCopy {
  // RGBA, `width` x `height`, the turned picture centred in it with a soft edge.
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;

  // `rgba` is `width` x `height` as it is shown unturned; mirrored as the flags say, then turned
  // `degrees` clockwise about its centre (on screen, y down), filtered, as SDL_RenderCopyEx
  // would show it.
  static TurnedCopy Make(const std::vector<uint8_t>& rgba, int width, int height, bool flipX,
                         bool flipY, double degrees);
  // Where a copy `copyWidth` x `copyHeight` goes on screen for a rectangle (x, y, w, h)
  // turned `degrees` clockwise about (x + pivotX, y + pivotY): its top left corner, in whole
  // pixels.
  static void Place(int copyWidth, int copyHeight, float x, float y, float w, float h, float pivotX,
                    float pivotY, double degrees, int& left, int& top);
};

}  // namespace backend
