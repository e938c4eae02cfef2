#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace backend {

// Every drawing call of a frame is written down here and carried out when the frame is
// complete. Without a graphics card each pixel drawn costs, while from one frame to the next a
// menu at rest or a quiet field changes in a few small places; and the software renderer's
// window keeps its pixels between frames. So the calls are compared with the last frame's, and
// only where they differ is the window drawn again, with every call replayed clipped to those
// regions. A call that is the same in both frames (the same texture pixels, state and places)
// paints the same pixels, and the calls that are kept keep their order; so a pixel that no
// differing call touches is already right. With a graphics card what was presented is gone
// afterwards, and each frame is replayed whole.
class FrameRecorder {
 public:
  FrameRecorder(SDL_Renderer* renderer, SDL_Window* window);
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  void BeginFrame();
  // Copies from the texture as its colour, alpha and blend mode stand now.
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target);
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target);
  void CopyRotated(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                   double angle, SDL_FPoint centre, SDL_RendererFlip flip);
  // Fills in the renderer's draw colour and blend mode as they stand now.
  void Fill(const SDL_Rect* rects, int count);
  void Fill(const SDL_FRect& rect);
  // The whole window in the draw colour, whatever the clip.
  void Clear();
  void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                int indexCount);
  // Calls after this are cut to `clip` (nullptr: the whole window).
  void Clip(const SDL_Rect* clip);

  // Carries the frame out: what changed since the last one, or all of it.
  void Render();
  // Shows what Render drew.
  void Present();
  // The window's pixels cannot be trusted (resized, uncovered, the device reset): the next
  // frame is drawn and shown whole.
  void Invalidate() { whole_ = true; }
  // A texture's pixels changed: calls drawing from it differ from the last frame's.
  static void Touched(SDL_Texture* texture);

  // Whether frames are drawn again only where they changed (the software renderer).
  bool Incremental() const { return incremental_; }
  // Pixels the last Render drew again (each region counted once), and the calls of the frame.
  long RedrawnPixels() const { return redrawnPixels_; }
  size_t Calls() const { return frame_.calls.size(); }

 private:
  enum class Kind : uint8_t { Copy, CopyF, CopyRotated, Fill, FillF, Clear, Geometry };
  struct Call {
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    uintptr_t version = 0;  // of the texture's pixels
    SDL_Color color{};      // the texture's colour and alpha, or the draw colour
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    bool hasSource = false;
    SDL_Rect source{};
    SDL_FRect target{};
    double angle = 0;
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool clipped = false;
    SDL_Rect clip{};
    int first = 0;  // its rects, or vertices and indices, in the frame's pools
    int count = 0;
    int firstIndex = 0;
    int indexCount = 0;
    SDL_Rect bounds{};  // the pixels it may change; empty when none
  };
  struct Frame {
    std::vector<Call> calls;
    std::vector<SDL_Rect> rects;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear();
  };

  Call& Add(Kind kind, SDL_Texture* texture);
  void TakeDrawState(Call& call) const;
  void Bound(Call& call, SDL_Rect reach) const;
  static bool Same(const Call& a, const Frame& inA, const Call& b, const Frame& inB);
  // The regions where this frame's calls differ from the last frame's.
  void FindDamage();
  void AddDamage(const SDL_Rect& rect);
  void MergeDamage();
  void Issue(const Call& call, const SDL_Rect* region);
  void SetClip(const SDL_Rect* clip);

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  bool incremental_ = false;
  bool whole_ = true;
  SDL_Rect screen_{};
  Frame frame_;
  Frame last_;
  bool clipped_ = false;  // as recorded
  SDL_Rect clip_{};
  bool clipKnown_ = false;  // as set on the renderer while replaying
  bool clipSet_ = false;
  SDL_Rect clipApplied_{};
  std::vector<SDL_Rect> damage_;
  long damagedArea_ = 0;
  long redrawnPixels_ = 0;
  bool presentWhole_ = true;
  bool unshown_ = false;  // Render drew a frame that Present has not shown yet
};

}  // namespace backend
