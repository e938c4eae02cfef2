/*
 * Fits a weed into the Plant life cycle, with health standing in for needs. Reset gives it
 * startHealth and FullyGrown raises that to fullGrownHealth. Clicks and hovering pass through
 * CursorInput to Weeding, which deals the damage and, at zero health, takes the weed away through
 * RemovePlant.
 */
#include "game/field/weed.h"

#include "engine/engine.h"
#include "game/core/current_records.h"
#include "game/creatures/health_component.h"
#include "game/field/plants_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/persistence/statistics_data.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/audio/sounds_controller.h"
#include "game/presentation/effects/flash_component.h"
#include "game/presentation/effects/shake_component.h"
#include "game/presentation/effects/sorting_component.h"
#include "game/presentation/labels/icon_bubble.h"
#include "game/progression/ads_controller.h"

namespace game {

void Weed::Init() {
  Plant::Init();
  if (plantsController)
    soundsController = plantsController->gameObject().GetComponent<SoundsController>();
  if (auto* camera = scene().Find("Main Camera"))
    cameraShake = camera->GetComponent<ShakeComponent>();
  healthComponent = gameObject().GetComponent<HealthComponent>();
  // Holds only until Reset or FullyGrown sets the health for the weed's stage.
  if (healthComponent) healthComponent->SetHealth(10, false, true);
  // Weeds need nothing, so they show no need icons.
  if (iconBubble) iconBubble->gameObject().SetActive(false);
}

void Weed::Reset(bool gameLoaded) {
  Plant::Reset(gameLoaded);
  // Never ticked, so never dry and never dark.
  water = 1;
  sun = 1;
  if (healthComponent) healthComponent->SetHealth(startHealth, false, true);
  if (iconBubble) iconBubble->gameObject().SetActive(false);
  // Drawn over the plant it chokes.
  if (sortingComponent) sortingComponent->SetSortingOrder(1);
}

void Weed::FullyGrown() {
  Plant::FullyGrown();
  if (healthComponent) healthComponent->SetHealth(fullGrownHealth, false, true);
}

void Weed::DropItem() {
  if (!plantsController) return;
  // One or the other per call: while a plant stands on the cell, the weed removes it and doesn't
  // spread.
  if (Plant* plant = plantsController->GetPlantOnGrid(gridPosition)) {
    // Smothered: gone without refund or crop.
    plant->DisableObject();
  } else {
    plantsController->ExtendWeed(gridPosition);
  }
}

void Weed::RemovePlant() {
  // Doesn't call Plant::RemovePlant, so none of the base class's removal steps run for a weed.
  DisableObject();
}

void Weed::OnClick(MyCursor& cursor) {
  CursorInput(cursor);
}

void Weed::OnMouseOverEvent(MyCursor& cursor) {
  CursorInput(cursor);
}

void Weed::CursorInput(MyCursor& cursor) {
  // A tool without a value has nothing to hit with.
  if (cursor.value) Weeding(cursor.Value());
}

void Weed::Weeding(float value) {
  // Init looks up healthComponent, so it has to come before the check below.
  if (!initiliazed) Init();
  // A weed already pulled is back in its pool and pays nothing more.
  if (disabled || !healthComponent) return;
  // Without an ads controller the damage is unchanged. A bonus of 2 and a tool value of 1 ask for
  // 2 damage, which leaves a grown weed with 3 health standing.
  const float bonus = adsController ? adsController->GetMultiplierBonus() : 1.0f;
  healthComponent->DoDamage(bonus * value, DamageType::Player);
  if (healthComponent->Health() <= 0) {
    if (cameraShake) cameraShake->AddMultiplier(0.1f);
    // Read before RemovePlant disables the weed, so the sound plays where it stood.
    const engine::Vec3 position = Position();
    RemovePlant();
    if (auto* statistics = CurrentRecords::Statistics()) statistics->PlantStolen(id, 1);
    if (soundsController) soundsController->PlayAudioClip(position, "weed_remove");
  } else {
    if (flashComponent) flashComponent->StartFlash();
    if (soundComponent) soundComponent->PlayAudioClip("weeding");
  }
}

}  // namespace game
