/*
 * Runs a state machine of timed motions and a player of one-shot clips, both on the engine's frame
 * time of their chosen clock. Advance first takes at most one transition, then adds the seconds to
 * the current state and applies the sampled time. Entering a state or playing a clip applies time
 * 0 at once, so its first pose does not wait for the next frame.
 */
#include "engine/animation/animator.h"

#include "engine/engine.h"

namespace engine {

namespace {
float FrameSeconds(Engine& engine, AnimationClock clock) {
  return clock == AnimationClock::Scaled ? engine.time().deltaTime
                                         : engine.time().unscaledDeltaTime;
}
}  // namespace

void Animator::AddState(const std::string& name, Motion motion) {
  // A default set before the first state was added is kept.
  if (states_.empty() && defaultState_.empty()) defaultState_ = name;
  states_[name] = std::move(motion);
}

void Animator::AddTransition(const std::string& from, const std::string& to, Condition condition,
                             std::string consumesTrigger) {
  transitions_.push_back({from, to, std::move(condition), std::move(consumesTrigger)});
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0 : it->second;
}

bool Animator::GetTrigger(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

void Animator::Enter(const std::string& name) {
  current_ = name;
  stateTime_ = 0;
  auto state = states_.find(name);
  if (state != states_.end() && state->second.apply) state->second.apply(0);
}

void Animator::Start() {
  if (current_.empty() && !defaultState_.empty()) Enter(defaultState_);
}

void Animator::Update() {
  Advance(FrameSeconds(engine(), clock));
}

void Animator::Advance(float seconds) {
  // Covers a call to Advance made before Start has run.
  if (current_.empty() && !defaultState_.empty()) Enter(defaultState_);
  for (const auto& transition : transitions_) {
    const bool fromHere =
        transition.from.empty() ? transition.to != current_ : transition.from == current_;
    if (!fromHere || !transition.condition(*this)) continue;
    // Reset before entering, so one SetTrigger does not carry over into a second transition.
    if (!transition.trigger.empty()) ResetTrigger(transition.trigger);
    Enter(transition.to);
    // One transition per call: of those that hold, the earliest added wins.
    break;
  }
  auto state = states_.find(current_);
  // A transition may name a state that was never added: it becomes current, but applies nothing
  // and its time stays 0.
  if (state == states_.end()) return;
  stateTime_ += seconds;
  if (state->second.apply) state->second.apply(state->second.Sample(stateTime_));
}

void ClipPlayer::Play(const std::string& name) {
  auto clip = clips_.find(name);
  if (clip == clips_.end()) return;
  playing_ = name;
  time_ = 0;
  if (clip->second.apply) clip->second.apply(0);
  ResumeUpdate();
}

void ClipPlayer::Update() {
  if (playing_.empty()) {
    // Idle until the next Play: every plant of a field carries one.
    PauseUpdate();
    return;
  }
  const Motion& clip = clips_.at(playing_);
  time_ += FrameSeconds(engine(), clock);
  if (clip.apply) clip.apply(clip.Sample(time_));
  // The end pose has been applied above by the time the clip is dropped.
  if (clip.Finished(time_)) playing_.clear();
}

}  // namespace engine
