/*
 * One state holds all that the voice should do, and each change that goes through Change passes it
 * whole to the channel once there is one.
 */
#include "engine/audio/voice.h"

#include "engine/core/service.h"

namespace Brackenhold::inline Engine {

template <class T>
void Voice::Change(T& field, T value) {
  field = value;
  if (_channel) _channel->Follow(_state);
}

// The channel is asked only while Playing, which Play sets after opening it.
bool Voice::IsPlaying() const { return _state.playback == Playback::Playing && !_channel->HasEnded(); }

void Voice::SetClip(SoundClip clip) {
  if (clip == _state.clip) return;
  _state.clip = clip;
  Stop();
}

void Voice::SetVolume(float volume) { Change(_state.settings.volume, volume); }
void Voice::SetPitch(float pitch) { Change(_state.settings.pitch, pitch); }
void Voice::SetLoop(bool loop) { Change(_state.settings.loop, loop); }
void Voice::SetMuted(bool muted) { Change(_state.settings.muted, muted); }

void Voice::Play() {
  if (!_state.clip) return;
  if (!_channel) _channel = Service<AudioDevice>().OpenChannel();
  // Playing over Playing would leave the state as it was; the count makes a restart show.
  ++_state.take;
  Change(_state.playback, Playback::Playing);
}

void Voice::Pause() {
  if (IsPlaying()) Change(_state.playback, Playback::Paused);
}

void Voice::Resume() {
  if (_state.playback == Playback::Paused) Change(_state.playback, Playback::Playing);
}

void Voice::Stop() { Change(_state.playback, Playback::Stopped); }

}  // namespace Brackenhold::inline Engine
