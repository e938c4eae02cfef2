#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;
class Graphic;
class RectTransform;
class Scene;
class ScrollList;
class Text;

// A behaviour attached to a scene object. The scene calls its steps:
//   Awake      once, when its object is first active, after the whole tree being built exists;
//   OnEnable   each time it becomes active and enabled;
//   Start      once, before its first Update, after every Awake of the same build;
//   FixedUpdate every physics step (0.02 s of game time), Update and LateUpdate every frame;
//   OnDisable  each time it stops being active and enabled (its routines stop then);
//   OnDestroy  once, when its object is destroyed.
// Trigger contacts of a collider on its object arrive as OnTriggerEnter2D / OnTriggerExit2D (see
// Physics2D for when).
class Behaviour {
 public:
  virtual ~Behaviour();
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Scene& scene() const;
  Engine& engine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Behaviours waiting for their first frame start in ascending order of this number; ties keep
  // creation order. Set it in the constructor where one thing must start before another
  // (the grid before the plants that size their tables from it).
  int StartOrder() const { return startOrder_; }

  // The interface lays out, draws and hit-tests every object each frame; asking a behaviour what
  // it is costs a call here where a cast that fails walks the type's whole ancestry.
  virtual Graphic* AsGraphic() { return nullptr; }
  virtual RectTransform* AsRectTransform() { return nullptr; }
  virtual Text* AsText() { return nullptr; }
  virtual ScrollList* AsScrollList() { return nullptr; }

  // Starts a timed sequence owned by this behaviour: it runs at once up to its first wait, then
  // advances once per frame, and stops when the behaviour is disabled or destroyed.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  size_t RunningRoutines() const { return routines_.size(); }

  // Keeps a subscription until this behaviour is destroyed.
  template <class... Args, class F>
  void Listen(Event<Args...>& event, F&& handler) {
    subscriptions_.push_back(event.Subscribe(std::forward<F>(handler)));
  }
  // Keeps a subscription until this behaviour is next disabled (or destroyed).
  template <class... Args, class F>
  void ListenWhileEnabled(Event<Args...>& event, F&& handler) {
    enabledSubscriptions_.push_back(event.Subscribe(std::forward<F>(handler)));
  }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A behaviour that keeps one of these three as it is does not need it: the scene calls the
  // base once, and then no more (a field of thousands of things would otherwise spend its
  // frames on empty calls). Overrides need not, and must not, call the base.
  virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
  virtual void Update() { skipsUpdate_ = true; }
  virtual void LateUpdate() { skipsLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Without an override, the first contact tells the physics that this behaviour does not
  // listen: triggers whose objects all do not listen make no contacts with each other, which a
  // field of thousands of plants and hundreds of creatures would otherwise update every step.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) { ignoresTriggerEnter_ = true; }
  virtual void OnTriggerExit2D(Collider2D& /*other*/) { ignoresTriggerExit_ = true; }
  bool IgnoresTriggers() const { return ignoresTriggerEnter_ && ignoresTriggerExit_; }

  void SetStartOrder(int order) { startOrder_ = order; }
  // A behaviour with nothing to do each frame for a while (a clip player between clips) leaves
  // the frame's Update list and asks back in when it has: thousands of idle ones, one per plant
  // of a big field, then cost nothing.
  void PauseUpdate() { skipsUpdate_ = true; }
  void ResumeUpdate();

 private:
  friend class GameObject;
  friend class Physics2D;
  friend class Scene;

  void TickRoutines(float scaledSeconds, float unscaledSeconds);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool destroyed_ = false;
  bool inRoutineList_ = false;
  bool batched_ = false;  // made inside a build batch that has not ended yet
  int startOrder_ = 0;
  bool skipsFixedUpdate_ = false;
  bool skipsUpdate_ = false;
  bool skipsLateUpdate_ = false;
  bool ignoresTriggerEnter_ = false;
  bool ignoresTriggerExit_ = false;
  // Listed for the step: only live behaviours that may have it are.
  bool inFixedUpdaters_ = false;
  bool inUpdaters_ = false;
  bool inLateUpdaters_ = false;
  std::vector<Routine> routines_;
  std::vector<Subscription> subscriptions_;
  std::vector<Subscription> enabledSubscriptions_;
};

}  // namespace engine
