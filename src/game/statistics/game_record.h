// One finished game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game/records/game_mode.h"

namespace Brackenhold::Game {

// The input of `GameplayProfile::Record`, which reads the guesses and the solve time only for a
// win.
struct GameRecord {
  Modes mode = Modes::Journey;
  std::u16string word;
  std::vector<std::u16string> guesses;
  Result result = Result::Win;
  std::int64_t completedAtUtcTicks = 0;
  /// 0 when the level's start was not seen.
  float solveTimeSeconds = 0;

  bool IsWin() const { return result == Result::Win; }
  int GuessCount() const { return static_cast<int>(guesses.size()); }

  // Compares every field, so the same word played at another time makes a different record.
  bool operator==(const GameRecord&) const = default;

  LURBIN_JSON(mode, word, guesses, result, completedAtUtcTicks, solveTimeSeconds)
};

}  // namespace Brackenhold::Game
