#pragma once

#include <string>
#include <vector>

#include "game/presentation/menus/gui_panel.h"

namespace engine {
class Slider;
}

namespace game {

class TextWobbleEffect;
class VolumeController;

// The three volumes, the interface size and the language. Opening it writes nothing: the sliders
// are set to the stored values before they are listened to.
class OptionsMenu : public GUIPanel {
 public:
  static constexpr const char* kLanguageKey = "Language";

  VolumeController* volumeController = nullptr;
  engine::Slider* musicSlider = nullptr;
  engine::Slider* ambienceSlider = nullptr;
  engine::Slider* soundsSlider = nullptr;
  // The interface size; a drag is applied when it ends, so the slider does not move under it.
  engine::Slider* interfaceSizeSlider = nullptr;
  // Shows the current language's own name.
  TextWobbleEffect* languageLabel = nullptr;

  void OnMusicVolumeChange();
  void OnAmbienceVolumeChange();
  void OnSoundsVolumeChange();
  void OnInterfaceSizeChange();
  // Steps to the next (or previous) language and remembers it.
  void NextLanguage(int step = 1);

  // The pages opened from here (controls, accessibility): open in its place, they count as the
  // options being open, and closing the options closes them.
  std::vector<GUIPanel*> pages;
  bool PageOpen() const;
  void CloseMenu() override;

 protected:
  void SetUp() override;
  void Update() override;

 private:
  void ShowLanguage();
  engine::Subscription musicSubscription_;
  engine::Subscription ambienceSubscription_;
  engine::Subscription soundsSubscription_;
  engine::Subscription interfaceSizeSubscription_;
  bool interfaceSizePending_ = false;
};

}  // namespace game
