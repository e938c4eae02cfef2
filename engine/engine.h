#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/platform_info.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/locale/string_table.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/storage/settings.h"
#include "engine/storage/storage.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_system.h"

namespace engine {

class Audio;
class Graphics;
class Input;

// A scene loading in the background. The switch happens at the end of the frame after the
// request, so the frame that asked for it is still shown (a loading screen gets drawn).
struct SceneLoad {
  std::string name;
  float progress = 0;
  bool isDone = false;
};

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
  Physics2D& physics() { return physics_; }
  Scene& scene() { return *scene_; }
  UiSystem& ui() { return ui_; }
  PlatformInfo& platform() { return platform_; }
  // Drawing, sound and input: what a window would need, usable without one.
  Graphics& graphics() { return *graphics_; }
  Audio& audio() { return *audio_; }
  Input& input() { return *input_; }
  Storage& storage() { return storage_; }
  Settings& settings() { return settings_; }
  LocalClock& clock() { return clock_; }

  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.contains(name); }
  // Switches scenes at the end of the current frame, or at once between frames (unless asked
  // from a callback of an object being switched on or off: then at the end of the next frame).
  // An unknown name is logged and ignored.
  void LoadScene(const std::string& name);
  // Loads in the background; an unknown name is logged and gives an operation that never ends.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
  const std::string& SceneName() const { return scene_->Name(); }

  // One frame: starts, physics steps for the accumulated game time, updates, timed steps,
  // late updates, deferred texts, destruction, scene switch.
  void Step(float realSeconds);
  void RunFrames(long frames, float frameSeconds);
  // True between a scene switch and the next frame, which runs the new scene's first steps:
  // until then its objects are not ready to be shown.
  bool SceneAwaitingFirstFrame() const { return sceneAwaitingFirstFrame_; }
  // Called once per fixed step, after the behaviours' FixedUpdate and the physics world's step.
  void SetFixedStepHook(std::function<void(float)> hook) { fixedStepHook_ = std::move(hook); }

 private:
  static constexpr int kMaxFixedStepsPerFrame = 8;
  void SwitchScene(const std::string& name);

  Log log_;
  Time time_;
  Random random_;
  StringTable strings_;
  TemplateLibrary templates_;
  UiSystem ui_;
  Physics2D physics_;  // outlives the scene, whose colliders leave it
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UiInput> uiInput_;  // the pointer and the menu actions into the interface
  Storage storage_;
  Settings settings_;
  LocalClock clock_;
  std::unique_ptr<Scene> scene_;
  std::map<std::string, SceneBuilder> builders_;
  std::optional<std::string> pendingScene_;
  std::shared_ptr<SceneLoad> backgroundLoad_;
  PlatformInfo platform_;
  std::function<void(float)> fixedStepHook_;
  float fixedAccumulator_ = 0;
  bool inFrame_ = false;
  bool sceneAwaitingFirstFrame_ = false;
};

}  // namespace engine
