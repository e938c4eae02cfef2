/*
 * Ties the option sliders and the language choice to what they control. SetUp finds the sliders,
 * gives them the current values and only then listens for changes. Volumes are passed on at each
 * change, while the interface size waits in a pending flag for Update. The further pages count as
 * part of the options: PageOpen reports them to the in-game menu, and closing the options closes
 * them too.
 */
#include "game/presentation/menus/options_menu.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/core/utils.h"
#include "game/presentation/audio/volume_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/interface_scale.h"
#include "game/presentation/menus/language.h"

namespace game {

bool OptionsMenu::PageOpen() const {
  for (const GUIPanel* page : pages) {
    if (page->show) return true;
  }
  return false;
}

void OptionsMenu::CloseMenu() {
  // Pages close first: one that holds the focus gives it back, and if it lands in this panel the
  // base close can hand it on.
  for (GUIPanel* page : pages) {
    if (page->show) page->CloseMenu();
  }
  GUIPanel::CloseMenu();
}

void OptionsMenu::SetUp() {
  GUIPanel::SetUp();
  if (!volumeController) {
    if (auto* controller = scene().Find("GameController"))
      volumeController = controller->GetComponent<VolumeController>();
  }
  // Takes the slider by reference to fill the member itself. One that is already assigned is kept,
  // and one not found stays null and is skipped below.
  auto find = [this](engine::Slider*& slider, const char* name) {
    if (slider) return;
    if (auto* object = scene().Find(name)) slider = object->GetComponent<engine::Slider>();
  };
  find(musicSlider, "MusicSlider");
  find(ambienceSlider, "AmbienceSlider");
  find(soundsSlider, "SoundsSlider");
  find(interfaceSizeSlider, "InterfaceSizeSlider");
  if (volumeController) {
    if (musicSlider)
      musicSlider->SetValueWithoutNotify(volumeController->GetVolume(VolumeType::Music));
    if (ambienceSlider)
      ambienceSlider->SetValueWithoutNotify(volumeController->GetVolume(VolumeType::Ambience));
    if (soundsSlider)
      soundsSlider->SetValueWithoutNotify(volumeController->GetVolume(VolumeType::Sound));
  }
  if (interfaceSizeSlider) {
    // The range is set before the value, which Stored has already brought within the same limits.
    interfaceSizeSlider->minValue = InterfaceScale::kMin;
    interfaceSizeSlider->maxValue = InterfaceScale::kMax;
    interfaceSizeSlider->SetValueWithoutNotify(InterfaceScale::Stored(engine()));
  }
  // Only now: setting the sliders above must not store anything.
  if (musicSlider)
    musicSubscription_ =
        musicSlider->onValueChanged.Subscribe([this](float) { OnMusicVolumeChange(); });
  if (ambienceSlider)
    ambienceSubscription_ =
        ambienceSlider->onValueChanged.Subscribe([this](float) { OnAmbienceVolumeChange(); });
  if (soundsSlider)
    soundsSubscription_ =
        soundsSlider->onValueChanged.Subscribe([this](float) { OnSoundsVolumeChange(); });
  if (interfaceSizeSlider)
    interfaceSizeSubscription_ =
        interfaceSizeSlider->onValueChanged.Subscribe([this](float) { OnInterfaceSizeChange(); });
  ShowLanguage();
}

// Only marks the change. Applying it here would resize the interface, this slider included, under
// the pointer dragging it.
void OptionsMenu::OnInterfaceSizeChange() {
  interfaceSizePending_ = true;
}

void OptionsMenu::Update() {
  // A drag is applied once, with its last value, after the pointer is let go. A change made
  // without a held pointer is applied at the next update.
  if (!interfaceSizePending_ || !interfaceSizeSlider || engine().ui().PointerHeld()) return;
  interfaceSizePending_ = false;
  InterfaceScale::Choose(engine(), interfaceSizeSlider->Value());
}

void OptionsMenu::OnMusicVolumeChange() {
  // The callbacks ignore the value they are handed and read the slider instead, so these handlers
  // need no argument.
  if (volumeController && musicSlider)
    volumeController->UpdateVolume(VolumeType::Music, musicSlider->Value());
}

void OptionsMenu::OnAmbienceVolumeChange() {
  if (volumeController && ambienceSlider)
    volumeController->UpdateVolume(VolumeType::Ambience, ambienceSlider->Value());
}

void OptionsMenu::OnSoundsVolumeChange() {
  if (volumeController && soundsSlider)
    volumeController->UpdateVolume(VolumeType::Sound, soundsSlider->Value());
}

void OptionsMenu::NextLanguage(int step) {
  Language::Step(engine(), step);
  // Needed even if the step changed nothing, as Step does not report whether it did.
  ShowLanguage();
}

void OptionsMenu::ShowLanguage() {
  // Hands over a key rather than finished text, so the words come from the string table.
  if (languageLabel) languageLabel->SetLabelTextWithLocalization("language_name");
}

}  // namespace game
