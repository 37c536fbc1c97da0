/*
 * Sells extra guesses through callbacks that the offer brings. OnPanelShow stores the price and
 * both callbacks, the coin and ad buttons lead to _onGuess, and OnPanelHide empties them again.
 */
#include "game/board/views/no_guess_view.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "game/language/language_events.h"
#include "game/resources/resource_events.h"

namespace Brackenhold::Game::Board {
namespace {

// Feeds the text alone; the guesses themselves are granted by the offer's callback.
constexpr int kExtraGuesses = 2;

}  // namespace

NoGuessView::NoGuessView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::NOGUESSVIEW, wiring.frame), _wiring(wiring) {}

int NoGuessView::CalculatePercent(std::span<const GuessFeedback> guessHistory, int wordLength) {
  if (guessHistory.empty() || wordLength <= 0) return 0;
  // A set, so a position green in several guesses counts once: in a five-letter word, greens at 0
  // and 2, then 2 again, give 2 of 5, or 40 percent.
  std::set<int> greens;
  for (const GuessFeedback& guess : guessHistory) {
    for (const WordLetterValidationData& letter : guess) {
      if (letter.letterStatus == LetterStatus::Correct) greens.insert(letter.index);
    }
  }
  const float share = static_cast<float>(greens.size()) / static_cast<float>(wordLength) * 100.0f;
  // One of eight is 12.5 and gives 12; three of eight is 37.5 and gives 38.
  return static_cast<int>(std::nearbyint(share));  // The default rounding takes a tie to the even side.
}

void NoGuessView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.payCoinGuessButton.onClick.Add({this, &NoGuessView::PayCoinExtraGuessOnClick});
  _wiring.noThanksButton.onClick.Add({this, &NoGuessView::NoThanksButtonClicked});
  // The ad path calls the overload without an argument, as there is no payment result to check.
  _wiring.showAdGuessButton.Initialize({this, [this] { ExtraGuessButtonClicked(); }});
}

void NoGuessView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.payCoinGuessButton.onClick.Remove({this, &NoGuessView::PayCoinExtraGuessOnClick});
  _wiring.noThanksButton.onClick.Remove({this, &NoGuessView::NoThanksButtonClicked});
  _wiring.showAdGuessButton.DeInitialize();
}

void NoGuessView::OnPanelShow(const Ui::PanelData& data) {
  const auto* offer = data.As<NoGuessViewData>();
  // Other data leaves the callbacks as they were, empty after a hide, and the pay button then does
  // nothing.
  if (!offer) return;
  _wiring.costText.SetNumber(offer->cost);
  _noThanks = offer->noThanks;
  _onGuess = offer->extraGuess;
  _cost = offer->cost;
  const int percent = CalculatePercent(offer->guessHistory, offer->wordLength);
  _wiring.percentParameter.SetParameters(
      {{"percent", fmt::format("<color=#2BD106>{}%</color>", percent)}, {"count", fmt::format("{}", kExtraGuesses)}});
  _wiring.extraGuessPreview.Show(offer->guessHistory, offer->wordLength, languageVariable->Value().isRTL);
}

// Once the panel has let go of the mode's action, as it does while it leaves, a tap must not take coins for nothing.
void NoGuessView::PayCoinExtraGuessOnClick() {
  if (!_onGuess) return;
  consumeResourceGameEvent->Raise({.type = ResourceType::Coin,
                                   .callback = {this, [this](bool success) { ExtraGuessButtonClicked(success); }},
                                   .amount = _cost,
                                   .reason = "buyExtraGuess",
                                   .source = "NoGuessView"});
}

void NoGuessView::ExtraGuessButtonClicked(bool success) const {
  if (success) _onGuess();
}

void NoGuessView::OnPanelHide() {
  _wiring.extraGuessPreview.Clear();
  // Hide calls _noThanks before this runs, so the mode has its answer by the time the callbacks
  // go.
  _noThanks = {};
  _onGuess = {};
}

}  // namespace Brackenhold::Game::Board
