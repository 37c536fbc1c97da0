// Plays the music and the effects that any screen asks for, under the player's settings, and keeps quiet while a
// full-screen ad is up.
#pragma once

#include <memory>
#include <vector>

#include "ads/house/ad_events.h"
#include "engine/audio/voice.h"
#include "engine/scene/component.h"
#include "foundation/variables/variable.h"

namespace Brackenhold::App {

class SoundManager final : public Component {
 public:
  /// An ad whose close never arrives gives the sound back after this long.
  static constexpr double DuckFailsafeTimeoutSeconds = 45.0;

  struct Wiring {
    BoolReference soundState = true;
    BoolReference musicState = true;
    /// What every new effect voice starts from.
    VoiceSettings referenceSource;
  };

  SoundManager() : SoundManager(Wiring{}) {}
  explicit SoundManager(Wiring wiring);

  /// A volume below 0 and a pitch of 0 or less mean 1.
  void PlayClipOnce(SoundClip clip, float volume, float pitch);
  void PlayMusic(SoundClip clip, float volume, float pitch);
  void ApplyMusicState(bool enabled);
  void SetAudioDucked(bool ducked);
  void HandleAdShown(const Ads::House::AdEventData& ad);
  void HandleAdClosed(const Ads::House::AdEventData& ad);

  const Voice& MusicSource() const { return _musicSource; }
  std::size_t EffectSourceCount() const { return _audioSources.size(); }
  bool IsAudioDucked() const { return _isAudioDucked; }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void OnMusicSettingSet(bool enabled);
  /// Gives the sound back if the ad's close has not come by then.
  Routine EndTheDuckIfNoCloseComes();
  Voice& FreeEffectSource();

  Wiring _wiring;
  Voice _musicSource;
  std::vector<std::unique_ptr<Voice>> _audioSources;
  bool _lastMusicState = false;
  int _adDuckDepth = 0;
  bool _isAudioDucked = false;
  RoutineHandle _duckFailsafe;
};

}  // namespace Brackenhold::App
