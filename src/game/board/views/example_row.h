// The rows of letter tiles with which the guides show what the colours of a guess mean.
#pragma once

#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {

struct ExampleCell {
  Shape& face;
  Label& letter;
};

/// The cells of one example row.
struct GuessExample {
  std::vector<ExampleCell> guessedLetterCells;
};

/// The letter in the colour of its status, at once, as a revealed cell of the board shows it.
void SubmitInstantly(const ExampleCell& cell, const WordLetterValidationData& entry);

/// A row of `count` tiles in reading order: the first is on the right in Persian.
GuessExample AddExampleRow(Node& parent, int count, float size);

}  // namespace Brackenhold::Game::Board
