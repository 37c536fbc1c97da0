/*
 * Fills the guide with two fixed example guesses for the current language each time the panel is
 * shown, and closes it from its one button. The examples are built once and shared, and showing
 * only copies them cell by cell into the wired rows. The button's handler is added on activation
 * and removed on hide or deactivation.
 */
#include "game/board/views/hard_mode_guide_view.h"

#include <utility>

#include "game/language/language_events.h"

namespace Brackenhold::Game::Board {
namespace {

using enum LetterStatus;

// `statuses` needs an entry for each UTF-16 unit of `letters`, as the iterator is advanced without
// a check. `index` stays 0 in each cell.
GuessFeedback Row(std::u16string_view letters, std::initializer_list<LetterStatus> statuses) {
  GuessFeedback row;
  auto status = statuses.begin();
  for (const char16_t letter : letters) row.push_back({.letterStatus = *status++, .letter = letter, .index = 0});
  return row;
}

}  // namespace

HardModeGuideView::HardModeGuideView(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::HARDMODEGUIDEVIEW, wiring.frame), _wiring(std::move(wiring)) {}

const std::vector<GuessFeedback>& HardModeGuideView::Examples(bool persian) {
  // The second guess obeys the first: GIRL has G right and L misplaced, so GLUE keeps G in front
  // and moves L from fourth place to second.
  static const std::vector<GuessFeedback> englishWordExample{Row(u"GIRL", {Correct, Wrong, Wrong, OnWrongPlace}),
                                                             Row(u"GLUE", {Correct, OnWrongPlace, Wrong, Correct})};
  static const std::vector<GuessFeedback> persianWordExample{Row(u"دشمن", {Correct, Wrong, Wrong, OnWrongPlace}),
                                                             Row(u"دنیا", {Correct, OnWrongPlace, Wrong, Correct})};
  return persian ? persianWordExample : englishWordExample;
}

void HardModeGuideView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.gotItButton.onClick.Add({this, &HardModeGuideView::HideOnClick});
}

void HardModeGuideView::OnDeactivated() {
  Unwire();
  VexaPanel::OnDeactivated();
}

void HardModeGuideView::Unwire() { _wiring.gotItButton.onClick.Remove({this, &HardModeGuideView::HideOnClick}); }

// A row of more cells than letters leaves the rest, and every later row, as it was.
void HardModeGuideView::InitializeExample() {
  // Any language but English gets the Persian rows.
  const std::vector<GuessFeedback>& examples = Examples(CurrentLanguage() != LanguageType::English);
  for (std::size_t r = 0; r < examples.size() && r < _wiring.wordLetterCells.size(); ++r) {
    const std::vector<ExampleCell>& cells = _wiring.wordLetterCells[r].guessedLetterCells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c >= examples[r].size()) return;
      SubmitInstantly(cells[c], examples[r][c]);
    }
  }
}

}  // namespace Brackenhold::Game::Board
