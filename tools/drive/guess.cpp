// The driver's hands on the board: a whole guess, from the keys to the end of its reveal.
#include "drive/driver.h"
#include "drive/on_screen.h"

namespace Brackenhold::Drive {
namespace {

constexpr double kRevealLimitSeconds = 10;

}  // namespace

void Driver::Guess(std::string_view word) {
  Type(word);
  Tap("SubmitButton");
  if (!OnScreen::IsBoardBusy()) throw DriveError(fmt::format("Submitting \"{}\" set nothing going", word));
  Until([] { return !OnScreen::IsBoardBusy(); }, "end of the reveal", kRevealLimitSeconds);
}

}  // namespace Brackenhold::Drive
