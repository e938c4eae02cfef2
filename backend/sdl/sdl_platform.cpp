/*
 * Ties the engine to an SDL window. Open starts the libraries, makes the window and renderer, and
 * builds the helpers that draw, measure text, play sound and pass on input; it must succeed before
 * events are pumped or frames drawn. A frame then runs PumpEvents, Draw and Present, with
 * SaveScreenshot between the last two if wanted. Both painters share one recorder, sprite atlas
 * and text cache. Size changes go through UpdateOutputSize, which tells graphics, input and
 * interface alike. The engine is borrowed and must outlive this object.
 */
#include "backend/sdl/sdl_platform.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "backend/sdl/audio_out.h"
#include "backend/sdl/draw_list_painter.h"
#include "backend/sdl/frame_recorder.h"
#include "backend/sdl/input_bridge.h"
#include "backend/sdl/sprite_atlas.h"
#include "backend/sdl/text_cache.h"
#include "backend/sdl/ui_painter.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"

namespace backend {

namespace {
constexpr const char* kWindowFile = "window.json";
}

SdlPlatform::SdlPlatform(engine::Engine& engine, PlatformOptions options)
    : engine_(&engine), options_(std::move(options)) {}

SdlPlatform::~SdlPlatform() {
  // Comes first because it writes nothing once window_ is gone.
  RememberWindow();
  // The engine may live on (and measure texts) after its window is gone.
  if (texts_) {
    engine_->graphics().SetTextMeasure(nullptr);
    engine_->ui().SetTextMeasure(nullptr);
  }
  // The painters go before the recorder, texts and atlas they were built on, and all of those
  // before the renderer, then the window and the libraries.
  input_.reset();
  audio_.reset();
  uiPainter_.reset();
  painter_.reset();
  recorder_.reset();
  texts_.reset();
  atlas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsTtf_) TTF_Quit();
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::Open() {
  engine::Log& log = engine_->log();
  // The owns flags record what this object started itself, so the destructor leaves running
  // whatever the host had started. A false return may leave some parts made; the destructor checks
  // each one, so it can follow a failed Open.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log.Error(std::string("No display: ") + SDL_GetError());
      return false;
    }
    ownsVideo_ = true;
  }
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      log.Error(std::string("The font library failed to start: ") + TTF_GetError());
      return false;
    }
    ownsTtf_ = true;
  }

  int width = options_.width;
  int height = options_.height;
  if (!options_.configFolder.empty()) {
    std::ifstream file(std::filesystem::path(options_.configFolder) / kWindowFile);
    // Exceptions are off, so a broken file parses to a discarded value, which is not an object,
    // and the sizes from the options stand.
    const auto saved = file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
    if (saved.is_object()) {
      // A missing key falls back to the option, and the result is clamped: a saved width of 100
      // opens as 320.
      width = std::clamp(saved.value("width", width), 320, 8192);
      height = std::clamp(saved.value("height", height), 240, 8192);
      fullscreen_ = saved.value("fullscreen", false);
    }
  }
  // Set here as well as in UpdateOutputSize, which skips them in fullscreen: a session that starts
  // and ends in fullscreen still saves a windowed size.
  windowedWidth_ = width;
  windowedHeight_ = height;
  // SDL reads this hint when a texture is created, so it has to be set before the helpers below
  // make any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window_) {
    log.Error(std::string("The window could not be made: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  renderer_ = SDL_CreateRenderer(
      window_, -1, SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  // The software fallback does not ask for vsync; VsyncReported tells what the renderer really
  // has.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    log.Error(std::string("No renderer: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  recorder_ = std::make_unique<FrameRecorder>(renderer_, window_);

  atlas_ = std::make_unique<SpriteAtlas>(renderer_, log);
  atlas_->Load(options_.spriteMap, options_.emojiFont);
  texts_ = std::make_unique<TextCache>(renderer_, log);
  texts_->Open(options_.textFont);
  // Captures a bare pointer into texts_, which is why the destructor clears both measure functions
  // before it resets texts_.
  engine_->graphics().SetTextMeasure([texts = texts_.get()](std::string_view text, float pixels) {
    return texts->Measure(text, pixels);
  });
  painter_ = std::make_unique<DrawListPainter>(renderer_, *recorder_, *atlas_, *texts_);
  // The interface measures its texts with the same font it is drawn with.
  if (texts_->Available()) {
    engine_->ui().SetTextMeasure([texts = texts_.get()](std::string_view text, float pixels) {
      return texts->Measure(text, pixels);
    });
  }
  uiPainter_ = std::make_unique<UiPainter>(renderer_, *recorder_, *atlas_, *texts_);

  input_ = std::make_unique<InputBridge>(engine_->input());
  input_->Start();
  audio_ = std::make_unique<AudioOut>(engine_->audio(), log);
  if (options_.audio) audio_->Open();
  // Has to wait until input_ exists, since it sets the pixel scale and output size there without a
  // check.
  UpdateOutputSize();
  return true;
}

void SdlPlatform::UpdateOutputSize() {
  int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
  SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
  SDL_GetWindowSize(window_, &pointsW, &pointsH);
  // Window sizes are in points and the renderer's in pixels: 2560 pixels over 1280 points is a
  // scale of 2. A size of 0 points gives 1 instead of a division by zero.
  const float scaleX = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1;
  const float scaleY = pointsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(pointsH) : 1;
  engine_->graphics().SetScreenSize(pixelsW, pixelsH, scaleX);
  engine_->input().SetScreenSize(static_cast<float>(pixelsW), static_cast<float>(pixelsH));
  engine_->ui().SetScreenSize({static_cast<float>(pixelsW), static_cast<float>(pixelsH)});
  input_->SetPixelScale(scaleX, scaleY);
  input_->SetOutputSize(pixelsW, pixelsH);
  // Saved in points, the unit SDL_CreateWindow takes; the fullscreen size must not replace them.
  if (!fullscreen_) {
    windowedWidth_ = pointsW;
    windowedHeight_ = pointsH;
  }
}

void SdlPlatform::RememberWindow() const {
  if (!window_ || options_.configFolder.empty()) return;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(options_.configFolder, error);
  const fs::path target = fs::path(options_.configFolder) / kWindowFile;
  // Written beside the target and renamed over it, so a write that fails halfway leaves the
  // previous settings in place. Errors are dropped, as forgetting a window size should not disturb
  // shutdown.
  const fs::path temporary = target.string() + ".tmp";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream file(temporary, std::ios::trunc);
    file << nlohmann::json{{"width", windowedWidth_},
                           {"height", windowedHeight_},
                           {"fullscreen", fullscreen_}}
                .dump()
         << '\n';
    if (!file) return;
  }
  fs::rename(temporary, target, error);
}

void SdlPlatform::ToggleFullscreen() {
  // Flipped before UpdateOutputSize runs, so that on entering fullscreen the windowed size is
  // already protected.
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateOutputSize();
}

bool SdlPlatform::PumpEvents() {
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The loop goes on after a quit, so the events still queued are handled too.
    if (event.type == SDL_QUIT) running = false;
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                          event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
      const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      engine_->platform().windowFocused = focused;
      // Never set back to false: Resting needs to know whether there was a focus to lose.
      if (focused) hadFocus_ = true;
    }
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      UpdateOutputSize();
    }
    // What the window showed may have been lost while it was covered or hidden.
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SHOWN ||
                                          event.window.event == SDL_WINDOWEVENT_RESTORED)) {
      if (recorder_) recorder_->Invalidate();
    }
    // Some drivers lose what was drawn into textures (a device reset): drawn again on use.
    if ((event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) &&
        uiPainter_) {
      uiPainter_->ForgetShapes();
      recorder_->Invalidate();
    }
    if (event.type == SDL_KEYDOWN &&
        (event.key.keysym.scancode == SDL_SCANCODE_F11 ||
         (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
      // The window's own keys: Alt+Enter must not also submit a menu.
      if (!event.key.repeat) ToggleFullscreen();
      // Only the press is kept from the input bridge; the release still reaches it.
      continue;
    }
    input_->Handle(event);
  }
  return running;
}

void SdlPlatform::Draw() {
  recorder_->BeginFrame();
  engine_->graphics().BuildDrawList(drawList_);
  // The interface as it stands after this frame's logic: laid out again so that a panel
  // opened during the frame is drawn where it is.
  engine_->ui().Layout();
  engine::UiSystem& ui = engine_->ui();
  uiPainter_->BeginFrame();
  uiPainter_->Plan(ui);
  // Under a full-screen solid panel the world (and what lies under it) would only be painted over.
  if (uiPainter_->CoversScreen()) {
    painter_->SkipFrame();
  } else {
    // The callback gives Paint the flagged Plan and Draw pass to run among its own drawing. It is
    // not handed over when the screen is covered, so that pass is then left out.
    painter_->Paint(engine_->graphics(), drawList_, [this, &ui] {
      uiPainter_->Plan(ui, true);
      uiPainter_->Draw(ui, true);
    });
  }
  uiPainter_->Draw(ui);
  recorder_->Render();
  uiPainter_->EndFrame();
}

void SdlPlatform::Present() {
  recorder_->Present();
  // The sprites the first frames did not need, painted in what is left of the frame.
  if (atlas_) atlas_->PaintPending(0.002);
}

void SdlPlatform::PumpAudio(float seconds) {
  if (audio_) audio_->Pump(seconds);
}

void SdlPlatform::DrainAudio(float maxSeconds) {
  if (audio_) audio_->Drain(maxSeconds);
}

int SdlPlatform::DrawCalls() const {
  // Like the other counters below, gives 0 for helpers that do not exist yet.
  return (painter_ ? painter_->DrawCalls() : 0) + (uiPainter_ ? uiPainter_->DrawCalls() : 0);
}

bool SdlPlatform::VsyncReported() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int SdlPlatform::RefreshRate() const {
  SDL_DisplayMode mode{};
  // 0 also stands for no window or a failed query.
  if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool SdlPlatform::Resting() const {
  if (!window_) return false;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // Minimised or hidden counts as resting even if the window never had the focus.
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return true;
  // A window that never had the focus (no window manager, the dummy driver) is not resting.
  return hadFocus_ && (flags & SDL_WINDOW_INPUT_FOCUS) == 0;
}

long SdlPlatform::RedrawnPixels() const {
  return recorder_ ? recorder_->RedrawnPixels() : 0;
}

long SdlPlatform::InterfaceBlendedPixels() const {
  return uiPainter_ ? uiPainter_->BlendedPixels() : 0;
}

// Reads the pixels back from the renderer, so it must come before Present, after which SDL no
// longer guarantees the contents of the back buffer.
bool SdlPlatform::SaveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                 surface->pitch) == 0;
  if (ok) {
    // What the window shows is opaque.
    auto* bytes = static_cast<uint8_t*>(surface->pixels);
    // RGBA32 stores bytes as R, G, B, A on any machine, so alpha sits at offset 3 of each pixel.
    // Rows step by pitch, which may be more than w * 4.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        bytes[y * surface->pitch + x * 4 + 3] = 255;
    }
    // Not checked: if the folder could not be made, saving the PNG fails and is logged below.
    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    ok = IMG_SavePNG(surface, path.c_str()) == 0;
  }
  if (!ok)
    engine_->log().Error("The screenshot could not be written to " + path + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace backend
