/*
 * Takes a star rating and routes it. Each showing starts with no stars and a disabled send button;
 * StarClicked stores the count, decides between store and feedback panel, and enables the button.
 * OnSend then hides the prompt, stops later ones, queues the reward and follows that decision,
 * while the other two buttons only close the prompt, with or without stopping it for good. All
 * three answers raise an analytics event.
 */
#include "app/feedback/views/stars_popup.h"

#include "app/feedback/feedback_rewards.h"
#include "app/feedback/feedback_service.h"
#include "app/feedback/rate_game.h"
#include "app/feedback/views/feedback_view.h"
#include "engine/core/text.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/logging/my_debug.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/kit/controls.h"

namespace Brackenhold::App {
namespace {

/// The number between the first and the second "_" of the name.
std::optional<int> StarIndexOf(std::string_view name) {
  const std::size_t first = name.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view rest = name.substr(first + 1);
  // "Star_3" and "Star_3_x" both give 3, since a missing second "_" makes substr take the whole
  // rest.
  return Text::ParseInt(rest.substr(0, rest.find('_')));
}

/// A button without a text has no place in the prompt.
void SetOrHide(LocalizedLabel& label, Button& button, const std::string& term) {
  button.GetNode().SetActive(!term.empty());
  if (!term.empty()) label.SetTerm(term);
}

}  // namespace

StarsPopup::StarsPopup(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::RATEUSVIEW, wiring.frame), _wiring(wiring) {
  // Added once in the constructor and not on activation, so showing the prompt again does not
  // register them twice.
  wiring.send.onClick.Add({this, &StarsPopup::OnSend});
  wiring.notNow.onClick.Add({this, &StarsPopup::OnNotNow});
  wiring.never.onClick.Add({this, &StarsPopup::OnNever});
}

void StarsPopup::OnPanelShow(const Ui::PanelData& /*data*/) {
  const RateGameSettings& settings = RateGame::Settings();
  _wiring.mainText.SetTerm(settings.messageTerm);
  SetOrHide(_wiring.sendButton, _wiring.send, settings.sendTerm);
  SetOrHide(_wiring.notNowButton, _wiring.notNow, settings.notNowTerm);
  SetOrHide(_wiring.neverButton, _wiring.never, settings.neverTerm);
  // Stays off until a star is chosen, so that a count of 0 is not sent.
  _wiring.send.SetInteractable(false);
  _starCount = 0;
  _openUrl = false;
  Ui::Kit::FillStars(_wiring.starsHolder, 0);
}

void StarsPopup::StarClicked(const Node& star) {
  const std::optional<int> index = StarIndexOf(star.Name());
  // Only indexes 0 to 4 are taken; a name without a number or with one outside that range throws
  // before any state changes.
  if (!index || *index < 0 || *index > 4) throw std::invalid_argument("A star without an index: " + star.Name());
  _starCount = FeedbackRules::RatingFromStarIndex(*index);
  // With a threshold of 4, a count of 4 goes to the store and 3 does not. A later tap on another
  // star decides anew.
  _openUrl = _starCount >= RateGame::Settings().minStarsForStore;
  Ui::Kit::FillStars(_wiring.starsHolder, _starCount);
  _wiring.send.SetInteractable(true);
}

void StarsPopup::OnSend() {
  Hide();
  // Comes before the store is tried, so that the prompt stays away even when the review fails to
  // start.
  RateGame::NeverShow();
  const int amount = FeedbackRewards::QueueRateUsReward();
  if (_openUrl) {
    FeedbackService::SendRatingInBackground(_starCount, FeedbackContext::Current());
    // A failure here only changes the way to the store: the page opens instead, and the reward
    // below is still announced.
    try {
      RateGame::StartStoreReview();
    } catch (const std::exception& error) {
      MyDebug::LogWarning("Native rate popup not available: {}", error.what());
      RateGame::OpenStorePage();
    }
    if (amount >= 1) FeedbackRewards::ShowQueued();
  } else if (FeedbackService::Enabled()) {
    // The feedback panel sends the rating, with or without words, and announces the reward when it closes.
    FeedbackView::Open(FeedbackSource::RateUs, _starCount);
  } else if (amount >= 1) {
    // With the feedback service off no panel opens to announce the reward, so it is done here.
    FeedbackRewards::ShowQueued();
  }

  // The count is still the one sent, because hiding does not reset it; only the next showing does.
  CustomFields fields{{"starCount", std::to_string(_starCount)}};
  if (_wiring.statsRef) {
    const Game::StatsSaveDataModel& stats = _wiring.statsRef->Value();
    fields.Set("winRate", std::to_string(stats.WinRate()));
    fields.Set("totalguess", std::to_string(stats.TotalWordsGuessed()));
  }
  sendAnalyticsDesignGameEvent->Raise(
      {.costumFIelds = std::move(fields), .steps = {AnalyticsDesignEventPrefix::UserInteraction, "successRate"}});
}

// Leaves the marker untouched, unlike OnNever, so this answer alone does not rule out a later
// showing.
void StarsPopup::OnNotNow() {
  RaiseDesignEvent("refuseToRateNow");
  Hide();
}

void StarsPopup::OnNever() {
  Hide();
  RateGame::NeverShow();
  RaiseDesignEvent("refuseToRateForever");
}

void StarsPopup::RaiseDesignEvent(std::string_view name) const {
  sendAnalyticsDesignGameEvent->Raise(
      {.costumFIelds = {TimestampField()}, .steps = {AnalyticsDesignEventPrefix::UserInteraction, std::string(name)}});
}

}  // namespace Brackenhold::App
