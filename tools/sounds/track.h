// A mono recording that notes and breaths of noise are mixed into.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <span>
#include <vector>

namespace Brackenhold::Sounds {

/// One sine wave of an instrument.
struct Partial {
  double ratio;  ///< To the note's frequency.
  double level;
  double life;  ///< Seconds until it has faded to a hundredth.
};

struct Instrument {
  double attack;  ///< Seconds.
  std::vector<Partial> partials;
};

struct Note {
  double at = 0;  ///< Seconds.
  double key;     ///< In semitones; 69 is the A of 440 Hz.
  double level = 1;
  double bend = 0;  ///< Semitones that the note slides in its first tenth of a second.
};

/// Noise that swells and fades while its pitch sweeps.
struct Breath {
  double at = 0;
  double length;
  double fromHertz;
  double toHertz;
  double level = 1;
};

class Track {
 public:
  /// As long as what is played into it.
  Track() = default;
  /// What rings past the end of a loop sounds at its start, so that it repeats without a seam.
  static Track Loop(double seconds);

  Track& Play(const Instrument& instrument, Note note);
  /// Plays the keys one after another, `step` seconds apart.
  Track& Run(const Instrument& instrument, std::initializer_list<double> keys, double step, double at = 0);
  Track& Blow(Breath breath);
  Track& Echo(double delay, double level);
  /// Scales the loudest sample to `peak`, where 1 is full scale.
  Track& Level(double peak);

  /// Writes 16-bit WAV; throws when the file cannot be written.
  void Save(const std::filesystem::path& file) const;

 private:
  void Mix(double at, std::span<const double> sound, double level);

  std::vector<double> _samples;
  bool _loops = false;
};

}  // namespace Brackenhold::Sounds
