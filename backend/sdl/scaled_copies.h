#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

namespace backend {

// Copies of interface pictures (sprites, lines of text) at the size and in the colour they
// are shown. The software renderer stretches and tints a picture through scratch surfaces at
// every copy; from a copy made once it only blends. The copy is stretched by SDL's own linear
// filter and tinted with the renderer's own arithmetic, so what shows does not change.
class ScaledCopies {
 public:
  explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // The copy of the part `from` of the picture `owner` names, shown at `width` x `height`
  // tinted by `color`'s red, green and blue; null when there is none yet.
  SDL_Texture* Find(uint64_t owner, const SDL_Rect& from, int width, int height, SDL_Color color);
  // Makes that copy from `source` (32 bits a pixel), the picture `owner` names; an owner must
  // not name another picture while its copies live. Null when no copy can be made.
  SDL_Texture* Make(uint64_t owner, SDL_Surface* source, const SDL_Rect& from, int width,
                    int height, SDL_Color color);
  static bool Fits(int width, int height) {
    return width > 0 && height > 0 && width <= kLargest && height <= kLargest;
  }
  void EndFrame();

  // Bigger pictures would cost more memory than they save time.
  static constexpr int kLargest = 512;
  static constexpr long kKeepFrames = 60;

 private:
  struct Key {
    uint64_t owner;
    SDL_Rect from;
    int width;
    int height;
    uint32_t rgb;
    friend bool operator==(const Key& a, const Key& b) {
      return a.owner == b.owner && SDL_RectEquals(&a.from, &b.from) && a.width == b.width &&
             a.height == b.height && a.rgb == b.rgb;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      size_t h = k.owner * 0x9e3779b97f4a7c15ull;
      for (int v : {k.from.x, k.from.y, k.from.w, k.from.h, k.width, k.height})
        h = (h ^ static_cast<size_t>(v)) * 0x100000001b3ull;
      return h ^ k.rgb;
    }
  };
  static Key KeyOf(uint64_t owner, const SDL_Rect& from, int width, int height, SDL_Color color);
  struct Copy {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Copy, KeyHash> copies_;
  long frame_ = 0;
};

}  // namespace backend
