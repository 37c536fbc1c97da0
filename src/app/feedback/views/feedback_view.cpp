/*
 * Runs one feedback form through showing, typing, sending and closing. OnPanelShow resets the
 * state for each showing, OnTextChanged keeps the counter and the send button in step with the
 * text, and SendAsync locks the form, sends, and unlocks it if it is still open. Closing goes
 * through CloseForRating, which passes on a rating even without words and has its reward
 * announced. The showing number tells a send that finishes late whether the form is still the one
 * it started from.
 */
#include "app/feedback/views/feedback_view.h"

#include "app/feedback/feedback_rewards.h"
#include "app/feedback/views/feedback_panel_parts.h"
#include "backend/core/errors/failures.h"
#include "engine/localization/localization.h"
#include "foundation/logging/my_debug.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"
#include "ui/kit/controls.h"

namespace Brackenhold::App {

FeedbackView::FeedbackView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::FEEDBACKVIEW, wiring.frame), _wiring(wiring) {}

void FeedbackView::Open(FeedbackSource source, std::optional<int> rating) {
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::FEEDBACKVIEW, FeedbackRequest{.Source = source, .Rating = rating}});
}

void FeedbackView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.input.onValueChanged.Add({this, &FeedbackView::OnTextChanged});
  _wiring.sendButton.onClick.Add({this, &FeedbackView::OnSendClicked});
  Localization::Changed().Add({this, &FeedbackView::RefreshLanguageAlignment});
  RefreshLanguageAlignment();
}

void FeedbackView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.input.onValueChanged.Remove({this, &FeedbackView::OnTextChanged});
  _wiring.sendButton.onClick.Remove({this, &FeedbackView::OnSendClicked});
  Localization::Changed().Remove({this, &FeedbackView::RefreshLanguageAlignment});
}

void FeedbackView::RefreshLanguageAlignment() {
  // The placeholder holds nothing typed, so an empty string gives it the interface's direction. A
  // graphic that is not a label is left alone.
  if (Graphic* placeholder = _wiring.input.Placeholder()) {
    if (auto* label = dynamic_cast<Label*>(placeholder)) AlignTypedText(*label, "", true);
  }
  AlignTypedText(_wiring.input.GetLabel(), _wiring.input.Text(), true);
}

void FeedbackView::OnPanelShow(const Ui::PanelData& data) {
  const auto* request = data.As<FeedbackRequest>();
  // Without a FeedbackRequest in the data, the form opens as if from the settings, with no rating.
  _request = request ? *request : FeedbackRequest{};
  ++_showing;
  _submission.reset();
  _submittedText.clear();
  _sending = _ratingHandled = _closed = _rewardShown = false;
  _wiring.input.SetInteractable(true);
  _wiring.input.SetCharacterLimit(FeedbackRules::MaxMessageLength);
  // Set silently, so that no change event runs halfway through the reset; OnTextChanged is called
  // by hand at the end.
  _wiring.input.SetTextSilently("");

  _wiring.prompt.SetTerm(_request.Rating ? RatingPromptTerm : PromptTerm);
  _wiring.sendLabel.SetTerm(SendTerm);
  // No coins are promised for the words that follow a rating.
  const int amount = _request.Rating ? 0 : FeedbackRewards::AmountFor(FeedbackRewardKind::Feedback);
  _wiring.rewardLine.SetActive(amount > 0);
  if (amount > 0) _wiring.rewardText.SetParameter(AmountParameter, amount);

  _wiring.starsRow.SetActive(_request.Rating.has_value());
  Ui::Kit::FillStars(_wiring.starsHolder, _request.Rating.value_or(0));
  OnTextChanged("");
}

void FeedbackView::OnTextChanged(const std::string& text) {
  // Sending the same text again reuses the submission, while an edit drops it and the next send
  // creates a new one.
  if (!_sending && _submission && text != _submittedText) _submission.reset();
  _wiring.counter.SetParameter(CountParameter, FeedbackRules::Remaining(text));
  _wiring.sendButton.SetInteractable(!_sending && FeedbackRules::IsLongEnough(text));
  AlignTypedText(_wiring.input.GetLabel(), text, true);
}

void FeedbackView::OnSendClicked() {
  if (_sending || _closed || !FeedbackRules::IsLongEnough(_wiring.input.Text())) return;
  _send = SendAsync();
}

Task<> FeedbackView::SendAsync() {
  const int showing = _showing;
  const FeedbackRequest request = _request;
  // Set before the first wait, so that a second click during the send returns at once.
  _sending = true;
  _wiring.input.SetInteractable(false);
  _wiring.sendButton.SetInteractable(false);
  _wiring.sendLabel.SetTerm(WaitTerm);
  if (!_submission) {
    _submission = std::make_shared<OwnedSubmission>(
        FeedbackService::Create(request.Source, _wiring.input.Text(), request.Rating, FeedbackContext::Current()));
    _submittedText = _wiring.input.Text();
  }

  Task<FeedbackOutcome> send;
  if (request.Rating) {
    send = FeedbackService::SendRating(_submission, request.Source);
    // Marked when the send starts and not when it ends, so that closing during the wait does not
    // send the rating a second time.
    _ratingHandled = true;
  } else {
    send = FeedbackService::Send(_submission, request.Source);
  }
  const std::exception_ptr failure = co_await Pelm::Core::FailureOf(send);
  // False after a close as well as after a new showing; the outcome then brings no toast and hides
  // nothing.
  const bool sameShowing = IsAlive() && !_closed && showing == _showing;
  if (failure) {
    MyDebug::LogWarning("[Feedback] Form send failed: {}", MessageOf(failure));
    if (sameShowing) ShowFeedbackToast(FeedbackMessages::Failed);
  } else if (sameShowing) {
    const FeedbackOutcome outcome = send.Result();
    ShowFeedbackToast(outcome.MessageTerm);
    // Only an unsuccessful outcome that asks to keep the form open leaves it up for another try.
    if (outcome.Succeeded || !outcome.KeepOpen) Hide();
  }

  // A newer showing has its own _sending, which this send must not clear.
  if (!IsAlive() || showing != _showing) co_return;
  _sending = false;
  if (_closed) co_return;
  _wiring.input.SetInteractable(true);
  _wiring.sendLabel.SetTerm(SendTerm);
  // The button is unlocked through OnTextChanged, because it also depends on the length of the
  // text.
  OnTextChanged(_wiring.input.Text());
}

void FeedbackView::CloseForRating() {
  _closed = true;
  if (!_request.Rating) return;
  // Hide and OnPanelHide both lead here; the two flags let the rating and the reward through once
  // in a showing.
  if (!_ratingHandled) {
    _ratingHandled = true;
    FeedbackService::SendRatingInBackground(*_request.Rating, FeedbackContext::Current());
  }
  if (!_rewardShown) {
    _rewardShown = true;
    FeedbackRewards::ShowQueued();
  }
}

void FeedbackView::OnPanelHide() { CloseForRating(); }

void FeedbackView::Hide() {
  CloseForRating();
  VexaPanel::Hide();
}

}  // namespace Brackenhold::App
