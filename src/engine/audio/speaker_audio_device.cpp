#include "engine/audio/speaker_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL_audio.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stop_token>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/workers.h"

namespace Brackenhold::inline Engine {
namespace {

using ChannelId = int;
using Wishes = std::map<ChannelId, VoiceState>;
using EndedTakes = std::map<ChannelId, int>;

/// How soon a voice is known to be free after its clip has ended.
constexpr std::chrono::milliseconds kPollInterval{50};
/// Clips whose samples take more than this (the music, 2 MB each) are let go once no voice plays them or holds them
/// paused, and read again when played again: the menu's music is not kept through a round. The short ones are played
/// again and again, and stay.
constexpr ALint kKeptClipBytes = 512 << 10;

/// 0 when the file is missing or not 16-bit PCM.
ALuint LoadBuffer(const std::filesystem::path& file) {
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 size = 0;
  ALuint buffer = 0;
  // A missing file is not handed to SDL: its error text lives in storage of this thread that nothing frees.
  std::error_code error;
  if (std::filesystem::exists(file, error) && SDL_LoadWAV(file.c_str(), &format, &samples, &size) &&
      format.format == AUDIO_S16 && format.channels <= 2) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                 static_cast<ALsizei>(size), format.freq);
  } else {
    PostToMainThread(
        [name = file.string()] { Log::Warning("Cannot play {}: it is missing or not 16-bit PCM.", name); });
  }
  SDL_FreeWAV(samples);
  return buffer;
}

/// Makes the sound device do what the voices wish. Lives on the sound thread.
class Mixer {
 public:
  explicit Mixer(std::filesystem::path folder) : _folder(std::move(folder)), _device(alcOpenDevice(nullptr)) {
    if (_device) _context = alcCreateContext(_device, nullptr);
    if (_context) alcMakeContextCurrent(_context);
  }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  ~Mixer() {
    Follow({});
    for (const auto& [name, buffer] : _buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (_context) alcDestroyContext(_context);
    if (_device) alcCloseDevice(_device);
  }

  struct Heard {
    EndedTakes ended;
    /// A take is sounding that will end by itself, which only a look tells.
    bool endsAhead = false;
  };

  Heard Follow(const Wishes& wishes) {
    std::erase_if(_sources, [&](const auto& entry) {
      const bool closed = !wishes.contains(entry.first);
      if (closed) alDeleteSources(1, &entry.second.name);
      return closed;
    });
    Heard heard;
    for (const auto& [id, wish] : wishes) {
      const bool sounding = _context && Drive(_sources[id], wish);
      if (!wish.settings.loop) {
        if (!sounding) heard.ended[id] = wish.take;
        if (sounding && wish.playback == Playback::Playing) heard.endsAhead = true;
      }
    }
    LetGoOfLongClips();
    return heard;
  }

 private:
  struct Source {
    ALuint name = 0;
    VoiceState state;
    /// The clip whose buffer it holds.
    SoundClip attached;
  };

  /// Returns whether the take has something left to play.
  bool Drive(Source& source, const VoiceState& wish) {
    if (source.name == 0) alGenSources(1, &source.name);
    if (wish != source.state) {
      Apply(source, wish);
      source.state = wish;
    }
    ALint playback = AL_STOPPED;
    alGetSourcei(source.name, AL_SOURCE_STATE, &playback);
    return playback != AL_STOPPED;
  }

  void Apply(Source& source, const VoiceState& wish) {
    alSourcef(source.name, AL_GAIN, wish.settings.muted ? 0 : std::clamp(wish.settings.volume, 0.0f, 1.0f));
    alSourcef(source.name, AL_PITCH, wish.settings.pitch);
    alSourcei(source.name, AL_LOOPING, wish.settings.loop ? AL_TRUE : AL_FALSE);
    if (wish.playback == Playback::Stopped) {
      alSourceStop(source.name);
      return;
    }
    const bool restarts = wish.take != source.state.take;
    if (restarts) {
      alSourceRewind(source.name);
      alSourcei(source.name, AL_BUFFER, static_cast<ALint>(Buffer(wish.clip)));
      source.attached = wish.clip;
    }
    if (wish.playback == Playback::Paused) {
      alSourcePause(source.name);
    } else if (restarts || source.state.playback == Playback::Paused) {
      alSourcePlay(source.name);
    }
  }

  ALuint Buffer(SoundClip clip) {
    const auto [entry, isNew] = _buffers.try_emplace(clip.name);
    if (isNew) entry->second = LoadBuffer((_folder / clip.name).concat(".wav"));
    return entry->second;
  }

  bool IsHeld(SoundClip clip) const {
    return std::ranges::any_of(_sources, [clip](const auto& entry) {
      return entry.second.attached == clip && entry.second.state.playback != Playback::Stopped;
    });
  }

  /// A missing clip (buffer 0) stays known as missing, so that it is not looked for at every play.
  void LetGoOfLongClips() {
    std::erase_if(_buffers, [this](const auto& entry) {
      const auto& [name, buffer] = entry;
      ALint bytes = 0;
      if (buffer != 0) alGetBufferi(buffer, AL_SIZE, &bytes);
      if (bytes <= kKeptClipBytes || IsHeld(SoundClip{name})) return false;
      // A stopped source still holds the buffer, which cannot be deleted until it lets go.
      for (auto& channel : _sources) {
        Source& source = channel.second;
        if (source.attached != SoundClip{name}) continue;
        alSourcei(source.name, AL_BUFFER, 0);
        source.attached = {};
      }
      alDeleteBuffers(1, &buffer);
      return true;
    });
  }

  std::filesystem::path _folder;
  ALCdevice* _device;
  ALCcontext* _context = nullptr;
  std::map<std::string_view, ALuint> _buffers;
  std::map<ChannelId, Source> _sources;
};

}  // namespace

/// What the two threads share: the game writes wishes, the sound thread writes which takes have ended.
class SpeakerAudioDevice::Desk {
 public:
  ChannelId NewId() { return ++_lastId; }

  template <class Edit>
  void EditWishes(Edit edit) {
    const std::lock_guard lock(_mutex);
    edit(_wishes);
    _edited = true;
    _wake.notify_one();
  }

  int Looks() {
    const std::lock_guard lock(_mutex);
    return _looks;
  }

  bool HasEnded(ChannelId id) {
    const std::lock_guard lock(_mutex);
    const auto ended = _ended.find(id);
    return ended != _ended.end() && ended->second == _wishes.at(id).take;
  }

  void Serve(Mixer& mixer, const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    while (!stop.stop_requested()) {
      const Wishes wishes = _wishes;
      _edited = false;
      lock.unlock();
      Mixer::Heard heard = mixer.Follow(wishes);
      lock.lock();
      _ended = std::move(heard.ended);
      ++_looks;
      const auto edited = [this] { return _edited; };
      // While nothing sounds that ends by itself, only a wish can change what the device does.
      if (heard.endsAhead) {
        _wake.wait_for(lock, stop, kPollInterval, edited);
      } else {
        _wake.wait(lock, stop, edited);
      }
    }
  }

 private:
  ChannelId _lastId = 0;
  std::mutex _mutex;
  std::condition_variable_any _wake;
  bool _edited = false;
  Wishes _wishes;
  EndedTakes _ended;
  int _looks = 0;
};

class SpeakerAudioDevice::Channel final : public AudioChannel {
 public:
  explicit Channel(std::shared_ptr<Desk> desk) : _desk(std::move(desk)), _id(_desk->NewId()) {}
  ~Channel() override {
    _desk->EditWishes([this](Wishes& wishes) { wishes.erase(_id); });
  }

  void Follow(const VoiceState& state) override {
    _desk->EditWishes([&](Wishes& wishes) { wishes[_id] = state; });
  }
  bool HasEnded() const override { return _desk->HasEnded(_id); }

 private:
  std::shared_ptr<Desk> _desk;
  ChannelId _id;
};

SpeakerAudioDevice::SpeakerAudioDevice(const std::filesystem::path& soundsFolder)
    : _desk(std::make_shared<Desk>()), _thread([desk = _desk, soundsFolder](const std::stop_token& stop) {
        Mixer mixer(soundsFolder);
        desk->Serve(mixer, stop);
      }) {}

std::unique_ptr<AudioChannel> SpeakerAudioDevice::OpenChannel() { return std::make_unique<Channel>(_desk); }

int SpeakerAudioDevice::Looks() const { return _desk->Looks(); }

}  // namespace Brackenhold::inline Engine
