// Plays one clip at a time: an effect, or with `loop` set, music. It falls silent when destroyed.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_clip.h"

namespace Brackenhold::inline Engine {

class Voice {
 public:
  explicit Voice(const VoiceSettings& settings = {}) : _state{.settings = settings} {}

  SoundClip Clip() const { return _state.clip; }
  const VoiceSettings& Settings() const { return _state.settings; }
  /// False while paused and once a clip that does not loop has ended.
  bool IsPlaying() const;

  /// Another clip stops the voice; the same clip keeps its position.
  void SetClip(SoundClip clip);
  void SetVolume(float volume);
  void SetPitch(float pitch);
  void SetLoop(bool loop);
  void SetMuted(bool muted);

  /// Starts the clip from its beginning; does nothing without one.
  void Play();
  void Pause();
  /// Goes on from where `Pause` left off; does nothing unless paused.
  void Resume();
  void Stop();

 private:
  template <class T>
  void Change(T& field, T value);

  VoiceState _state;
  std::unique_ptr<AudioChannel> _channel;
};

}  // namespace Brackenhold::inline Engine
