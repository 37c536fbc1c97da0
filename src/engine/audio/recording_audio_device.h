// A silent device that remembers what it was asked to play, for tests and the driver.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"

namespace Brackenhold::inline Engine {

class RecordingAudioDevice final : public AudioDevice {
 public:
  /// Every clip that does not loop ends this many real seconds after its start.
  static constexpr double kClipSeconds = 0.5;

  std::unique_ptr<AudioChannel> OpenChannel() override;

  /// Every clip started so far, oldest first, with the settings it started with.
  const std::vector<VoiceState>& Started() const { return _record->started; }
  /// The voices that are playing now, muted ones too.
  std::vector<VoiceState> Playing() const;

 private:
  class Channel;
  struct Record {
    std::vector<VoiceState> started;
    std::vector<const Channel*> channels;
  };

  std::shared_ptr<Record> _record = std::make_shared<Record>();
};

}  // namespace Brackenhold::inline Engine
