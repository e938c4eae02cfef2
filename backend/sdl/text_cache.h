#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {
class Log;
}

namespace backend {

// Lines of text rendered once with the interface font (DejaVu Sans) and kept as textures
// while they are in use; sizes are rounded to a few steps and the texture is scaled the rest
// of the way, so that a wobbling label does not render anew every frame.
class TextCache {
 public:
  struct Entry {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    // The fill's pixels, for copies made at the size shown; `id` names this line for them.
    SDL_Surface* fillPixels = nullptr;
    uint64_t id = 0;
    int width = 0;  // of the fill, in pixels at the rendered size
    int height = 0;
    int outlinePixels = 0;
    int renderedSize = 0;
    long lastUsed = 0;
  };

  TextCache(SDL_Renderer* renderer, engine::Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `fontPath` empty asks fontconfig; false (and one log line) when there is no font.
  bool Open(const std::string& fontPath);
  bool Available() const { return !fontPath_.empty(); }

  // Width in pixels of `text` at `pixels` line height.
  float Measure(std::string_view text, float pixels);
  // Null when there is nothing to draw.
  const Entry* Get(const std::string& text, float pixels, float outlineFraction);
  // Drops textures not used for a while; called once per frame.
  void EndFrame();
  size_t Size() const { return entries_.size(); }

 private:
  static int Bucket(float pixels);
  TTF_Font* Font(int size);

  SDL_Renderer* renderer_;
  engine::Log* log_;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int>, Entry, std::less<>> entries_;
  long frame_ = 0;
  uint64_t nextId_ = 1;
};

}  // namespace backend
