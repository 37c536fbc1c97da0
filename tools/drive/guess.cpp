// The driver's hands on the board: a whole guess, from the keys to the end of its reveal.
#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "game/board/grid/new_letter_cell.h"

namespace Brackenhold::Drive {
namespace {

constexpr double kRevealLimitSeconds = 10;

/// A cell that turns, glows or shakes.
bool IsBoardBusy() {
  const auto cells = Scenes::FindAll<Game::Board::NewLetterCell>();
  return std::ranges::any_of(cells, &Game::Board::NewLetterCell::IsBusy);
}

}  // namespace

void Driver::Guess(std::string_view word) {
  Type(word);
  Tap("SubmitButton");
  if (!IsBoardBusy()) throw DriveError(fmt::format("Submitting \"{}\" set nothing going", word));
  Until([] { return !IsBoardBusy(); }, "end of the reveal", kRevealLimitSeconds);
}

}  // namespace Brackenhold::Drive
