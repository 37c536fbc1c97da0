/*
 * Draws each guess as a line of squares, one for each letter record, reading only the statuses and
 * never the letters.
 */
#include "game/words/share_guess_pattern_formatter.h"

#include "engine/core/text.h"

namespace Brackenhold::Game::ShareGuessPatternFormatter {

std::string_view ToEmoji(LetterStatus status) {
  if (status == LetterStatus::Correct) return "🟩";
  if (status == LetterStatus::OnWrongPlace) return "🟧";
  // U+FE0F asks for the emoji form, so that this square matches the coloured ones.
  return "⬛\uFE0F";
}

std::string Format(const std::vector<GuessFeedback>& guesses, bool rtl) {
  std::vector<std::string> rows;
  for (const GuessFeedback& guess : guesses) {
    if (guess.empty()) continue;
    std::string squares;
    for (const auto& record : guess) squares += ToEmoji(record.letterStatus);
    // U+202C closes the embedding, so it does not run on into the next row.
    rows.push_back(rtl ? "\u202B" + squares + "\u202C" : squares);
  }
  return Text::Join(rows, "\n");
}

}  // namespace Brackenhold::Game::ShareGuessPatternFormatter
