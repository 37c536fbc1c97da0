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
  /// How often the sound thread has looked at what the voices wish: when a wish changes, and while a clip that ends
  /// by itself plays, to hear its end.
  int Looks() const;

 private:
  class Channel;
  class Desk;

  std::shared_ptr<Desk> _desk;
  std::jthread _thread;
};

}  // namespace Brackenhold::inline Engine
