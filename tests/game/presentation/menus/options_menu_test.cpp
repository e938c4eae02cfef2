/*
 * Runs the options panel against a real settings file and checks that sliders, announced volumes,
 * language and interface size agree with what is stored. Open() builds the panel and the volume
 * controller and lets them start, so a test that needs stored values writes them first. After that
 * a slider changes the setting, the volume controller announces the new level, and the fixture
 * keeps the last value by kind. To check what is remembered, the language test opens the same file
 * in further engines, as a later start of the game would.
 */
#include "game/presentation/menus/options_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/presentation/menus/interface_scale.h"
#include "game/presentation/menus/language.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/audio/volume_controller.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The options panel with the volume controller beside it, over a settings file of its own.
class OptionsMenuTest : public ::testing::Test {
 protected:
  // Only the folder and the string tables are made here; the settings file is left to Open() or to
  // the test, so that its absence can be checked.
  OptionsMenuTest() {
    folder = fs::temp_directory_path() /
             ("sunpatch-options-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine.strings().SetTable("en", {{"language_name", "English"}});
    engine.strings().SetTable("de", {{"language_name", "Deutsch"}});
  }
  ~OptionsMenuTest() override { fs::remove_all(folder); }

  void Open() {
    std::string error;
    ASSERT_TRUE(engine.settings().Open(SettingsFile(), error)) << error;
    {
      // The batch covers both objects and ends with this block, before anything subscribes or
      // steps.
      engine::Scene::BuildBatch batch(engine.scene());
      volumes = &engine.scene().CreateObject("GameController").AddComponent<VolumeController>();
      engine::GameObject& canvas = UiKit::Canvas(engine.scene(), "MenuCanvas", 0);
      engine::Button* back = nullptr;
      options = &MenuPanels::BuildOptionsMenu(canvas, language, back);
    }
    // Subscribed before the first step, so the volumes announced at start are heard too.
    Listen();
    engine.Step(1.0f / 60);
    options->OpenMenu();
    // Half a second for the panel to finish opening before a test points at it.
    for (int i = 0; i < 30; ++i)
      engine.Step(1.0f / 60);
  }
  fs::path SettingsFile() const { return folder / "settings.json"; }
  // The last volume announced to the sound sources of a kind.
  float Heard(VolumeType type) { return heard.contains(type) ? heard[type] : -1; }
  void Listen() {
    announcements = volumes->OnVolumeUpdate.Subscribe(
        [this](VolumeType type, float value) { heard[type] = value; });
  }

  fs::path folder;
  engine::Engine engine;
  VolumeController* volumes = nullptr;
  OptionsMenu* options = nullptr;
  engine::Button* language = nullptr;
  std::map<VolumeType, float> heard;
  engine::Subscription announcements;
};

TEST_F(OptionsMenuTest, WithNothingStoredTheSlidersOpenAtTheDefaultsAndNothingIsWritten) {
  Open();
  EXPECT_FLOAT_EQ(options->musicSlider->Value(), 0.75f);
  EXPECT_FLOAT_EQ(options->ambienceSlider->Value(), 0.75f);
  EXPECT_FLOAT_EQ(options->soundsSlider->Value(), 0.75f);
  // Setting the sliders at start must not count as a change by the player, or the file would
  // appear here.
  EXPECT_FALSE(fs::exists(SettingsFile()));
  EXPECT_FLOAT_EQ(Heard(VolumeType::Music), 0.75f);
}

TEST_F(OptionsMenuTest, TheSlidersOpenAtTheStoredVolumes) {
  {
    // A separate settings object writes the file and is gone before the panel's engine opens it.
    engine::Settings stored;
    std::string error;
    stored.Open(SettingsFile(), error);
    stored.SetFloat("MusicVolume", 0.3f);
    stored.SetFloat("SoundVolume", 0.6f);
  }
  Open();
  EXPECT_FLOAT_EQ(options->musicSlider->Value(), 0.3f);
  // Not stored, so it takes the default beside two stored neighbours.
  EXPECT_FLOAT_EQ(options->ambienceSlider->Value(), 0.75f);
  EXPECT_FLOAT_EQ(options->soundsSlider->Value(), 0.6f);
  EXPECT_FLOAT_EQ(Heard(VolumeType::Music), 0.3f);
  EXPECT_FLOAT_EQ(Heard(VolumeType::UI), 0.6f);
}

TEST_F(OptionsMenuTest, MovingASliderStoresItAndTheSoundSliderCarriesTheInterface) {
  Open();
  const engine::Rect track = options->soundsSlider->GetRectTransform()->ScreenRect();
  // One pixel inside the left edge: near enough to zero for the tolerance of 0.01, yet still on
  // the slider.
  const engine::Vec2 left{track.x + 1, track.y + track.height / 2};
  engine.ui().PointerDown(left);
  engine.ui().PointerUp(left);
  EXPECT_NEAR(options->soundsSlider->Value(), 0, 0.01f);
  EXPECT_NEAR(engine.settings().GetFloat("SoundVolume", -1), 0, 0.01f);
  EXPECT_NEAR(Heard(VolumeType::Sound), 0, 0.01f);
  EXPECT_NEAR(Heard(VolumeType::UI), 0, 0.01f);
  EXPECT_FLOAT_EQ(Heard(VolumeType::Music), 0.75f);
  EXPECT_FLOAT_EQ(engine.settings().GetFloat("MusicVolume", -1), -1);  // untouched
  // With the pad: right on the focused music slider.
  engine.ui().SetSelected(options->musicSlider);
  // One step to the right is 0.05, from the default 0.75 to 0.8.
  engine.ui().Navigate({1, 0});
  EXPECT_FLOAT_EQ(engine.settings().GetFloat("MusicVolume", -1), 0.8f);
}

TEST_F(OptionsMenuTest, MutedChangesAreKeptForLaterAndTheInterfaceKeepsItsSound) {
  Open();
  volumes->Mute();
  EXPECT_FLOAT_EQ(Heard(VolumeType::Sound), 0);
  EXPECT_FLOAT_EQ(Heard(VolumeType::Music), 0);
  EXPECT_FLOAT_EQ(Heard(VolumeType::UI), 0.75f);
  // A change made while muted: Sound itself stays at 0, the interface follows to 0.4 at once, and
  // unmuting brings Sound up to the same 0.4.
  volumes->UpdateVolume(VolumeType::Sound, 0.4f);
  EXPECT_FLOAT_EQ(Heard(VolumeType::Sound), 0);
  EXPECT_FLOAT_EQ(Heard(VolumeType::UI), 0.4f);
  EXPECT_FLOAT_EQ(volumes->GetVolume(VolumeType::Sound), 0);
  volumes->Unmute();
  EXPECT_FLOAT_EQ(Heard(VolumeType::Sound), 0.4f);
  EXPECT_FLOAT_EQ(Heard(VolumeType::Music), 0.75f);
  // A kind cast from the bare number 7 reads as zero volume.
  EXPECT_FLOAT_EQ(volumes->GetVolume(static_cast<VolumeType>(7)), 0);
}

TEST_F(OptionsMenuTest, TheLanguageButtonSwitchesAndTheChoiceIsRemembered) {
  Open();
  EXPECT_EQ(options->languageLabel->Text(), "English");
  const engine::Vec2 at = language->GetRectTransform()->ScreenRect().Center();
  engine.ui().PointerMove(at);
  engine.ui().PointerDown(at);
  engine.ui().PointerUp(at);
  EXPECT_EQ(engine.strings().Language(), "de");
  EXPECT_EQ(options->languageLabel->Text(), "Deutsch");

  engine::Engine later;
  // The tables may be empty: restoring needs the language to exist, not its texts.
  later.strings().SetTable("en", {});
  later.strings().SetTable("de", {});
  std::string error;
  ASSERT_TRUE(later.settings().Open(SettingsFile(), error));
  Language::Restore(later);
  EXPECT_EQ(later.strings().Language(), "de");
  // A remembered language whose table is gone falls back.
  engine::Engine without;
  without.strings().SetTable("en", {});
  ASSERT_TRUE(without.settings().Open(SettingsFile(), error));
  Language::Restore(without);
  EXPECT_EQ(without.strings().Language(), "en");
}

TEST_F(OptionsMenuTest, TheInterfaceSizeAppliesWhenTheDragEndsAndIsRemembered) {
  Open();
  EXPECT_FLOAT_EQ(options->interfaceSizeSlider->Value(), 1);
  EXPECT_FLOAT_EQ(engine.ui().UserScale(), 1);
  const engine::Rect track = options->interfaceSizeSlider->GetRectTransform()->ScreenRect();
  const float y = track.y + track.height / 2;
  engine.ui().PointerDown({track.x + track.width / 2, y});
  engine.ui().PointerMove({track.x + track.width - 1, y});
  engine.Step(1.0f / 60);
  // Still held: the interface keeps its size, so the slider stays under the pointer.
  EXPECT_FLOAT_EQ(engine.ui().UserScale(), 1);
  // The release applies the size. One pixel short of the right end leaves the value within 0.01 of
  // the maximum.
  engine.ui().PointerUp({track.x + track.width - 1, y});
  engine.Step(1.0f / 60);
  EXPECT_NEAR(engine.ui().UserScale(), InterfaceScale::kMax, 0.01f);
  EXPECT_NEAR(engine.settings().GetFloat(InterfaceScale::kSettingKey, -1), InterfaceScale::kMax,
              0.01f);
}

TEST_F(OptionsMenuTest, AStoredInterfaceSizeIsKeptWithinItsRange) {
  struct Case {
    float stored;
    float applied;
  };
  // A value between the limits passes unchanged, as 1.2 does; 9 is cut to the maximum, and 0 and
  // -1 are raised to the minimum. The cases share one file, so a later one overwrites the setting
  // of the one before.
  for (const Case& c : {Case{1.2f, 1.2f}, Case{9, InterfaceScale::kMax},
                        Case{0, InterfaceScale::kMin}, Case{-1, InterfaceScale::kMin}}) {
    engine::Engine later;
    std::string error;
    ASSERT_TRUE(later.settings().Open(SettingsFile(), error));
    later.settings().SetFloat(InterfaceScale::kSettingKey, c.stored);
    InterfaceScale::Restore(later);
    EXPECT_FLOAT_EQ(later.ui().UserScale(), c.applied) << c.stored;
  }
}

}  // namespace
}  // namespace game
