/*
 * Checks sound and haptic feedback from the requests the game raises down to what the device was
 * told to play. A recording audio device and a recording motor stand at the far end, so the tests
 * read back started voices, their settings and the motor's calls. Saved settings, full-screen ads,
 * the remote config and the kind of device each decide whether anything is heard or felt. The
 * toggles are tested against the same saved settings that the managers follow.
 */
#include <memory>
#include <string>
#include <vector>

#include "ads/house/ad_events.h"
#include "app/sound/haptic_manager.h"
#include "app/sound/haptic_toggle.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_settings.h"
#include "app/sound/sound_toggle.h"
#include "backend/data/config/haptic_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/core/service.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "platform/device.h"
#include "platform/haptics.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace App;
using Ads::House::AdEventData;
using Ads::House::AdFormat;
using Ads::House::Events;

constexpr SoundClip kPop{"pop"};
constexpr SoundClip kMenu{"menu_music"};
constexpr SoundClip kRound{"round_music"};

class SoundManagerTest : public EngineTest {
 protected:
  // The cast to a reference throws if another kind of device is in service, so a wrong setup fails
  // here and not in a later check.
  RecordingAudioDevice& Device() { return dynamic_cast<RecordingAudioDevice&>(Service<AudioDevice>()); }
  // Needs at least one started voice, because back() on an empty list is undefined.
  const VoiceState& LastStarted() { return Device().Started().back(); }
  // A muted voice goes on playing, so being in the playing list is not enough. Volume is not
  // looked at: a voice at volume 0 counts as heard.
  bool IsHeard(SoundClip clip) {
    return std::ranges::any_of(Device().Playing(),
                               [&](const VoiceState& voice) { return voice.clip == clip && !voice.settings.muted; });
  }

  // Built as a member, after the EngineTest base whose Root() it uses. Effects and music are wired
  // to the same soundStatus, so one switch governs both.
  SoundManager& manager = Root().AddChild("Sound").Add<SoundManager>(
      SoundManager::Wiring{.soundState = *soundStatus, .musicState = *soundStatus});
};

TEST_F(SoundManagerTest, AnEffectTakesAnIdleVoiceOrAddsOneAndMeansOneByOutOfRangeValues) {
  // Volume -1 and pitch 0 are out of range and both become 1.
  RequestSound(kPop, -1, 0);
  EXPECT_EQ(LastStarted().settings, (VoiceSettings{.volume = 1, .pitch = 1}));
  // Volume 0 is a valid value and stays 0. The first pop is still playing, so this one needs a
  // second voice.
  RequestSound(kPop, 0, 1.5f);
  EXPECT_EQ(LastStarted().settings, (VoiceSettings{.volume = 0, .pitch = 1.5f}));
  EXPECT_EQ(manager.EffectSourceCount(), 2u);

  RunFor(1);  // Both have ended.
  RequestSound(kPop);
  EXPECT_EQ(manager.EffectSourceCount(), 2u);
  RequestSound({});
  // Two pops before the pause and one after make 3; the empty clip adds none.
  EXPECT_EQ(Device().Started().size(), 3u);

  soundStatus->SetValue(false);
  RequestSound(kPop);
  EXPECT_EQ(Device().Started().size(), 3u);
}

TEST_F(SoundManagerTest, MusicKeepsItsPlaceAndFollowsTheSettingWithinAFrame) {
  RequestMusic(kMenu, 0.4f);
  RunFrames();
  // Asking for the music already playing changes only its volume. A new start would throw the
  // player back to the beginning of the track.
  RequestMusic(kMenu, 0.5f);
  ASSERT_EQ(Device().Started().size(), 1u);
  EXPECT_TRUE(IsHeard(kMenu));
  EXPECT_EQ(manager.MusicSource().Settings().volume, 0.5f);

  soundStatus->SetValue(false);
  RunFrames();
  EXPECT_FALSE(IsHeard(kMenu));
  RequestMusic(kRound);  // Waits silently for the setting.
  soundStatus->SetValue(true);
  // The switch is followed on the next frame, so each change needs one before it can be checked.
  RunFrames();
  EXPECT_TRUE(IsHeard(kRound));

  soundStatus->SetValue(false);
  RunFrames();
  soundStatus->SetValue(true);
  RunFrames();
  EXPECT_TRUE(IsHeard(kRound));
  // One start for each of the two tracks; switching off and on adds none.
  EXPECT_EQ(Device().Started().size(), 2u) << "resumed, not started again";
}

TEST_F(SoundManagerTest, FullScreenAdsSilenceEverythingUntilTheLastCloses) {
  RequestMusic(kMenu);
  RequestSound(kPop);
  Events::OnInterstitialAdShown->Raise({.format = AdFormat::interstitial});
  // Two ads overlap, so the sound may come back only after both have closed.
  Events::OnRewardedAdShown->Raise({.format = AdFormat::rewarded});
  EXPECT_FALSE(IsHeard(kMenu) || IsHeard(kPop));
  RequestSound(kPop);
  // An effect asked for during an ad is started muted, not dropped. No time passes in this test,
  // so it is still playing when the last ad closes and can then be heard.
  EXPECT_TRUE(LastStarted().settings.muted);
  RequestMusic(kRound);
  EXPECT_FALSE(IsHeard(kRound));

  Events::OnInterstitialAdClosed->Raise({.format = AdFormat::interstitial});
  EXPECT_TRUE(manager.IsAudioDucked());
  Events::OnRewardedAdClosed->Raise({.format = AdFormat::rewarded});
  EXPECT_FALSE(manager.IsAudioDucked());
  EXPECT_TRUE(IsHeard(kRound) && IsHeard(kPop));

  // A close with no ad open must not be counted. If it took the count to -1, the next show would
  // only bring it back to 0 and the ad would play over the music.
  Events::OnRewardedAdClosed->Raise({});  // A close without a show.
  Events::OnRewardedAdShown->Raise({});
  EXPECT_TRUE(manager.IsAudioDucked());
}

TEST_F(SoundManagerTest, ALostAdCloseGivesTheSoundBackAfterFortyFiveSeconds) {
  RequestMusic(kMenu);
  Events::OnRewardedAdShown->Raise({});
  RunFor(44);
  EXPECT_FALSE(IsHeard(kMenu));
  // 44 + 1.5 = 45.5 seconds, just past the limit.
  RunFor(1.5);
  EXPECT_TRUE(IsHeard(kMenu));
  EXPECT_EQ(CountLogged("Ad duck failsafe triggered"), 1);
  // The late close finds nothing left to release and must change nothing.
  Events::OnRewardedAdClosed->Raise({});
  EXPECT_TRUE(IsHeard(kMenu));

  Events::OnRewardedAdShown->Raise({});
  // Deactivating the manager's node ends the ducking too, without waiting for a close.
  manager.GetNode().SetActive(false);
  EXPECT_FALSE(manager.IsAudioDucked());
}

/// A motor that remembers what it played.
class RecordingHaptics final : public Platform::IHaptics {
 public:
  void Initialize(std::string_view fallbackPreset) override {
    // Throws before anything is recorded, so a failed start leaves the played list empty.
    if (failToStart) throw std::runtime_error("no motor");
    played.push_back("init " + std::string(fallbackPreset));
  }
  void SetEnabled(bool isEnabled) override { enabled = isEnabled; }
  bool HasClip(const std::string& clip) const override { return clip == "buzz"; }
  void PlayClip(const std::string& clip) override { played.push_back(clip); }
  void PlayConstant(float amplitude, float frequency, float seconds) override {
    played.push_back(fmt::format("constant {} {} {}", amplitude, frequency, seconds));
  }

  bool failToStart = false;
  // Starts as true, so a false read in a test proves that SetEnabled was called.
  bool enabled = true;
  std::vector<std::string> played;
};

class HapticManagerTest : public EngineTest {
 protected:
  void OnRunStarted() override { Provide<Platform::IHaptics>(motor); }
  void TearDown() override {
    // Start and ToggleShown change the device's kind, so it is put back for whatever runs next.
    Platform::Device().kind = Platform::Kind::Android;
    EngineTest::TearDown();
  }

  HapticManager& Start(Platform::Kind kind) {
    // Set before the manager is added, because the manager depends on the kind of device it starts
    // on.
    Platform::Device().kind = kind;
    return Root().AddChild("Haptics").Add<HapticManager>(
        HapticManager::Wiring{.hapticState = *hapticStatus, .onHapticToggled = &hapticStatus->onValueSet});
  }
  // Each call builds a new row. The toggle component hides its own row where haptics are not
  // offered, which is what IsActiveSelf reports.
  bool ToggleShown(Platform::Kind kind) {
    Platform::Device().kind = kind;
    Node& row = Root().AddChild("HapticRow");
    Toggle& toggle = row.Add<Toggle>();
    row.Add<HapticToggle>(HapticToggle::Wiring{.toggle = toggle, .hapticStatus = *hapticStatus});
    return row.IsActiveSelf();
  }
  // Three requests of which at most two can play: the motor knows "buzz" but not "missing".
  void Tick() {
    RequestHaptic(HapticPreset::HeavyImpact);
    onHapticClipPlayed->Raise({"buzz"});
    onHapticClipPlayed->Raise({"missing"});
  }

  std::shared_ptr<RecordingHaptics> motor = std::make_shared<RecordingHaptics>();
};

TEST_F(HapticManagerTest, AnIPhonePlaysOneLightTickForEveryPresetAndItsClips) {
  Start(Platform::Kind::IPhone);
  Tick();
  // The preset asked for was HeavyImpact, yet the motor gets one short constant tick of 0.01
  // seconds.
  EXPECT_THAT(motor->played, testing::ElementsAre("init LightImpact", "constant 1 1 0.01", "buzz"));
  EXPECT_TRUE(motor->enabled);
  EXPECT_TRUE(ToggleShown(Platform::Kind::IPhone));
}

TEST_F(HapticManagerTest, NothingPlaysOnAndroidWhenSwitchedOffOrWhenTheMotorFails) {
  Start(Platform::Kind::Android);
  Tick();
  EXPECT_TRUE(motor->played.empty());
  EXPECT_FALSE(motor->enabled);
  EXPECT_FALSE(ToggleShown(Platform::Kind::Android));
  Restart();

  HapticManager& manager = Start(Platform::Kind::IPhone);
  hapticStatus->SetValue(false);
  EXPECT_FALSE(motor->enabled);
  hapticStatus->SetValue(true);
  // The player's switch is on again here, so it is the remote config alone that turns haptics off
  // and hides the toggle.
  Pelm::Config::HapticConfigPrefs::Save({.isEnabled = false});
  Pelm::Config::RemoteConfigController::OnDataFill->Raise();
  EXPECT_FALSE(manager.CanPlayHaptics());
  EXPECT_FALSE(motor->enabled);
  EXPECT_FALSE(ToggleShown(Platform::Kind::IPhone));
  Restart();

  motor->failToStart = true;
  // The motor belongs to the fixture and outlives Restart, so the earlier start's "init" entry has
  // to be cleared.
  motor->played.clear();
  Start(Platform::Kind::IPhone);
  Tick();
  EXPECT_TRUE(motor->played.empty());
  EXPECT_EQ(CountLogged("Haptic initialization failed: no motor. Haptic feedback will be disabled."), 1);
}

TEST_F(HapticManagerTest, TheSwitchesShowAndWriteTheSavedSettings) {
  hapticStatus->SetValue(false);
  Node& row = Root().AddChild("SoundRow");
  Toggle& toggle = row.Add<Toggle>(true);
  row.Add<SoundToggle>(SoundToggle::Wiring{.toggle = toggle, .soundStatus = *soundStatus});
  toggle.SetOn(false);
  EXPECT_FALSE(soundStatus->Value());
  Restart();
  EXPECT_FALSE(soundStatus->Value()) << "kept across a restart";
  Node& again = Root().AddChild("SoundRow");
  // Created as on, so reading off below shows that the saved value was applied to it.
  Toggle& shown = again.Add<Toggle>(true);
  again.Add<SoundToggle>(SoundToggle::Wiring{.toggle = shown, .soundStatus = *soundStatus});
  EXPECT_FALSE(shown.IsOn());
}

}  // namespace
}  // namespace Brackenhold::Testing
