/*
 * Builds rows of blank tiles and paints single cells with a letter and its status colour.
 * `AddExampleRow` returns the cells as references to the tiles' parts, so they may be used only
 * while the row exists.
 */
#include "game/board/views/example_row.h"

#include "engine/core/text.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;

void SubmitInstantly(const ExampleCell& cell, const WordLetterValidationData& entry) {
  switch (entry.letterStatus) {
    case LetterStatus::Correct: cell.face.SetColor(Theme::kGreen); break;
    case LetterStatus::OnWrongPlace: cell.face.SetColor(Theme::kOrange); break;
    case LetterStatus::Wrong: cell.face.SetColor(Theme::kGrey); break;
    case LetterStatus::None: cell.face.SetColor(Theme::kDisabled); break;
  }
  cell.letter.SetColor(Theme::kCream);
  cell.letter.SetText(Text::ToUtf8(std::u16string(1, entry.letter)));
}

GuessExample AddExampleRow(Node& parent, int count, float size) {
  Node& row = AddWordRow(parent, "Example");
  GuessExample example;
  for (int i = 0; i < count; ++i) {
    const TileParts tile = AddTile(row, "", Theme::kDisabled, size);
    // Cells are stored in the order they are added, so cell `i` takes the letter at position `i`
    // of the word.
    example.guessedLetterCells.push_back({tile.face, tile.letter});
  }
  return example;
}

}  // namespace Brackenhold::Game::Board
