/*
 * Tests the audio controllers inside the real game scene, with clips made from the game's own
 * sound list. Volume tests build sound players of a chosen kind, change, mute or unmute through
 * the volume controller, and read the volume that reaches each audio source. The remaining tests
 * follow a rewarded break, the reuse of pooled players for positional sounds, and the crossfade
 * between the night and day loops.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/synthesizer.h"
#include "engine/engine.h"
#include "game/presentation/audio/ambience_controller.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/audio/sounds_controller.h"
#include "game/presentation/audio/volume_controller.h"
#include "game/progression/ads_controller.h"
#include "game/progression/day_controller.h"
#include "game/support/game_scene_fixture.h"

namespace {

using game::VolumeType;

class AudioControllersTest : public testing_support::GameSceneFixture {
 protected:
  // The clips are loaded before the base fixture sets up the scene, so they exist when its sound
  // components start.
  void SetUp() override {
    // The clips the game plays, made as the game makes them at start.
    engine::Synthesizer().LoadFile(SUNPATCH_SOURCE_DIR "/data/audio/sounds.json", engine.audio(),
                                   engine.log());
    GameSceneFixture::SetUp();
    Frames(2);
  }
  game::VolumeController& Volumes() { return Controller<game::VolumeController>(); }
  // A thing with its own sound player of the given kind.
  game::SoundComponent& Thing(VolumeType type) {
    // The batch stays open until the function returns, so the source and the kind are both in
    // place when it closes.
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& object = engine.scene().CreateObject("Thing");
    object.AddComponent<engine::AudioSource>();
    auto& sound = object.AddComponent<game::SoundComponent>();
    sound.type = type;
    return sound;
  }
  // Reads what is heard, which can differ from the stored setting while muted.
  float VolumeOf(game::SoundComponent& sound) {
    return sound.gameObject().GetComponent<engine::AudioSource>()->volume;
  }
};

TEST_F(AudioControllersTest, EveryKindStartsAtThreeQuarters) {
  for (VolumeType type :
       {VolumeType::Sound, VolumeType::Music, VolumeType::UI, VolumeType::Ambience}) {
    EXPECT_FLOAT_EQ(Volumes().GetVolume(type), 0.75f);
  }
  EXPECT_FLOAT_EQ(VolumeOf(Thing(VolumeType::Sound)), 0.75f);
}

// The UI kind follows the Sound setting, while Music has its own. The default of -1 would show a
// setting that was never written.
TEST_F(AudioControllersTest, SoundVolumeReachesSoundAndInterfaceButNotMusic) {
  auto& plant = Thing(VolumeType::Sound);
  auto& button = Thing(VolumeType::UI);
  auto& music = Thing(VolumeType::Music);
  Volumes().UpdateVolume(VolumeType::Sound, 0.2f);
  EXPECT_FLOAT_EQ(VolumeOf(plant), 0.2f);
  EXPECT_FLOAT_EQ(VolumeOf(button), 0.2f);
  EXPECT_FLOAT_EQ(VolumeOf(music), 0.75f);
  EXPECT_FLOAT_EQ(engine.settings().GetFloat("SoundVolume", -1), 0.2f);
  Volumes().UpdateVolume(VolumeType::Music, 0.4f);
  EXPECT_FLOAT_EQ(VolumeOf(music), 0.4f);
  EXPECT_FLOAT_EQ(VolumeOf(plant), 0.2f);
}

TEST_F(AudioControllersTest, MutedChangesAreStoredAndHeardOnlyAfterUnmuting) {
  auto& plant = Thing(VolumeType::Sound);
  auto& button = Thing(VolumeType::UI);
  Volumes().Mute();
  Volumes().UpdateVolume(VolumeType::Sound, 0.5f);
  EXPECT_FLOAT_EQ(VolumeOf(plant), 0);
  EXPECT_FLOAT_EQ(VolumeOf(button), 0.5f);  // the interface keeps sounding
  Volumes().Unmute();
  EXPECT_FLOAT_EQ(VolumeOf(plant), 0.5f);
}

// The callback reads the volume from inside the break. A result still at -1 would mean that the
// reward never ran.
TEST_F(AudioControllersTest, RewardedBreakMutesAndUnmutesAroundTheReward) {
  auto& plant = Thing(VolumeType::Sound);
  float heardDuringReward = -1;
  Controller<game::AdsController>().ShowRewardedBreak([&] { heardDuringReward = VolumeOf(plant); });
  EXPECT_FLOAT_EQ(heardDuringReward, 0);
  EXPECT_FLOAT_EQ(VolumeOf(plant), 0.75f);
}

TEST_F(AudioControllersTest, PositionalSoundsGrowThePoolOnlyToTheMostAtOnce) {
  auto& sounds = Controller<game::SoundsController>();
  for (int i = 0; i < 5; ++i)
    sounds.PlayAudioClip({static_cast<float>(i), 0, 0}, "bug_catch");
  // Five clips started without a frame between them need five players. This must hold before the
  // first one is taken from the list.
  ASSERT_EQ(sounds.soundComponents.size(), 5u);
  game::SoundComponent* first = sounds.soundComponents.front();
  Seconds(5);  // every one has finished
  // With all five idle again, a sixth sound takes the first player, moves it to the new place and
  // leaves the pool at five.
  sounds.PlayAudioClip({9, 9, 0}, "weed_remove");
  EXPECT_EQ(sounds.soundComponents.size(), 5u);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_EQ(first->gameObject().Position(), (engine::Vec3{9, 9, 0}));
}

TEST_F(AudioControllersTest, DawnFadesTheDayLoopInAndStopsTheNightLoop) {
  auto& ambience = Controller<game::AmbienceController>();
  ASSERT_NE(ambience.dayAmbience, nullptr);
  ASSERT_NE(ambience.nightAmbience, nullptr);
  // Started by hand so that there is a night loop to fade out.
  ambience.nightAmbience->Play();
  ambience.OnDayPartChange(game::DayPart::Morning);
  Frames(30);
  // Half way after 30 frames, both loops stand at 0.375. A 60-frame fade moves 0.0125 a frame, so
  // the tolerance allows about one frame of difference.
  EXPECT_NEAR(ambience.dayAmbience->volume, 0.75f * 0.5f, 0.02f);
  EXPECT_NEAR(ambience.nightAmbience->volume, 0.75f * 0.5f, 0.02f);
  // This brings the total to 61 frames, just past the end of the fade, where the night loop is
  // stopped and not merely silent.
  Frames(31);
  EXPECT_TRUE(ambience.dayAmbience->IsPlaying());
  EXPECT_FALSE(ambience.nightAmbience->IsPlaying());
  EXPECT_FLOAT_EQ(ambience.dayAmbience->volume, 0.75f);
}

}  // namespace
