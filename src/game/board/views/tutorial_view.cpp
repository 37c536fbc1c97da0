/*
 * Drives a tutorial of two pages that explains the letter colours with one example word. Each show
 * refills the example for the current language and returns to the first page; the buttons then
 * switch the page and their own visibility together. Listeners follow activation and deactivation
 * here, not show and hide.
 */
#include "game/board/views/tutorial_view.h"

#include <utility>

#include "game/language/language_events.h"

namespace Brackenhold::Game::Board {
namespace {

using enum LetterStatus;

/// The first letter that the example gives this status.
void ShowLegend(const std::optional<ExampleCell>& cell, const GuessFeedback& example, LetterStatus status) {
  // A layout may leave out a legend cell. If the example has no letter of the wanted status, the
  // cell is not touched.
  if (!cell) return;
  for (const WordLetterValidationData& entry : example) {
    if (entry.letterStatus == status) return SubmitInstantly(*cell, entry);
  }
}

}  // namespace

TutorialView::TutorialView(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::TUTORIALVIEW, wiring.frame), _wiring(std::move(wiring)) {}

const GuessFeedback& TutorialView::Example(bool persian) {
  // Both examples are built on the first call and live until the program ends, so the returned
  // reference stays valid. They give the same statuses in the same order and include each status
  // that the legend explains; for a correct letter, for instance, the legend shows the first
  // entry, u'A' in English.
  static const GuessFeedback englishWordExample{
      {Correct, u'A', 0}, {Wrong, u'B', 0}, {Correct, u'O', 0}, {OnWrongPlace, u'U', 0}, {Wrong, u'T', 0}};
  static const GuessFeedback persianWordExample{
      {Correct, u'س', 0}, {Wrong, u'ل', 0}, {Correct, u'ا', 0}, {OnWrongPlace, u'م', 0}, {Wrong, u'ت', 0}};
  return persian ? persianWordExample : englishWordExample;
}

void TutorialView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.gotItButton.onClick.Add({this, &TutorialView::HideOnClick});
  _wiring.nextButton.onClick.Add({this, &TutorialView::OnNextButtonClicked});
  _wiring.previousButton.onClick.Add({this, &TutorialView::OnPreviousButtonClicked});
  _wiring.swiperController.onPageChanged.Add({this, &TutorialView::OnPageChanged});
}

void TutorialView::OnDeactivated() {
  _wiring.gotItButton.onClick.Remove({this, &TutorialView::HideOnClick});
  _wiring.nextButton.onClick.Remove({this, &TutorialView::OnNextButtonClicked});
  _wiring.previousButton.onClick.Remove({this, &TutorialView::OnPreviousButtonClicked});
  _wiring.swiperController.onPageChanged.Remove({this, &TutorialView::OnPageChanged});
  VexaPanel::OnDeactivated();
}

void TutorialView::OnPanelShow(const Ui::PanelData& /*data*/) {
  InitializeExample();
  // The same button state as ShowPage(false). The jump below is immediate, so a tutorial that was
  // left on its second page does not visibly slide back.
  _wiring.gotItButton.GetNode().SetActive(false);
  _wiring.previousButton.GetNode().SetActive(false);
  _wiring.nextButton.GetNode().SetActive(true);
  _wiring.swiperController.GoToPage(0, /*immediate=*/true);
}

void TutorialView::InitializeExample() {
  // Any language other than English gets the Persian example.
  const GuessFeedback& example = Example(CurrentLanguage() != LanguageType::English);
  for (std::size_t i = 0; i < _wiring.wordLetterCells.guessedLetterCells.size(); ++i) {
    // Leaves the whole method, not just the loop. With five cells the loop ends by itself and the
    // legend is filled; a sixth cell would end the method here.
    if (i >= example.size()) return;  // The legend is left as it is.
    SubmitInstantly(_wiring.wordLetterCells.guessedLetterCells[i], example[i]);
  }
  ShowLegend(_wiring.greenLetterCell, example, Correct);
  ShowLegend(_wiring.yellowLetterCell, example, OnWrongPlace);
  ShowLegend(_wiring.grayLetterCell, example, Wrong);
}

void TutorialView::OnNextButtonClicked() {
  ShowPage(true);
  _wiring.swiperController.GoToNextPage();
}

void TutorialView::OnPreviousButtonClicked() {
  ShowPage(false);
  _wiring.swiperController.GoToPreviousPage();
}

// The first page offers only Next; the second offers Previous and the button that closes the
// tutorial.
void TutorialView::ShowPage(bool second) {
  _wiring.gotItButton.GetNode().SetActive(second);
  _wiring.previousButton.GetNode().SetActive(second);
  _wiring.nextButton.GetNode().SetActive(!second);
}

}  // namespace Brackenhold::Game::Board
