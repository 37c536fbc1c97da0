// The machine's own sound output. Without one, the game runs silent.
#pragma once

#include <filesystem>
#include <memory>
#include <thread>

#include "engine/audio/audio_device.h"

namespace Brackenhold::inline Engine {

/// Opening a sound device can take seconds, so that, reading clips and playing them happen on a thread of its own.
class SpeakerAudioDevice final : public AudioDevice {
 public:
  /// `soundsFolder` holds the clips' WAV files.
  explicit SpeakerAudioDevice(const std::filesystem::path& soundsFolder);

  std::unique_ptr<AudioChannel> OpenChannel() override;

 private:
  class Channel;
  class Desk;

  std::shared_ptr<Desk> _desk;
  std::jthread _thread;
};

}  // namespace Brackenhold::inline Engine
