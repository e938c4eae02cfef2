#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {
class Graphics;
class RuntimeTexture;
}  // namespace engine

namespace backend {

class FrameRecorder;
class SpriteAtlas;
struct SpriteRegion;
class TextCache;

// Draws an engine draw list with SDL_Renderer, item by item in its order.
class DrawListPainter {
 public:
  DrawListPainter(SDL_Renderer* renderer, FrameRecorder& recorder, SpriteAtlas& atlas,
                  TextCache& texts);
  ~DrawListPainter();
  DrawListPainter(const DrawListPainter&) = delete;
  DrawListPainter& operator=(const DrawListPainter&) = delete;

  // `underWorld` paints after the clear, before the first sprite.
  void Paint(const engine::Graphics& graphics, const engine::DrawList& list,
             const std::function<void()>& underWorld = {});
  // A frame in which the world is hidden and not drawn at all.
  void SkipFrame();
  // Copies and fills issued by the last Paint, the clear included.
  int DrawCalls() const { return drawCalls_; }

 private:
  struct Uploaded {
    std::weak_ptr<void> token;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
  };
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const engine::DrawItem& item,
            engine::Color color);
  void Sprite(const engine::Graphics& graphics, const engine::DrawItem& item);
  void Sliced(const SpriteRegion& region, const engine::DrawItem& item);
  void Texture(const engine::DrawItem& item);
  void Text(const engine::DrawList& list, const engine::DrawItem& item);
  void Rect(const engine::DrawItem& item);
  SDL_Texture* Upload(const engine::RuntimeTexture& texture);
  // Cuts a copy much larger than the screen to what can be seen; false when it is left whole.
  bool ClipToScreen(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect& target,
                    SDL_Rect& visible) const;
  // The software renderer scales, tints and turns slowly; it draws from copies made at the
  // size, in the colour and at the angle shown.
  bool CopyPrescaled(const SpriteRegion& region, const engine::DrawItem& item);

  SDL_Renderer* renderer_;
  FrameRecorder* recorder_;
  SpriteAtlas* atlas_;
  TextCache* texts_;
  std::unordered_map<const engine::RuntimeTexture*, Uploaded> uploaded_;
  std::vector<uint8_t> flipped_;
  struct Prescaled {
    SDL_Texture* texture = nullptr;
    int width = 0;  // of the copy; a turned one is as big as the turned rectangle's box
    int height = 0;
    bool turned = false;
    long lastUsed = 0;
  };
  struct PrescaledKey {
    const void* pixels;
    int width;  // as shown before turning
    int height;
    uint32_t color;  // 6 bits a channel
    int turn;        // whole degrees clockwise
    uint8_t flip;    // 1: mirrored left to right, 2: upside down
    friend bool operator==(const PrescaledKey&, const PrescaledKey&) = default;
  };
  struct PrescaledHash {
    size_t operator()(const PrescaledKey& k) const {
      return std::hash<const void*>()(k.pixels) ^ (static_cast<size_t>(k.width) << 20) ^
             static_cast<size_t>(k.height) ^ (static_cast<size_t>(k.color) << 40) ^
             (static_cast<size_t>(k.turn) << 8) ^ (static_cast<size_t>(k.flip) << 60);
    }
  };
  static constexpr int kLargestTurned = 256;
  static constexpr int kTurnsPerFrame = 12;
  // About 10 MB of turned copies at most, each kept ten seconds after its last use.
  static constexpr int kMostTurned = 512;
  static constexpr long kKeepTurnedFrames = 600;
  int turnedThisFrame_ = 0;
  int turnedKept_ = 0;
  using PrescaledMap = std::unordered_map<PrescaledKey, Prescaled, PrescaledHash>;
  PrescaledMap::iterator Forget(PrescaledMap::iterator it);
  void ForgetOldestTurned();
  PrescaledMap prescaled_;
  bool software_ = false;
  int drawCalls_ = 0;
  long frame_ = 0;
};

}  // namespace backend
