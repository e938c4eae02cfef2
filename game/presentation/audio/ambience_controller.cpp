/*
 * Plays one of two looping ambience sources and swaps them when the day part turns to Morning or
 * Evening. Awake finds the sources and subscribes to day part and volume events, Start begins the
 * loop that suits the current part, and CrossFade then moves the volume from one source to the
 * other frame by frame. A running routine is what marks a fade, so the volume listener stands back
 * while one is active.
 */
#include "game/presentation/audio/ambience_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/presentation/audio/volume_controller.h"
#include "game/progression/day_controller.h"

namespace game {

namespace {
engine::AudioSource* SourceOn(engine::Scene& scene, const char* name) {
  engine::GameObject* object = scene.Find(name);
  return object ? object->GetComponent<engine::AudioSource>() : nullptr;
}
}  // namespace

void AmbienceController::Awake() {
  dayAmbience = SourceOn(scene(), "DayAmbience");
  nightAmbience = SourceOn(scene(), "NightAmbience");
  engine::GameObject* hub = scene().Find("GameController");
  if (!hub) return;
  volumeController = hub->GetComponent<VolumeController>();
  if (auto* day = hub->GetComponent<DayController>()) {
    Listen(day->onDayPartChange, [this](DayPart part) { OnDayPartChange(part); });
  }
  if (volumeController) {
    // The loops follow the ambience volume, except while a cross-fade sets them itself.
    Listen(volumeController->OnVolumeUpdate, [this](VolumeType type, float value) {
      // Writing the full volume here during a fade would make both loops jump; CrossFade reads the
      // volume anew each frame, so a change still gets through.
      if (type != VolumeType::Ambience || Fading()) return;
      for (engine::AudioSource* source : {dayAmbience, nightAmbience}) {
        if (source) source->volume = value;
      }
    });
  }
}

bool AmbienceController::NightFalls() const {
  return currentDayPart == DayPart::Evening || currentDayPart == DayPart::Night;
}

float AmbienceController::Volume() const {
  return volumeController ? volumeController->GetVolume(VolumeType::Ambience)
                          : VolumeController::kDefaultVolume;
}

void AmbienceController::Start() {
  engine::AudioSource* playing = NightFalls() ? nightAmbience : dayAmbience;
  if (!playing) return;
  playing->loop = true;
  playing->volume = Volume();
  playing->Play();
}

void AmbienceController::OnDayPartChange(DayPart dayPart) {
  currentDayPart = dayPart;
  // Day and Night carry on the loop of the part before them. Stopping the routines first keeps two
  // fades from writing the same volumes.
  if (dayPart == DayPart::Morning || dayPart == DayPart::Evening) {
    StopAllRoutines();
    StartRoutine(CrossFade());
  }
}

engine::Routine AmbienceController::CrossFade() {
  // A missing source is tolerated on either side: the other one still fades in or out alone.
  engine::AudioSource* incoming = currentDayPart != DayPart::Evening ? dayAmbience : nightAmbience;
  engine::AudioSource* outgoing = incoming == dayAmbience ? nightAmbience : dayAmbience;
  if (incoming) {
    incoming->loop = true;
    incoming->volume = 0;
    incoming->Play();
  }
  float elapsed = 0;
  // A whole second of frames may add up to a hair less than one in floating point.
  constexpr float kSlack = 1e-4f;
  while (elapsed < kFadeSeconds - kSlack) {
    co_await engine::NextFrame();
    elapsed = std::min(kFadeSeconds, elapsed + engine().time().unscaledDeltaTime);
    const float t = elapsed >= kFadeSeconds - kSlack ? 1 : elapsed / kFadeSeconds;
    // At volume 0.75 and t 0.25 the incoming loop is at 0.1875 and the outgoing one at 0.5625.
    if (incoming) incoming->volume = Volume() * t;
    if (outgoing) outgoing->volume = Volume() * (1 - t);
  }
  if (outgoing) outgoing->Stop();
}

}  // namespace game
