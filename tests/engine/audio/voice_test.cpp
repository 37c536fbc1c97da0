#include "engine/audio/voice.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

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

/// A mono 16-bit clip of silence at 44.1 kHz.
void WriteSilence(const std::filesystem::path& file, std::uint32_t sampleBytes) {
  std::string wav = "RIFF";
  const auto put = [&wav](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  put(36 + sampleBytes, 4);
  wav += "WAVEfmt ";
  for (const auto [value, bytes] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {44100u, 4}, {88200u, 4}, {2u, 2}, {16u, 2}}) {
    put(value, bytes);
  }
  wav += "data";
  put(sampleBytes, 4);
  Files::Write(file, wav + std::string(sampleBytes, '\0'));
}

/// Plays the clip to its end, or for two seconds at most.
void PlayOut(Voice& voice) {
  voice.Play();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (voice.IsPlaying() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

// The music (a clip of more than half a megabyte) is read again from its file when played after it was let go, the
// short effects are kept: with the files gone, only the music cannot be played again.
TEST_F(VoiceTest, TheSpeakerLetsALongClipGoOnceNoVoicePlaysItAndReadsItAgainWhenPlayedAgain) {
  WriteSilence(DataFolder() / "tick.wav", 2);
  WriteSilence(DataFolder() / "music.wav", 600 << 10);
  setenv("ALSOFT_DRIVERS", "null", 1);
  Provide<AudioDevice>(std::make_shared<SpeakerAudioDevice>(DataFolder()));
  Voice music;
  Voice effect;
  effect.SetClip({"tick"});
  music.SetClip({"music"});
  for (int time = 0; time < 2; ++time) {
    music.Play();
    // The tick's end is heard once the sound thread has taken the music's wish too.
    PlayOut(effect);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    PlayOut(effect);
  }
  std::filesystem::remove(DataFolder() / "tick.wav");
  std::filesystem::remove(DataFolder() / "music.wav");
  PlayOut(effect);
  PlayOut(music);
  EXPECT_FALSE(music.IsPlaying());
  RunFrames();
  EXPECT_EQ(CountLogged("music.wav"), 1);
  EXPECT_EQ(CountLogged("tick.wav"), 0);
}

// A still game plays nothing: the sound thread then waits for a wish instead of looking at the voices again and again.
TEST_F(VoiceTest, TheSpeakerLooksAtTheVoicesOnlyWhenTheyChangeOrAClipPlaysToItsEnd) {
  WriteSilence(DataFolder() / "tick.wav", 2);
  WriteSilence(DataFolder() / "music.wav", 600 << 10);
  setenv("ALSOFT_DRIVERS", "null", 1);
  const auto speaker = std::make_shared<SpeakerAudioDevice>(DataFolder());
  Provide<AudioDevice>(speaker);
  Voice effect;
  effect.SetClip({"tick"});
  PlayOut(effect);
  ASSERT_FALSE(effect.IsPlaying());
  // Paused, the music cannot end by itself either.
  Voice music;
  music.SetClip({"music"});
  music.Play();
  music.Pause();
  const auto looksAfter = [&speaker](std::chrono::milliseconds wait) {
    const int before = speaker->Looks();
    std::this_thread::sleep_for(wait);
    return speaker->Looks() - before;
  };
  looksAfter(std::chrono::milliseconds(100));
  EXPECT_EQ(looksAfter(std::chrono::milliseconds(300)), 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
