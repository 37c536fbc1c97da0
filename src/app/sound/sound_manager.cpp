/*
 * Plays effects on a growing pool of voices and music on a single looping one, and silences both
 * while an ad is on screen. Ad events move a depth counter: the first ad shown starts the duck and
 * a timer, and the last close or the timer ends it. Play requests still arrive during a duck, so
 * the play methods check for it themselves.
 */
#include "app/sound/sound_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/feedback/sound_events.h"

namespace Brackenhold::App {
namespace {

using Ads::House::AdEventData;
using Ads::House::Events;

// A negative volume becomes 1, while 0 stays silent. For pitch, below, 0 is replaced as well.
float VolumeOrOne(float volume) { return volume >= 0 ? volume : 1; }
float PitchOrOne(float pitch) { return pitch > 0 ? pitch : 1; }

}  // namespace

SoundManager::SoundManager(Wiring wiring) : _wiring(std::move(wiring)) {}

void SoundManager::OnCreated() {
  _musicSource.SetLoop(true);
  Listen(this, *onAudioClipPlayed, &SoundManager::PlayClipOnce);
  Listen(this, *onMusicClipPlayed, &SoundManager::PlayMusic);
  if (BoolVariable* music = _wiring.musicState.Variable())
    Listen(this, music->onValueSet, &SoundManager::OnMusicSettingSet);
}

void SoundManager::OnActivated() {
  Events::OnInterstitialAdShown->Add({this, &SoundManager::HandleAdShown});
  Events::OnRewardedAdShown->Add({this, &SoundManager::HandleAdShown});
  Events::OnInterstitialAdClosed->Add({this, &SoundManager::HandleAdClosed});
  Events::OnRewardedAdClosed->Add({this, &SoundManager::HandleAdClosed});
  ApplyMusicState(_wiring.musicState);
}

void SoundManager::OnDeactivated() {
  Events::OnInterstitialAdShown->RemoveAllOf(this);
  Events::OnRewardedAdShown->RemoveAllOf(this);
  Events::OnInterstitialAdClosed->RemoveAllOf(this);
  Events::OnRewardedAdClosed->RemoveAllOf(this);
  // With the ad listeners gone, no close event could end the duck any more, so it ends here.
  if (_adDuckDepth > 0) {
    _adDuckDepth = 0;
    SetAudioDucked(false);
  }
}

void SoundManager::OnMusicSettingSet(bool enabled) {
  // Setting the same value again leaves the music alone.
  if (enabled != _lastMusicState) ApplyMusicState(enabled);
}

Routine SoundManager::EndTheDuckIfNoCloseComes() {
  co_await DelayRealtime(DuckFailsafeTimeoutSeconds);
  Log::Warning(
      "[SoundManager] Ad duck failsafe triggered - no matching ad-closed event arrived in time, restoring audio.");
  // With the depth at zero, a close event that arrives late is ignored by HandleAdClosed.
  _adDuckDepth = 0;
  SetAudioDucked(false);
}

void SoundManager::PlayClipOnce(SoundClip clip, float volume, float pitch) {
  if (!_wiring.soundState || !clip) return;
  Voice& source = FreeEffectSource();
  source.SetClip(clip);
  source.SetVolume(VolumeOrOne(volume));
  source.SetPitch(PitchOrOne(pitch));
  // An effect that starts during a duck runs muted, and is heard from the point it has reached if
  // the duck ends first.
  source.SetMuted(_isAudioDucked);
  source.Play();
}

Voice& SoundManager::FreeEffectSource() {
  for (const auto& source : _audioSources) {
    if (!source->IsPlaying()) return *source;
  }
  // The list only grows: a burst of effects leaves its voices ready for the next one.
  return *_audioSources.emplace_back(std::make_unique<Voice>(_wiring.referenceSource));
}

void SoundManager::PlayMusic(SoundClip clip, float volume, float pitch) {
  if (!clip) return;
  // Asking for the clip that is already set does not restart it; only its volume and pitch are
  // updated.
  if (_musicSource.Clip() != clip) {
    _musicSource.Stop();
    _musicSource.SetClip(clip);
  }
  _musicSource.SetVolume(VolumeOrOne(volume));
  _musicSource.SetPitch(PitchOrOne(pitch));
  _musicSource.SetLoop(true);
  // The clip, volume and pitch are already stored by now, so ApplyMusicState can start this music
  // once the setting or the duck allows it.
  if (!_wiring.musicState || _isAudioDucked) return;
  _musicSource.Resume();
  // Resume continues a paused voice. One that was stopped or never started is still silent after
  // it and needs Play.
  if (!_musicSource.IsPlaying()) _musicSource.Play();
}

void SoundManager::ApplyMusicState(bool enabled) {
  // Stored before the early return, so a change made during a duck is still remembered for the
  // next comparison.
  _lastMusicState = enabled;
  if (!_musicSource.Clip() || _isAudioDucked) return;
  if (!enabled) {
    _musicSource.Pause();
    return;
  }
  _musicSource.Resume();
  if (!_musicSource.IsPlaying()) _musicSource.Play();
}

void SoundManager::SetAudioDucked(bool ducked) {
  // Has to change first: ApplyMusicState returns early while the flag is set, and the music would
  // not come back.
  _isAudioDucked = ducked;
  if (ducked) {
    _musicSource.Pause();
  } else {
    ApplyMusicState(_wiring.musicState);
  }
  for (const auto& source : _audioSources) source->SetMuted(ducked);
}

void SoundManager::HandleAdShown(const AdEventData& /*ad*/) {
  // Overlapping ads count up: two shown make the depth 2, the first close leaves 1 and keeps the
  // silence, and the second restores the sound.
  if (_adDuckDepth++ == 0) {
    _duckFailsafe = StartRoutine(EndTheDuckIfNoCloseComes());
    SetAudioDucked(true);
  }
}

void SoundManager::HandleAdClosed(const AdEventData& /*ad*/) {
  // Ignores a close without a counted ad, which would otherwise take the depth below zero.
  if (_adDuckDepth == 0) return;
  if (--_adDuckDepth > 0) return;
  StopRoutine(_duckFailsafe);
  SetAudioDucked(false);
}

}  // namespace Brackenhold::App
