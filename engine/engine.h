#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/locale/string_table.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/storage/settings.h"
#include "engine/storage/storage.h"

namespace engine {

// The services the game asks of its platform, and the frame loop that drives them. Nothing
// here knows of a window: the real backend feeds frame times in, tests step frames directly.
class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  StringTable& strings() { return strings_; }
  TemplateLibrary& templates() { return templates_; }
  Scene& scene() { return *scene_; }
  Storage& storage() { return storage_; }
  Settings& settings() { return settings_; }
  LocalClock& clock() { return clock_; }

  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.contains(name); }
  // Switches scenes at the end of the current frame, or at once between frames.
  // An unknown name is logged and ignored.
  void LoadScene(const std::string& name);
  const std::string& SceneName() const { return scene_->Name(); }

  // One frame: starts, physics steps for the accumulated game time, updates, timed steps,
  // late updates, deferred texts, destruction, scene switch.
  void Step(float realSeconds);
  void RunFrames(long frames, float frameSeconds);
  // Called after the behaviours' physics step, once per fixed step (the physics world).
  void SetFixedStepHook(std::function<void(float)> hook) { fixedStepHook_ = std::move(hook); }

 private:
  static constexpr int kMaxFixedStepsPerFrame = 8;
  void SwitchScene(const std::string& name);

  Log log_;
  Time time_;
  Random random_;
  StringTable strings_;
  TemplateLibrary templates_;
  Storage storage_;
  Settings settings_;
  LocalClock clock_;
  std::unique_ptr<Scene> scene_;
  std::map<std::string, SceneBuilder> builders_;
  std::optional<std::string> pendingScene_;
  std::function<void(float)> fixedStepHook_;
  float fixedAccumulator_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
