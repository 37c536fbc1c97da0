#include "engine/audio/voice.h"

#include <cstdlib>
#include <thread>

#include "engine/audio/recording_audio_device.h"
#include "engine/audio/speaker_audio_device.h"
#include "engine/core/service.h"
#include "engine/storage/files.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using VoiceTest = EngineTest;

TEST_F(VoiceTest, AnEffectEndsAndMusicKeepsItsPlaceAcrossAPause) {
  const auto& device = dynamic_cast<RecordingAudioDevice&>(Service<AudioDevice>());
  Voice effect({.pitch = 1.5f});
  Voice music({.loop = true});
  effect.Play();
  EXPECT_FALSE(effect.IsPlaying());
  effect.SetClip({"click"});
  effect.Play();
  music.SetClip({"menu"});
  music.Play();
  EXPECT_EQ(device.Playing().size(), 2u);
  music.Pause();
  RunFor(1);
  EXPECT_TRUE(device.Playing().empty());
  music.SetClip({"menu"});
  music.Resume();
  EXPECT_TRUE(music.IsPlaying() && !effect.IsPlaying());
  ASSERT_EQ(device.Started().size(), 2u);
  EXPECT_EQ(device.Started()[0].settings.pitch, 1.5f);
  music.SetClip({"game"});
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(VoiceTest, TheSpeakerFreesAVoiceWhoseClipEndedOrIsMissing) {
  using namespace std::string_literals;
  Files::Write(DataFolder() / "tick.wav",
               "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0data\4\0\0\0\0\x10\0\x20"s);
  setenv("ALSOFT_DRIVERS", "null", 1);
  Provide<AudioDevice>(std::make_shared<SpeakerAudioDevice>(DataFolder()));
  Voice voice;
  for (const SoundClip clip : {SoundClip{"missing"}, SoundClip{"tick"}}) {
    voice.SetClip(clip);
    voice.Play();
    while (voice.IsPlaying()) std::this_thread::yield();
  }
  RunFrames();
  EXPECT_EQ(CountLogged("Cannot play"), 1);
  EXPECT_EQ(CountLogged("missing.wav"), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
