/*
 * Ties a source's volume to one volume kind: Follow sets the present value, then listens for
 * changes. It is static so that other behaviours can use it with themselves as the listening
 * owner.
 */
#include "game/presentation/audio/volume_component.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/presentation/audio/volume_controller.h"

namespace game {

VolumeController* VolumeComponent::Follow(engine::Behaviour& owner, VolumeType type,
                                          engine::AudioSource* source) {
  engine::GameObject* hub = owner.scene().Find("GameController");
  auto* volumes = hub ? hub->GetComponent<VolumeController>() : nullptr;
  // Without a source there is nothing to follow, but the caller still gets the controller.
  if (!volumes || !source) return volumes;
  source->volume = volumes->GetVolume(type);
  owner.Listen(volumes->OnVolumeUpdate, [type, source](VolumeType kind, float value) {
    if (kind == type) source->volume = value;
  });
  return volumes;
}

void VolumeComponent::Awake() {
  if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
  Follow(*this, type, audioSource);
}

}  // namespace game
