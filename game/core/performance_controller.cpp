/*
 * Samples the frame rate after start, averages the samples and raises one verdict on low
 * performance. Start lets a watcher measure only while the shared instance pointer is free;
 * Measure then fills countCombined and hands over to Decide. OnDestroy or the destructor gives the
 * pointer up again.
 */
#include "game/core/performance_controller.h"

#include "game/core/start_order.h"
#include "game/core/utils.h"

namespace game {

PerformanceController* PerformanceController::instance = nullptr;

PerformanceController::PerformanceController() {
  SetStartOrder(start_order::kPerformance);
}

PerformanceController::~PerformanceController() {
  // A kept object is freed without OnDestroy when the engine goes.
  if (instance == this) instance = nullptr;
}

void PerformanceController::Start() {
  if (instance) return;
  instance = this;
  gameObject().DontDestroyOnLoad();
  StartRoutine(Measure());
}

void PerformanceController::OnDestroy() {
  // The watcher's object is gone: a later scene's watcher may take over.
  if (instance == this) instance = nullptr;
}

engine::Routine PerformanceController::Measure() {
  co_await engine::Wait(1.0f);
  for (int i = 0; i < checkTimes; ++i) {
    const float frame = engine().time().unscaledDeltaTime;
    count = frame > 0 ? 1.0f / frame : 0;
    countCombined += count;
    co_await engine::Wait(0.5f);
  }
  Decide();
}

void PerformanceController::Decide() {
  const float average = checkTimes > 0 ? countCombined / static_cast<float>(checkTimes) : 0;
  // Samples of 60, 30 and 40 average 43.3, below 45, so the verdict is low; a mobile platform gets
  // it at any frame rate.
  lowPerformance = average < 45 || engine().platform().mobile;
  engine().log().Info("AVERAGE " + Utils::FloatToString(average));
  if (lowPerformance) engine().platform().qualityLevel = 1;
  onLowPerformance.Raise(lowPerformance);
}

}  // namespace game
