/*
 * Plays nothing, but logs each new take and tells which voices would still be sounding, timing
 * clips by the real clock. Channels share the record with the device, so either may be destroyed
 * first.
 */
#include "engine/audio/recording_audio_device.h"

#include <utility>

#include "engine/core/time.h"

namespace Brackenhold::inline Engine {

class RecordingAudioDevice::Channel final : public AudioChannel {
 public:
  explicit Channel(std::shared_ptr<Record> record) : _record(std::move(record)) { _record->channels.push_back(this); }
  // Unregisters, so that Playing does not follow a dead pointer.
  ~Channel() override { std::erase(_record->channels, this); }

  void Follow(const VoiceState& state) override {
    // Only a changed take counts as a start; other changes, a pause included, leave the end time
    // alone. A start at 10.0 ends at 10.5.
    if (state.take != _state.take) {
      _record->started.push_back(state);
      _endsAt = Time::RealtimeSinceStartup() + kClipSeconds;
    }
    _state = state;
  }
  bool HasEnded() const override { return !_state.settings.loop && Time::RealtimeSinceStartup() >= _endsAt; }
  const VoiceState& State() const { return _state; }

 private:
  std::shared_ptr<Record> _record;
  VoiceState _state;
  double _endsAt = 0;
};

std::unique_ptr<AudioChannel> RecordingAudioDevice::OpenChannel() { return std::make_unique<Channel>(_record); }

std::vector<VoiceState> RecordingAudioDevice::Playing() const {
  std::vector<VoiceState> playing;
  for (const Channel* channel : _record->channels) {
    if (channel->State().playback == Playback::Playing && !channel->HasEnded()) playing.push_back(channel->State());
  }
  return playing;
}

}  // namespace Brackenhold::inline Engine
