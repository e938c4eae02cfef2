#include "engine/scene/behaviour.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Behaviour::~Behaviour() = default;

Scene& Behaviour::scene() const {
  return gameObject_->GetScene();
}
Engine& Behaviour::engine() const {
  return scene().GetEngine();
}

bool Behaviour::IsActiveAndEnabled() const {
  return live_;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || !gameObject_->ActiveInHierarchy()) return;
  Scene::ChangeGuard guard(scene());
  if (enabled) {
    scene().Activate(*this);
  } else {
    scene().Deactivate(*this);
  }
}

void Behaviour::ResumeUpdate() {
  if (!skipsUpdate_) return;
  skipsUpdate_ = false;
  if (live_ && !destroyed_) scene().ListForSteps(*this);
}

void Behaviour::StartRoutine(Routine routine) {
  // A routine asked of a sleeping behaviour never runs, as it would not on a disabled object.
  if (!live_ || destroyed_) return;
  routine.Begin();
  if (routine.Done()) return;
  routines_.push_back(std::move(routine));
  scene().AddToRoutineList(*this);
}

void Behaviour::StopAllRoutines() {
  if (routines_.empty()) return;
  scene().Bury(std::move(routines_));
  routines_.clear();
}

void Behaviour::TickRoutines(float scaledSeconds, float unscaledSeconds) {
  // Index loop: a routine may start or stop routines of this behaviour while it runs.
  for (size_t i = 0; i < routines_.size(); ++i)
    routines_[i].Tick(scaledSeconds, unscaledSeconds);
  std::erase_if(routines_, [](const Routine& r) { return r.Done(); });
}

}  // namespace engine
