/*
 * Opens the feedback and word-suggestion panels from their rows, and keeps those rows and their
 * coin badges in step with the configuration and the two services. AddFeedbackEntries builds the
 * rows first, then adds the click handlers, and last the component that hides a row whose service
 * is off. Both listening components register on activation, refresh at once, and take the same
 * listeners off on deactivation.
 */
#include "app/feedback/views/feedback_buttons.h"

#include "app/feedback/feedback_service.h"
#include "app/feedback/rate_game.h"
#include "app/feedback/views/feedback_view.h"
#include "app/feedback/views/word_suggestion_view.h"
#include "app/feedback/word_suggestion_service.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/localization/localization.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

void FeedbackButton::OnClick() { FeedbackView::Open(_source); }

void WordSuggestionButton::OnClick() { WordSuggestionView::Open(_source); }

void RateUsDebugButton::OnClick() { RateGame::ShowAlways(); }

void RewardBadge::OnActivated() {
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &RewardBadge::Refresh});
  FeedbackService::AvailabilityChanged().Add({this, &RewardBadge::Refresh});
  WordSuggestionService::AvailabilityChanged().Add({this, &RewardBadge::Refresh});
  Localization::Changed().Add({this, &RewardBadge::Refresh});
  // The signals tell only of changes, so this call catches up with whatever happened while the
  // badge was inactive.
  Refresh();
}

// Each listener added on activation needs its counterpart here; one left out would keep the badge
// registered after it is switched off.
void RewardBadge::OnDeactivated() {
  Pelm::Config::RemoteConfigController::OnDataFill->Remove({this, &RewardBadge::Refresh});
  FeedbackService::AvailabilityChanged().Remove({this, &RewardBadge::Refresh});
  WordSuggestionService::AvailabilityChanged().Remove({this, &RewardBadge::Refresh});
  Localization::Changed().Remove({this, &RewardBadge::Refresh});
}

void RewardBadge::Refresh() {
  const int amount = FeedbackRewards::AmountFor(_wiring.kind);
  // An amount of 0 hides the chip and leaves its old text alone; 50 shows the chip and fills in
  // 50.
  _wiring.chip.SetActive(amount > 0);
  if (amount > 0) _wiring.amount.SetParameter(AmountParameter, amount);
}

void FeedbackEntries::OnActivated() {
  // A later fill of the configuration may switch either service on or off while the panel is open.
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &FeedbackEntries::RefreshSupportFeatures});
  FeedbackService::AvailabilityChanged().Add({this, &FeedbackEntries::RefreshSupportFeatures});
  WordSuggestionService::AvailabilityChanged().Add({this, &FeedbackEntries::RefreshSupportFeatures});
  RefreshSupportFeatures();
}

void FeedbackEntries::OnDeactivated() {
  Pelm::Config::RemoteConfigController::OnDataFill->Remove({this, &FeedbackEntries::RefreshSupportFeatures});
  FeedbackService::AvailabilityChanged().Remove({this, &FeedbackEntries::RefreshSupportFeatures});
  WordSuggestionService::AvailabilityChanged().Remove({this, &FeedbackEntries::RefreshSupportFeatures});
}

// Both rows are set whichever signal came, so one handler serves all three.
void FeedbackEntries::RefreshSupportFeatures() {
  _wiring.feedbackRow.SetActive(FeedbackService::Enabled());
  _wiring.wordSuggestionRow.SetActive(WordSuggestionService::Enabled());
}

namespace {

using namespace Ui::Kit;

/// A wrapper holds each row, so that hiding it takes its room with it.
Node& AddEntry(Node& list, const char* name, const ListRowOptions& row, FeedbackRewardKind kind, Button*& button) {
  Node& wrapper = AddColumn(list, std::string(name) + "Entry", {.spacing = 0});
  const TextButtonParts parts = AddButtonRow(wrapper, name, row);
  Node& chip = AddRow(parts.node, "RewardBadge", {.spacing = Theme::kStep / 4});
  AddPicture(chip, Art::kCoin, 48);
  LocalizedLabel& amount = AddText(chip, std::string(RewardBadge::Term), {.type = Type::Caption});
  // On the wrapper, which stays active while the chip comes and goes.
  wrapper.Add<RewardBadge>({.kind = kind, .chip = chip, .amount = amount});
  // Handed back through the reference, because the click component is added only after the row has
  // been built.
  button = &parts.button;
  return wrapper;
}

}  // namespace

void AddFeedbackEntries(Node& list, FeedbackSource source) {
  // AddEntry fills both pointers before they are dereferenced below.
  Button* feedback = nullptr;
  Button* words = nullptr;
  Node& feedbackRow = AddEntry(list, "FeedbackButton", {.term = "Settings/Feedback", .icon = Icon::kChat},
                               FeedbackRewardKind::Feedback, feedback);
  Node& wordRow = AddEntry(list, "WordSuggestionButton", {.term = "Settings/WordSuggestion", .icon = Icon::kIdea},
                           FeedbackRewardKind::WordSuggestion, words);
  feedbackRow.Add<FeedbackButton>(*feedback, source);
  wordRow.Add<WordSuggestionButton>(*words, source);
  // Sits on the list and not on a row, so that hiding a row does not stop the listening that can
  // bring it back.
  list.Add<FeedbackEntries>({.feedbackRow = feedbackRow, .wordSuggestionRow = wordRow});
}

}  // namespace Brackenhold::App
