// A duel against the backend's bot, played through real taps from the menu to its match-over and back, with the
// frames of its summaries told apart from the rest.
#pragma once

#include <string>
#include <vector>

#include "drive/driver.h"

namespace Brackenhold::Bench {

/// The processor time of frames, in milliseconds, as the driver measures them.
struct Frames {
  std::string name;
  std::vector<double> milliseconds;

  double P99() const;
  double Slowest() const;
};

/// For the backend, before the game first asks for its settings.
void SwitchDuelsOn(Drive::Driver& player);

/// From the menu: a random search, which the bot fills after its wait; the bot's words guessed at once and easy words
/// set for it, each round's summary and the match-over shown as long as their presentations run. Gives the frames of
/// the round summaries, those of the match-over, and those of the whole duel, both summaries included.
std::vector<Frames> PlayABotDuel(Drive::Driver& player);

}  // namespace Brackenhold::Bench
