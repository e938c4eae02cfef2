/*
 * Plays a sound at a position by reusing the first sound object that is silent, or by adding a new
 * one when all are busy. The objects hang under a shared parent, not under whatever asked for the
 * sound.
 */
#include "game/presentation/audio/sounds_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/presentation/audio/sound_component.h"

namespace game {

void SoundsController::Awake() {
  parent = scene().Find("Sounds");
  if (!parent) parent = &scene().CreateObject("Sounds");
}

SoundComponent& SoundsController::MakeSoundObject(engine::Vec3 position) {
  engine::Scene::BuildBatch batch(scene());
  engine::GameObject& object = parent->CreateChild("Sound");
  object.SetPosition(position);
  // The source goes on before the sound component, whose Awake looks for it on the same object.
  object.AddComponent<engine::AudioSource>();
  auto& sound = object.AddComponent<SoundComponent>();
  sound.type = VolumeType::Sound;
  return sound;
}

void SoundsController::PlayAudioClip(engine::Vec3 position, const std::string& soundName) {
  for (SoundComponent* sound : soundComponents) {
    if (sound->IsPlaying()) continue;
    sound->gameObject().SetPosition(position);
    sound->PlayAudioClip(soundName, false);
    return;
  }
  SoundComponent& sound = MakeSoundObject(position);
  soundComponents.push_back(&sound);
  sound.PlayAudioClip(soundName, false);
}

}  // namespace game
