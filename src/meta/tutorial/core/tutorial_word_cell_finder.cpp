/*
 * Walks a row's letter cells in order and returns the first live one that meets a condition. Two
 * searches are given the row, and the other two take it from the context's grid. A missing
 * context, grid or row comes out as null.
 */
#include "meta/tutorial/core/tutorial_word_cell_finder.h"

#include <algorithm>

#include "game/board/grid/new_words_table.h"
#include "meta/tutorial/core/tutorial_context.h"

namespace Brackenhold::Meta::Tutorial::TutorialWordCellFinder {
namespace {

template <class Matches>
Game::Board::NewLetterCell* FirstCell(const Game::Board::NewWord* row, Matches matches) {
  if (!row) return nullptr;
  const auto& cells = row->LetterCells();
  // Null and dead cells are passed over before `matches` runs, so a condition can read its cell
  // without checking it.
  const auto found = std::ranges::find_if(
      cells, [&](const Game::Board::NewLetterCell* cell) { return cell && cell->IsAlive() && matches(*cell); });
  return found == cells.end() ? nullptr : *found;
}

}  // namespace

// In a row spelling LEVEL, a search for E gives the second cell if its status fits, else the
// fourth if that one's does.
Game::Board::NewLetterCell* FindCell(const Game::Board::NewWord* row, char16_t letter, Game::LetterStatus status) {
  return FirstCell(
      row, [&](const Game::Board::NewLetterCell& cell) { return cell.Letter() == letter && cell.Status() == status; });
}

Game::Board::NewLetterCell* FindHintEnabledCell(const Game::Board::NewWord* row) {
  return FirstCell(row, [](const Game::Board::NewLetterCell& cell) { return cell.IsHintEnabled(); });
}

Game::Board::NewLetterCell* FindLastSubmittedCell(const TutorialContext* context, char16_t letter,
                                                  Game::LetterStatus status) {
  const Game::Board::NewWordsTable* grid = context ? context->WordsTable() : nullptr;
  // The row goes on unchecked, since FirstCell answers a null row with null.
  return grid ? FindCell(grid->GetLastFilledWord(), letter, status) : nullptr;
}

Game::Board::NewLetterCell* FindHintEnabledCellInCurrentRow(const TutorialContext* context) {
  const Game::Board::NewWordsTable* grid = context ? context->WordsTable() : nullptr;
  return grid ? FindHintEnabledCell(grid->GetEmptyWord()) : nullptr;
}

}  // namespace Brackenhold::Meta::Tutorial::TutorialWordCellFinder
