#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/motion.h"
#include "engine/scene/behaviour.h"

namespace engine {

// A small state machine driven by named parameters, as panels ("Show" slides a panel in) and
// creatures use it. States hold a motion; transitions fire on a condition over the parameters,
// checked every frame in the order they were added. A trigger stays set until a transition
// uses it.
class Animator : public Behaviour {
 public:
  using Condition = std::function<bool(const Animator&)>;

  AnimationClock clock = AnimationClock::Scaled;

  void AddState(const std::string& name, Motion motion);
  // `from` empty: from any state other than `to`. `consumesTrigger` names a trigger to reset.
  void AddTransition(const std::string& from, const std::string& to, Condition condition,
                     std::string consumesTrigger = {});
  // The state entered at start (the first state added, unless set).
  void SetDefaultState(const std::string& name) { defaultState_ = name; }

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_[name] = false; }
  bool GetTrigger(const std::string& name) const;

  const std::string& CurrentState() const { return current_; }
  float StateTime() const { return stateTime_; }
  // Checks the transitions and advances the current state by `seconds`; Update calls it with
  // the frame time of its clock.
  void Advance(float seconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Transition {
    std::string from;
    std::string to;
    Condition condition;
    std::string trigger;
  };
  void Enter(const std::string& name);

  std::map<std::string, Motion> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, bool> triggers_;
  std::string defaultState_;
  std::string current_;
  float stateTime_ = 0;
};

// Plays named one-shot clips ("Item_Drop") on its object.
class ClipPlayer : public Behaviour {
 public:
  AnimationClock clock = AnimationClock::Scaled;

  void AddClip(const std::string& name, Motion motion) { clips_[name] = std::move(motion); }
  // Starts the clip from its beginning; an unknown name is ignored.
  void Play(const std::string& name);
  void Stop() { playing_.clear(); }
  bool IsPlaying() const { return !playing_.empty(); }
  const std::string& Playing() const { return playing_; }

 protected:
  void Update() override;

 private:
  std::map<std::string, Motion> clips_;
  std::string playing_;
  float time_ = 0;
};

}  // namespace engine
