// A word that the board suggests to a player who has been idle.
#pragma once

#include <string>

namespace Brackenhold::Game::Board {

struct WordHelpSuggestionData {
  std::u16string SuggestedWord;
  /// Letters of the answer that guesses and hints have shown.
  int KnownPositiveLetterCount = 0;
  /// How many more the suggestion shows.
  int AdditionalPositiveLetterCount = 0;
  int TotalPositiveLetterCount = 0;
};

}  // namespace Brackenhold::Game::Board
