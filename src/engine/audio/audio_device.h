// Where voices are heard. The app provides one as a service; game code plays through `Voice`.
#pragma once

#include <memory>

#include "engine/audio/sound_clip.h"

namespace Brackenhold::inline Engine {

struct VoiceSettings {
  float volume = 1;
  /// 2 is an octave higher and twice as fast.
  float pitch = 1;
  bool loop = false;
  bool muted = false;

  bool operator==(const VoiceSettings&) const = default;
};

enum class Playback { Stopped, Playing, Paused };

/// What a voice should be doing now.
struct VoiceState {
  SoundClip clip;
  VoiceSettings settings;
  Playback playback = Playback::Stopped;
  /// Goes up each time the clip is started from its beginning.
  int take = 0;

  bool operator==(const VoiceState&) const = default;
};

/// The device's side of one voice. It falls silent when destroyed, and may outlive its device.
class AudioChannel {
 public:
  virtual ~AudioChannel() = default;

  virtual void Follow(const VoiceState& state) = 0;
  /// Whether the latest take has run to the end of its clip.
  virtual bool HasEnded() const = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual std::unique_ptr<AudioChannel> OpenChannel() = 0;
};

}  // namespace Brackenhold::inline Engine
