/*
 * Composes the sounds from three kinds of data: instruments, keys and bars. Music turns a table of
 * bars into a loop, while the effects are chains of Track calls that start from One, Whoosh or an
 * empty Track. ComposeSounds gathers both under their names. In a chain, Echo repeats only what
 * was mixed before it, and Level comes last because it measures the finished mix.
 */
#include "sounds/score.h"

#include <array>
#include <span>

namespace Brackenhold::Sounds {
namespace {

// Effects and music all keep to the notes of D major, so that whatever sounds together agrees.
// clang-format off
enum Key {
  // A silent step, not a key: Music skips it.
  Rest = 0,
  // Numbered in semitones as Note::key is, so 12 more is an octave: A2 is 45, A3 57 and A4 69,
  // which is 440 Hz. The enum is unscoped so that its constants can stand directly where a Note or
  // Run takes a double.
  G2 = 43, A2 = 45, B2 = 47,
  D3 = 50, E3 = 52, Fs3 = 54, G3 = 55, A3 = 57, B3 = 59, Cs4 = 61,
  D4 = 62, E4 = 64, Fs4 = 66, G4 = 67, A4 = 69, B4 = 71, Cs5 = 73,
  D5 = 74, E5 = 76, Fs5 = 78, G5 = 79, A5 = 81, B5 = 83,
  D6 = 86, E6 = 88, Fs6 = 90, A6 = 93,
};
// clang-format on

const Instrument kTap{0.001, {{1, 1, 0.05}, {2.7, 0.25, 0.02}}};
// Attack first, then each partial as ratio, level and life.
const Instrument kDrop{0.004, {{1, 1, 0.14}, {2, 0.12, 0.08}}};
const Instrument kWood{0.002, {{1, 1, 0.4}, {4, 0.18, 0.1}, {9.2, 0.04, 0.04}}};
// The higher a partial, the sooner it dies: the strike is bright, and what rings on is almost the
// bare note.
const Instrument kBell{0.002, {{1, 1, 0.7}, {2, 0.22, 0.4}, {3.01, 0.1, 0.25}, {5.4, 0.03, 0.1}}};
// The upper ratios are not whole numbers, so it sounds more like a thud than a clear pitch.
const Instrument kDrum{0.002, {{1, 1, 0.25}, {1.6, 0.4, 0.12}, {2.3, 0.25, 0.07}}};
// The strings of one course are never quite in tune, which gives the santur its shimmer.
const Instrument kSantur{0.004, {{1, 0.7, 2}, {1.003, 0.4, 1.7}, {2, 0.35, 1.1}, {3.004, 0.16, 0.6}, {4, 0.06, 0.3}}};
// Swells for 0.9 seconds. Its longest partial is written for 5 * 1.5 = 7.5 seconds, longer than a
// bar of either piece, so each chord melts into the next.
const Instrument kHum{0.9, {{1, 1, 5}, {2.002, 0.3, 4}}};

/// A bar of eight steps: a held chord, its notes picked out softly, and a tune above.
struct Bar {
  // Sounds twice: hummed together on the first step, then plucked in this order on steps 0, 2 and
  // 4.
  std::array<Key, 3> chord;
  // One entry a step. A note isn't stopped by the next one or by a Rest; it rings until it fades.
  std::array<Key, 8> tune;
};

// clang-format off
constexpr Bar kMenuBars[] = {
    {{D3, A3, Fs4},  {A4, Rest, D5, E5, Fs5, Rest, E5, D5}},
    {{D3, A3, Fs4},  {E5, Fs5, D5, Rest, A4, Rest, Rest, Rest}},
    {{G2, G3, D4},   {B4, Rest, D5, E5, G5, Rest, Fs5, E5}},
    {{A2, A3, E4},   {Fs5, E5, E5, Rest, Rest, Rest, Rest, Rest}},
    {{B2, Fs3, D4},  {Fs5, Rest, A5, G5, Fs5, Rest, E5, D5}},
    {{G2, G3, D4},   {E5, Fs5, D5, Rest, B4, Rest, Rest, Rest}},
    {{A2, A3, E4},   {A4, B4, Cs5, D5, E5, Rest, Cs5, Rest}},
    {{D3, A3, Fs4},  {D5, Rest, Rest, Rest, Rest, Rest, Rest, Rest}},
    {{G2, G3, D4},   {Rest, Rest, B4, A4, B4, Rest, D5, Rest}},
    {{D3, A3, Fs4},  {Rest, Rest, A4, G4, A4, Rest, Rest, Rest}},
    {{E3, B3, G4},   {Rest, Rest, G4, A4, B4, Rest, E5, D5}},
    {{A2, A3, E4},   {Cs5, Rest, A4, Rest, Rest, Rest, Rest, Rest}},
};

// Slow and sparse: the player is thinking.
constexpr Bar kRoundBars[] = {
    {{B2, Fs3, D4},  {Fs4, Rest, Rest, B4, Rest, Rest, Rest, Rest}},
    {{G2, G3, D4},   {Rest, Rest, A4, B4, Rest, Rest, Rest, Rest}},
    {{D3, A3, Fs4},  {D5, Rest, Rest, A4, Rest, Rest, Rest, Rest}},
    {{A2, A3, E4},   {Rest, Rest, Rest, Rest, Rest, Rest, Rest, Rest}},
    {{B2, Fs3, D4},  {D5, Rest, Cs5, B4, Rest, Rest, Rest, Rest}},
    {{E3, B3, G4},   {Rest, Rest, G4, B4, Rest, Rest, E5, Rest}},
    {{G2, G3, D4},   {D5, Rest, Rest, B4, Rest, Rest, Rest, Rest}},
    {{A2, A3, E4},   {Rest, Rest, A4, Rest, Rest, Rest, Rest, Rest}},
};
// clang-format on

Track Music(std::span<const Bar> bars, double step) {
  // The length must be known before any note is played, because a loop doesn't grow. Twelve bars
  // at 0.36 seconds a step make 12 * 8 * 0.36 = 34.56 seconds.
  Track track = Track::Loop(static_cast<double>(bars.size()) * 8 * step);
  double at = 0;
  // Takes its place in steps from the start of the current bar; `at` is captured by reference, so
  // moving it on moves all later notes.
  const auto play = [&](const Instrument& instrument, Key key, double steps, double level) {
    // Without this test a Rest would be played as key 0, a tone of about 8 Hz. The cast is needed
    // because `key` is no constant here, and braces refuse to narrow it to double.
    if (key != Rest) track.Play(instrument, {.at = at + steps * step, .key = static_cast<double>(key), .level = level});
  };
  for (const Bar& bar : bars) {
    for (int i = 0; i < 3; ++i) {
      play(kHum, bar.chord[i], 0, 0.4);
      play(kSantur, bar.chord[i], 2 * i, 0.3);
    }
    // Even steps are louder, which gives the bar its pulse.
    for (int i = 0; i < 8; ++i) play(kSantur, bar.tune[i], i, i % 2 == 0 ? 0.6 : 0.45);
    at += 8 * step;
  }
  // The echoes come one and a half and three steps later, at 0.25 and 0.0625 of the level. Added
  // after the last bar, they cover the whole piece, and those past the end wrap to its start.
  return track.Echo(1.5 * step, 0.25);
}

// One note at the start of a new track. `bend` is in semitones: 12 slides up an octave, so A4 goes
// from 440 to 880 Hz, and a negative bend slides down.
Track One(const Instrument& instrument, double key, double bend = 0) {
  // Play returns a reference to the temporary Track; returning by value copies it before the
  // temporary goes.
  return Track().Play(instrument, {.key = key, .bend = bend});
}

// Noise whose filter sweeps from the first frequency to the second: upwards it seems to open,
// downwards to close.
Track Whoosh(double length, double fromHertz, double toHertz) {
  return Track().Blow({.length = length, .fromHertz = fromHertz, .toHertz = toHertz});
}

}  // namespace

// Composes everything anew at each call, both pieces of music included. Names must be unique,
// since a map built from a list keeps just one entry for a repeated key.
std::map<std::string, Track> ComposeSounds() {
  // Notes and runs lie where their `at` puts them, not after the call before. In "win" the
  // santur's keys fall at 0, 0.1, 0.2 and 0.3 seconds, and the bell's run starts at 0.42. The
  // number given to Level is the peak of the whole sound, so it sets how loud the sounds are
  // beside each other; levels inside a chain only balance its parts.
  return {
      {"click", One(kDrop, D5, 3).Level(0.28)},
      {"toggle", Track().Run(kTap, {A5, D6}, 0.05).Level(0.26)},
      {"tick", One(kTap, D6).Level(0.16)},
      {"pop", One(kDrop, A4, 12).Level(0.3)},
      {"panel_open", Whoosh(0.18, 400, 1400).Play(kDrop, {.at = 0.08, .key = A4, .level = 0.3, .bend = 5}).Level(0.2)},
      {"panel_close", Whoosh(0.16, 1200, 350).Level(0.12)},
      {"swipe", Whoosh(0.2, 500, 1100).Level(0.12)},
      {"refuse", Track().Run(kWood, {B3, G3}, 0.11).Level(0.36)},

      {"key", One(kTap, A5).Level(0.26)},
      {"key_delete", One(kTap, E5, -6).Level(0.26)},
      {"grid_built", Track().Run(kWood, {D4, Fs4, A4, B4, D5}, 0.055).Level(0.26)},
      {"flip", One(kDrop, D4, -2).Level(0.24)},
      {"correct", One(kBell, D5).Level(0.34)},
      {"wrong_place", One(kWood, A4).Level(0.34)},
      {"hint", Track().Run(kBell, {A5, D6, Fs6, A6}, 0.06).Echo(0.13, 0.25).Level(0.3)},
      {"rocket_launch", Whoosh(0.4, 300, 2200).Level(0.2)},
      {"rocket_impact", Whoosh(0.14, 1500, 300).Play(kDrum, {.key = A3, .bend = -9}).Level(0.36)},
      {"compliment", One(kDrum, D3, -4).Run(kBell, {D5, A5, D6}, 0.025).Level(0.42)},
      {"win", Track().Run(kSantur, {D4, Fs4, A4, D5}, 0.1).Run(kBell, {Fs5, A5, D6}, 0.03, 0.42).Level(0.5)},
      {"lose", Track().Run(kSantur, {Fs4, E4, D4, B3}, 0.2).Level(0.36)},
      {"applause", Track().Run(kBell, {D6, A5, Fs6, B5, E6, A6, D6, Fs6}, 0.07).Echo(0.19, 0.4).Level(0.26)},
      {"streak", Whoosh(0.3, 300, 1600).Run(kBell, {A5, E6}, 0.08, 0.18).Level(0.36)},
      {"heart_lost", One(kDrum, A3, -3).Play(kDrum, {.at = 0.18, .key = E3, .bend = -5}).Level(0.4)},

      {"coin_1", Track().Run(kBell, {A5, D6}, 0.05).Level(0.18)},
      {"coin_2", Track().Run(kBell, {B5, E6}, 0.05).Level(0.18)},
      {"coin_3", Track().Run(kBell, {D6, Fs6}, 0.05).Level(0.18)},
      {"gain", Track().Run(kWood, {D5, A5}, 0.06).Level(0.3)},
      {"reward", Track().Run(kBell, {D5, Fs5, A5, D6}, 0.07).Echo(0.16, 0.25).Level(0.42)},
      {"unlock", One(kTap, A4).Run(kBell, {A5, B5, D6, Fs6}, 0.08, 0.12).Level(0.4)},
      {"level_up", Track().Run(kSantur, {A4, D5, Fs5, A5, Fs5, A5, D6}, 0.1).Echo(0.2, 0.2).Level(0.5)},

      // The prize wheel: a peg under the needle, then the prize shown.
      {"wheel_tick", One(kWood, A5, 4).Level(0.2)},
      // A place passed on a board while the player's row climbs.
      {"rank_tick", One(kBell, A5, 2).Play(kTap, {.key = D6, .level = 0.4}).Level(0.2)},
      {"wheel_reveal", One(kDrum, D3, -3).Run(kBell, {D5, Fs5, A5, D6, Fs6}, 0.06, 0.04).Echo(0.18, 0.3).Level(0.46)},

      {"mosaic_snap_1", One(kWood, A5, -2).Play(kTap, {.key = D6, .level = 0.5}).Level(0.26)},
      {"mosaic_snap_2", One(kWood, B5, -2).Play(kTap, {.key = E6, .level = 0.5}).Level(0.26)},
      {"mosaic_snap_3", One(kWood, Fs5, -2).Play(kTap, {.key = A5, .level = 0.5}).Level(0.26)},
      {"mosaic_frame_snap", One(kDrum, D4, -3).Play(kWood, {.key = A4, .level = 0.6}).Level(0.38)},
      {"mosaic_complete", Track()
                              .Run(kBell, {D5, A5, D6, Fs6, A6}, 0.09)
                              .Run(kSantur, {D4, A4, D5}, 0.05, 0.45)
                              .Echo(0.22, 0.3)
                              .Level(0.48)},

      // A duel: a round's result stamped on its slot, the winner's crown landing, and a drawn duel.
      {"duel_stamp", One(kDrum, E3, -4).Play(kWood, {.at = 0.02, .key = B4, .level = 0.5}).Level(0.4)},
      {"duel_crown", One(kDrum, D3, -3).Run(kBell, {A5, D6, Fs6}, 0.05, 0.05).Echo(0.16, 0.3).Level(0.46)},
      {"duel_draw", Track().Run(kSantur, {A4, D5}, 0.12).Run(kSantur, {A4, D5}, 0.12, 0.3).Level(0.36)},

      {"chirp_1", One(kTap, D6, 5).Level(0.1)},
      {"chirp_2", One(kTap, B5, 7).Level(0.1)},
      {"chirp_3", One(kTap, E6, -4).Level(0.1)},

      // The random duel search: a soft ping while it looks, and a bright chord when an opponent is found.
      {"duel_searching",
       Whoosh(0.35, 300, 700).Play(kBell, {.at = 0.04, .key = A5, .level = 0.5}).Echo(0.3, 0.3).Level(0.14)},
      {"duel_match_found", One(kDrum, D3, -2).Run(kBell, {D5, A5, D6}, 0.05, 0.02).Echo(0.16, 0.25).Level(0.4)},

      {"menu_music", Music(kMenuBars, 0.36).Level(0.2)},
      {"round_music", Music(kRoundBars, 0.55).Level(0.13)},
  };
}

}  // namespace Brackenhold::Sounds
