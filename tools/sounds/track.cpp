/*
 * A small synthesiser: it builds each note or breath in a buffer of its own, mixes that into the
 * track's samples and writes them as WAV. Play, Run and Blow make sound and, like Echo, reach the
 * samples through Mix, the one place that knows whether the track grows or wraps. Samples are
 * doubles without a limit until Save clamps them, so Level should follow the last mixing call.
 */
#include "sounds/track.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

namespace Brackenhold::Sounds {
namespace {

// Carries frequencies up to half of this, 16000 Hz.
constexpr std::uint32_t kSampleRate = 32000;
constexpr double kPi = std::numbers::pi;
constexpr double kBendSeconds = 0.1;
/// Partials are followed past their life, to where cutting them off cannot be heard.
constexpr double kTail = 1.5;

// Rounds down; `seconds` must not be negative, as the result is unsigned.
std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880.
double Hertz(double key) { return 440 * std::exp2((key - 69) / 12); }

void AddPartial(std::vector<double>& sound, const Partial& partial, const Note& note) {
  // A partial above half the sample rate would fold back as a false lower tone, so it is left out.
  // An upward bend is tested at its end, where it is highest, a downward one at its start.
  if (Hertz(note.key + std::max(note.bend, 0.0)) * partial.ratio > kSampleRate / 2.0) return;
  const std::size_t count = SampleCount(partial.life * kTail);
  const std::size_t bendCount = SampleCount(kBendSeconds);
  // The factor for one sample that, after `life` seconds of them, has multiplied to 0.01. At the
  // end of the tail the level is 0.01^1.5, a thousandth.
  const double fade = std::pow(0.01, 1 / (partial.life * kSampleRate));
  // Likewise, 3200 of these factors multiply to the whole bend. A shorter partial ends on the way:
  // one with a life of 0.05 has 2400 samples and gets three quarters of the bend.
  const double slide = std::exp2(note.bend / 12 / static_cast<double>(bendCount));
  // Only ever grows, so a short partial doesn't cut off a longer one added before it.
  sound.resize(std::max(sound.size(), count));

  double step = 2 * kPi * Hertz(note.key) * partial.ratio / kSampleRate;
  double phase = 0;
  double level = partial.level;
  for (std::size_t i = 0; i < count; ++i) {
    sound[i] += std::sin(phase) * level;
    // Summing the phase keeps the wave unbroken while `step` changes.
    phase += step;
    level *= fade;
    if (i < bendCount) step *= slide;
  }
}

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  // Lowest byte first, as WAV wants: 0x1234 in two bytes is 34 12. `size` is at most 4.
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

}  // namespace

Track Track::Loop(double seconds) {
  Track track;
  // Silence of the final length. It must hold at least one sample, since Mix takes positions
  // modulo the length.
  track._samples.resize(SampleCount(seconds));
  track._loops = true;
  return track;
}

Track& Track::Play(const Instrument& instrument, Note note) {
  std::vector<double> sound;
  for (const Partial& partial : instrument.partials) AddPartial(sound, partial, note);
  // The attack may be longer than the sound, or the sound empty when all its partials were too
  // high.
  const std::size_t attack = std::min(SampleCount(instrument.attack), sound.size());
  for (std::size_t i = 0; i < attack; ++i) {
    // Half a cosine wave, rising from 0 through 0.5 to 1, so the note starts without a click.
    sound[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(attack));
  }
  Mix(note.at, sound, note.level);
  return *this;
}

Track& Track::Run(const Instrument& instrument, std::initializer_list<double> keys, double step, double at) {
  for (const double key : keys) {
    Play(instrument, {.at = at, .key = key});
    at += step;
  }
  return *this;
}

Track& Track::Blow(Breath breath) {
  constexpr double kDamping = 0.6;
  std::minstd_rand random;  // Never seeded: every build makes the same files.
  std::vector<double> sound(SampleCount(breath.length));
  double low = 0;
  double band = 0;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const double progress = static_cast<double>(i) / static_cast<double>(sound.size());
    const double noise = 2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
    // A state-variable filter. Its low-pass side keeps the resonance and drops the hiss.
    const double tuning = 2 * std::sin(kPi * std::lerp(breath.fromHertz, breath.toHertz, progress) / kSampleRate);
    // `low` and `band` are the filter's memory, and `band` needs the `low` just computed, so the
    // order of these two lines matters.
    low += tuning * band;
    band += tuning * (noise - low - kDamping * band);
    // The squared sine is 0 at the start, 1 in the middle and near 0 at the end.
    sound[i] = low * std::pow(std::sin(kPi * progress), 2);
  }
  Mix(breath.at, sound, breath.level);
  return *this;
}

Track& Track::Echo(double delay, double level) {
  // A copy, because Mix changes the samples: the second echo would otherwise repeat the first one
  // too, and growing the vector could move what is being read.
  const std::vector<double> dry = _samples;
  Mix(delay, dry, level);
  Mix(2 * delay, dry, level * level);
  return *this;
}

Track& Track::Level(double peak) {
  double loudest = 0;
  for (const double sample : _samples) loudest = std::max(loudest, std::abs(sample));
  // Silence has no peak to scale, and the division below would be by zero.
  if (loudest == 0) throw std::logic_error("a track is silent");
  for (double& sample : _samples) sample *= peak / loudest;
  return *this;
}

void Track::Mix(double at, std::span<const double> sound, double level) {
  const std::size_t start = SampleCount(at);
  if (!_loops) _samples.resize(std::max(_samples.size(), start + sound.size()));
  const std::size_t length = _samples.size();
  // The modulo matters only for a loop: in one of 34.56 seconds, a note of 3 seconds played at 33
  // has its last 1.44 seconds added to the start.
  for (std::size_t i = 0; i < sound.size(); ++i) _samples[(start + i) % length] += sound[i] * level;
}

void Track::Save(const std::filesystem::path& file) const {
  const auto dataSize = static_cast<std::uint32_t>(2 * _samples.size());
  std::string bytes = "RIFF";
  // The size of all that follows this field: 36 bytes of header and the samples.
  AppendLittleEndian(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  AppendLittleEndian(bytes, 16, 4);  // Size of the format block
  AppendLittleEndian(bytes, 1, 2);   // Plain samples
  AppendLittleEndian(bytes, 1, 2);   // Channels
  AppendLittleEndian(bytes, kSampleRate, 4);
  AppendLittleEndian(bytes, 2 * kSampleRate, 4);  // Bytes a second
  AppendLittleEndian(bytes, 2, 2);                // Bytes a sample
  AppendLittleEndian(bytes, 16, 2);               // Bits a sample
  bytes += "data";
  AppendLittleEndian(bytes, dataSize, 4);
  for (const double sample : _samples) {
    // Clamped first, as a louder sample would wrap round to the opposite sign. A negative number
    // keeps its two's complement in the low two bytes: -1 becomes -32767, or 0x8001.
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767)), 2);
  }

  std::ofstream out(file, std::ios::binary);
  // Flushed before the test, so that a full disk is noticed here and not lost in the destructor. A
  // file that didn't open fails here too.
  if (!(out << bytes).flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace Brackenhold::Sounds
