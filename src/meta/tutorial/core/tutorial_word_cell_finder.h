// Finds the cells of the board's grid that a lesson points at: a letter of the last guess, or a cell a lamp can light.
#pragma once

#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {
class NewLetterCell;
class NewWord;
}  // namespace Brackenhold::Game::Board

namespace Brackenhold::Meta::Tutorial {

class TutorialContext;

/// Letters are compared exactly, case included. Null when nothing matches.
namespace TutorialWordCellFinder {

Game::Board::NewLetterCell* FindCell(const Game::Board::NewWord* row, char16_t letter, Game::LetterStatus status);
Game::Board::NewLetterCell* FindHintEnabledCell(const Game::Board::NewWord* row);
/// In the grid's last filled row.
Game::Board::NewLetterCell* FindLastSubmittedCell(const TutorialContext* context, char16_t letter,
                                                  Game::LetterStatus status);
/// In the row being typed.
Game::Board::NewLetterCell* FindHintEnabledCellInCurrentRow(const TutorialContext* context);

}  // namespace TutorialWordCellFinder
}  // namespace Brackenhold::Meta::Tutorial
