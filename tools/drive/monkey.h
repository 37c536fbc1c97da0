// A player with no plan, for finding what no planned test would.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "drive/driver.h"
#include "engine/core/random.h"

namespace Brackenhold::Drive {

class Monkey {
 public:
  Monkey(Driver& driver, std::uint64_t seed) : _driver(driver), _random(seed) {}

  /// Taps, double taps, drags, words, back keys and waits. Starts the game again when it quits. Gives the panels seen.
  std::set<std::string> Play(int steps);

 private:
  void Step();
  Vec2 AnyFraction();
  /// Mostly on a button, since blind taps seldom get anywhere.
  Vec2 ChooseTapPoint();
  /// Random letters, or now and then a word of the dictionary or the answer itself, so that rounds are won and lost.
  void PlayWord();
  /// Empty when no level is being played.
  std::u16string ChooseRealWord();

  Driver& _driver;
  RandomSource _random;
};

}  // namespace Brackenhold::Drive
