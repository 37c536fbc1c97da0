// A word that the board suggests to a player who has been idle.
#pragma once

#include <optional>
#include <string>

#include "engine/core/per_run.h"
#include "foundation/events/game_event.h"

namespace Brackenhold::Game::Board {

struct WordHelpSuggestionData {
  std::u16string SuggestedWord;
  /// Letters of the answer that guesses and hints have shown.
  int KnownPositiveLetterCount = 0;
  /// How many more the suggestion shows.
  int AdditionalPositiveLetterCount = 0;
  int TotalPositiveLetterCount = 0;
};

/// None hides the suggestion that is shown.
using GameEventWordHelpSuggestionData = GameEventGeneric<std::optional<WordHelpSuggestionData>>;
inline PerRun<GameEventWordHelpSuggestionData> onWordHelpSuggested;

}  // namespace Brackenhold::Game::Board
