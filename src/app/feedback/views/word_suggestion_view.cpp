/*
 * Runs the panel in which a player gathers words and sends them as one batch. Typed text passes
 * through Add, which checks it against the chips already there and turns it into a new chip;
 * OnSendClicked then starts SendAsync with the words read back from the chips. The flag _sending
 * locks the controls while a send runs, and Refresh works out from it, the field and the chips
 * what can be pressed. Changes to any of these must be followed by Refresh.
 */
#include "app/feedback/views/word_suggestion_view.h"

#include <algorithm>

#include "app/feedback/feedback_rewards.h"
#include "app/feedback/views/feedback_panel_parts.h"
#include "app/feedback/word_suggestion_service.h"
#include "backend/core/errors/failures.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "foundation/logging/my_debug.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::App {
namespace {

// None and Empty fall to the general rules here, but Add never asks for them: it picks the hint
// for Empty itself.
std::string_view HintFor(WordProblem problem) {
  switch (problem) {
    case WordProblem::Letters: return WordSuggestionView::LettersTerm;
    case WordProblem::Length: return WordSuggestionView::LengthTerm;
    case WordProblem::Duplicate: return WordSuggestionView::DuplicateTerm;
    case WordProblem::ListFull: return WordSuggestionView::ListFullTerm;
    default: return WordSuggestionView::RulesTerm;
  }
}

}  // namespace

WordSuggestionView::WordSuggestionView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::WORDSUGGESTIONVIEW, wiring.frame), _wiring(wiring) {}

// Needs no pointer to the view: the request travels with the signal and is read back in
// OnPanelShow.
void WordSuggestionView::Open(FeedbackSource source) {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::WORDSUGGESTIONVIEW, WordSuggestionRequest{source}});
}

// The words come in the order they were added, already normalised, because Add gives each chip its
// normalised form.
std::vector<std::string> WordSuggestionView::Words() const {
  std::vector<std::string> words;
  for (const WordChip* chip : _chips) words.push_back(chip->Word());
  return words;
}

// Each handler added here has its matching Remove in OnDeactivated. A handler missing there would
// be added again at the next activation and run twice for one event.
void WordSuggestionView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.input.onValueChanged.Add({this, &WordSuggestionView::OnTextChanged});
  _wiring.input.onSubmit.Add({this, &WordSuggestionView::OnSubmitted});
  _wiring.addButton.onClick.Add({this, &WordSuggestionView::OnAddClicked});
  _wiring.sendButton.onClick.Add({this, &WordSuggestionView::OnSendClicked});
}

void WordSuggestionView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.input.onValueChanged.Remove({this, &WordSuggestionView::OnTextChanged});
  _wiring.input.onSubmit.Remove({this, &WordSuggestionView::OnSubmitted});
  _wiring.addButton.onClick.Remove({this, &WordSuggestionView::OnAddClicked});
  _wiring.sendButton.onClick.Remove({this, &WordSuggestionView::OnSendClicked});
}

// Puts the panel back to an empty batch, whatever the last showing left behind. Data of another
// type, or none, gives a default request.
void WordSuggestionView::OnPanelShow(const Ui::PanelData& data) {
  const auto* request = data.As<WordSuggestionRequest>();
  _request = request ? *request : WordSuggestionRequest{};
  ++_showing;
  // Words are suggested in the language of the interface.
  _language = FeedbackContext::CurrentLanguage();
  _clientId.reset();
  // A send from an earlier showing returns without clearing this flag, so it has to be cleared
  // here or the new showing would stay locked.
  _sending = false;
  for (WordChip* chip : _chips) chip->GetNode().Destroy();
  _chips.clear();

  _wiring.input.SetCharacterLimit(WordSuggestionRules::MaxTypedLength);
  _wiring.input.SetTextSilently("");
  _wiring.sendLabel.SetTerm(SendTerm);
  // An amount of zero or less hides the whole line, so its text needs no value then.
  const int amount = FeedbackRewards::AmountFor(FeedbackRewardKind::WordSuggestion);
  _wiring.rewardLine.SetActive(amount > 0);
  if (amount > 0) _wiring.rewardText.SetParameter(AmountParameter, amount);
  if (Graphic* placeholder = _wiring.input.Placeholder()) {
    if (auto* label = dynamic_cast<Label*>(placeholder)) AlignTypedText(*label, "", false);
  }
  ShowHint(RulesTerm, false);
  AlignTypedText(_wiring.input.GetLabel(), "", false);
  Refresh();
}

// Drops the word lists cached by earlier sends; a later send reads the ones it needs again.
void WordSuggestionView::OnPanelHide() { WordSuggestionService::Use().Words->Release(); }

void WordSuggestionView::ShowHint(std::string_view term, bool problem) {
  _wiring.hint.SetTerm(term);
  _wiring.hint.GetLabel().SetColor(problem ? ProblemColor : HintColor);
}

// The send button also opens for typed text without chips, since OnSendClicked adds that text
// first. With five chips the field and the add button close, while sending and removing stay
// possible.
void WordSuggestionView::Refresh() {
  const bool typed = !Text::IsBlank(_wiring.input.Text());
  const bool room = static_cast<int>(_chips.size()) < WordSuggestionRules::MaxWords;
  _wiring.addButton.SetInteractable(typed && !_sending && room);
  _wiring.sendButton.SetInteractable(!_sending && (typed || !_chips.empty()));
  _wiring.input.SetInteractable(!_sending && room);
  for (WordChip* chip : _chips) chip->SetInteractable(!_sending);
  _wiring.count.SetParameters(
      {{CountParameter, static_cast<int>(_chips.size())}, {MaxParameter, WordSuggestionRules::MaxWords}});
}

void WordSuggestionView::OnTextChanged(const std::string& text) {
  ShowHint(RulesTerm, false);
  AlignTypedText(_wiring.input.GetLabel(), text, false);
  Refresh();
}

void WordSuggestionView::OnSubmitted(const std::string& /*text*/) { Add(true); }

void WordSuggestionView::OnAddClicked() { Add(true); }

// Returns true when a chip was made. On refusal the batch and the typed text stay as they were,
// and the hint names the problem; a blank field is refused without a new hint.
bool WordSuggestionView::Add(bool keepFocus) {
  if (_sending) return false;
  std::string normalised;
  const std::vector<std::string> words = Words();
  const WordProblem problem = WordSuggestionRules::CanAdd(_wiring.input.Text(), _language, &words, normalised);
  if (problem != WordProblem::None) {
    // Text that normalises to nothing holds no letters of this language.
    if (problem != WordProblem::Empty)
      ShowHint(HintFor(problem), true);
    else if (!Text::IsBlank(_wiring.input.Text()))
      ShowHint(LettersTerm, true);
    // The return key took the focus; a refused word stays in the field to be mended.
    if (keepFocus) _wiring.input.Focus();
    return false;
  }
  WordChip& chip = BuildWordChip(_wiring.chipsGrid);
  chip.Show(normalised, {this, &WordSuggestionView::Remove});
  _chips.push_back(&chip);
  // The batch has changed, so the next send needs a new id; the old one belongs to the earlier set
  // of words.
  _clientId.reset();
  _wiring.input.SetTextSilently("");
  ShowHint(RulesTerm, false);
  Refresh();
  // The fifth word closes the field in Refresh, so there is nothing left to focus.
  if (keepFocus && static_cast<int>(_chips.size()) < WordSuggestionRules::MaxWords) _wiring.input.Focus();
  return true;
}

void WordSuggestionView::Remove(WordChip& chip) {
  if (_sending) return;
  // The pointer leaves the list before the node is destroyed, so Refresh and Words never reach a
  // destroyed chip.
  std::erase(_chips, &chip);
  chip.GetNode().Destroy();
  _clientId.reset();
  Refresh();
}

void WordSuggestionView::OnSendClicked() {
  if (_sending) return;
  // A word still in the field joins the batch first. If it is refused, nothing is sent and the
  // player sees why.
  if (!Text::IsBlank(_wiring.input.Text()) && !Add(false)) return;
  if (_chips.empty()) return;
  _send = SendAsync();
}

Task<> WordSuggestionView::SendAsync() {
  const int showing = _showing;
  _sending = true;
  _wiring.sendLabel.SetTerm(WaitTerm);
  Refresh();
  // An id left from a failed send of the same chips is used again; Add and Remove clear it when
  // the batch changes.
  if (!_clientId) _clientId = WordSuggestionService::NewClientId();

  const double started = Time::RealtimeSinceStartup();
  const Task<FeedbackOutcome> send = WordSuggestionService::Send(Words(), _language, _request.Source, _clientId);
  const std::exception_ptr failure = co_await Pelm::Core::FailureOf(send);
  // A send that took 0.25 s waits another 0.65 s, as 900 ms is 0.9 s. One that took 0.9 s or more
  // goes on at once.
  if (const double waited = Time::RealtimeSinceStartup() - started; waited < MinimumSendingMilliseconds / 1000) {
    co_await DelayRealtime(MinimumSendingMilliseconds / 1000 - waited);
  }
  // A send touches only the showing it was started for: a later one keeps its own chips.
  if (!IsAlive() || showing != _showing) co_return;
  if (failure) {
    MyDebug::LogWarning("[WordSuggestion] Form send failed: {}", MessageOf(failure));
    ShowFeedbackToast(FeedbackMessages::Failed);
  } else {
    const FeedbackOutcome outcome = send.Result();
    ShowFeedbackToast(outcome.Succeeded ? ThanksTerm : std::string_view(outcome.MessageTerm));
    // If the panel stays open, the chips and the client id stay too, so the player can send the
    // same batch again.
    if (outcome.Succeeded || !outcome.KeepOpen) Hide();
  }
  _sending = false;
  _wiring.sendLabel.SetTerm(SendTerm);
  Refresh();
}

}  // namespace Brackenhold::App
