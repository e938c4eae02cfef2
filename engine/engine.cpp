#include "engine/engine.h"

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"

namespace engine {

Engine::Engine(uint64_t seed)
    : random_(seed),
      graphics_(std::make_unique<Graphics>(log_, time_)),
      audio_(std::make_unique<Audio>(log_)),
      input_(std::make_unique<Input>(log_)),
      uiInput_(std::make_unique<UiInput>(*input_)),
      scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
  scene_->Clear("");
  scene_.reset();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
  if (!builders_.contains(name)) {
    log_.Error("Scene '" + name + "' couldn't be loaded: no such scene");
    return;
  }
  if (inFrame_ || scene_->Changing()) {
    pendingScene_ = name;
  } else {
    SwitchScene(name);
  }
}

std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name = name;
  if (!builders_.contains(name)) {
    log_.Error("Scene '" + name + "' couldn't be loaded: no such scene");
    return load;
  }
  backgroundLoad_ = load;
  return load;
}

void Engine::SwitchScene(const std::string& name) {
  scene_->Clear(name);
  Scene::BuildBatch batch(*scene_);
  builders_.at(name)(*scene_);
  sceneAwaitingFirstFrame_ = true;
}

void Engine::Step(float realSeconds) {
  inFrame_ = true;
  time_.Advance(realSeconds);
  // Queued device events (real or synthetic) become this frame's input state and actions.
  input_->BeginFrame(realSeconds);
  scene_->RunStarts();
  sceneAwaitingFirstFrame_ = false;
  // The interface is laid out before the frame's logic asks what lies under the pointer.
  ui_.Layout();
  uiInput_->Route(ui_, realSeconds);

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    scene_->RunFixedUpdate();
    physics_.Step(time_.fixedDeltaTime);
    if (fixedStepHook_) fixedStepHook_(time_.fixedDeltaTime);
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
  }
  // A long stall is not worth a burst of catch-up steps later.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  scene_->RunUpdate();
  scene_->TickRoutines(time_.deltaTime, time_.unscaledDeltaTime);
  scene_->RunLateUpdate();
  strings_.DeliverPending();
  scene_->FlushDestroyed();
  // Sounds keep real time; without an output device this only moves them along.
  audio_->EndFrame(realSeconds);
  ++time_.frameCount;
  inFrame_ = false;

  // A background load readies during the frame that asked and switches at the end of the next.
  if (backgroundLoad_ && !pendingScene_) {
    if (backgroundLoad_->progress < 0.9f) {
      backgroundLoad_->progress = 0.9f;
    } else {
      auto load = std::move(backgroundLoad_);
      SwitchScene(load->name);
      load->progress = 1;
      load->isDone = true;
    }
  }
  if (pendingScene_) {
    std::string next = std::move(*pendingScene_);
    pendingScene_.reset();
    SwitchScene(next);
  }
}

void Engine::RunFrames(long frames, float frameSeconds) {
  for (long i = 0; i < frames; ++i)
    Step(frameSeconds);
}

}  // namespace engine
