// A level's guesses as rows of coloured squares, for sharing without giving the word away.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::ShareGuessPatternFormatter {

std::string_view ToEmoji(LetterStatus status);
/// Squares have no direction of their own, so with `rtl` each row is embedded right to left.
std::string Format(const std::vector<GuessFeedback>& guesses, bool rtl);

}  // namespace Brackenhold::Game::ShareGuessPatternFormatter
