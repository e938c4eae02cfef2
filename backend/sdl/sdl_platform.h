#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/render/draw_list.h"

namespace engine {
class Engine;
}

namespace backend {

class AudioOut;
class DrawListPainter;
class FrameRecorder;
class InputBridge;
class SpriteAtlas;
class TextCache;
class UiPainter;

struct PlatformOptions {
  std::string title = "Sunpatch";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool audio = true;
  // Where the window remembers its size; empty remembers nothing.
  std::string configFolder;
  std::string spriteMap;  // data/art/sprites.json
  std::string emojiFont;  // "" asks fontconfig, "none" draws plain shapes
  std::string textFont;   // "" asks fontconfig
};

// The engine's window onto the world: an SDL window with its renderer, the sprite atlas and
// texts, the sound device and the input devices. Without a display it cannot open; without a
// sound device it plays in silence; without fonts it draws plain shapes.
class SdlPlatform {
 public:
  SdlPlatform(engine::Engine& engine, PlatformOptions options);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool Open();
  // Feeds the pending window and device events to the engine; false once the player closes
  // the window.
  bool PumpEvents();
  // Builds the frame's draw list and draws it; Present shows it.
  void Draw();
  void Present();
  void PumpAudio(float seconds);
  void DrainAudio(float maxSeconds);
  // Writes what the window shows now (after Draw, before Present) as a PNG.
  bool SaveScreenshot(const std::string& path);
  void ToggleFullscreen();
  // Whether the renderer says presenting waits for the display's refresh.
  bool VsyncReported() const;
  // The display's refresh rate in Hz, 0 when it does not say.
  int RefreshRate() const;
  // The player is not looking: the window is minimised, hidden, or lost the focus it had.
  bool Resting() const;

  const engine::DrawList& LastDrawList() const { return drawList_; }
  int DrawCalls() const;
  // Pixels the interface blended over the picture in the last frame.
  long InterfaceBlendedPixels() const;
  // Pixels the last frame drew again: without a graphics card only where it changed.
  long RedrawnPixels() const;
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }
  SpriteAtlas* Atlas() const { return atlas_.get(); }
  FrameRecorder* Recorder() const { return recorder_.get(); }

 private:
  void UpdateOutputSize();
  void RememberWindow() const;

  engine::Engine* engine_;
  PlatformOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool ownsVideo_ = false;
  bool ownsTtf_ = false;
  bool fullscreen_ = false;
  bool hadFocus_ = false;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  std::unique_ptr<FrameRecorder> recorder_;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<DrawListPainter> painter_;
  std::unique_ptr<UiPainter> uiPainter_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<InputBridge> input_;
  engine::DrawList drawList_;
};

}  // namespace backend
