/*
 * Runs the offer of coins for a share, from show to payout or refusal, and reports each phase to
 * analytics. A tap raises the share request, whose answer comes back through a callback to
 * OnShareComplete and, if the game was shared, on to GrantReward, which pays and closes the panel
 * after a delay. Three flags and a showing number keep late answers and repeated taps from acting
 * on the wrong offer.
 */
#include "game/board/views/rewarded_share_view.h"

#include <algorithm>

#include "backend/data/config/economy_config.h"
#include "engine/core/format.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Game::Board {

RewardedShareView::RewardedShareView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::REWARDEDSHAREVIEW, wiring.frame), _wiring(wiring) {}

void RewardedShareView::OnDestroyed() {
  // Covers a view that is destroyed while its offer is still open. After an ordinary hide
  // _isOfferOpen is already false, so the same refusal is not reported a second time.
  if (_isOfferOpen && !_rewardGranted) {
    _isOfferOpen = false;
    SendDesignEvent(PhaseDeclined, {}, {}, DeclineAbandoned);
  }
  VexaPanel::OnDestroyed();
}

void RewardedShareView::OnPanelShow(const Ui::PanelData& data) {
  _isSharing = false;
  _rewardGranted = false;
  _shareAttempts = 0;
  _shownAtUnscaledTime = Time::UnscaledElapsed();
  _isOfferOpen = true;
  // Tells this showing from earlier ones. If a share starts in showing 1 and the panel is closed
  // and opened again, the late answer still carries 1 while _showingId is 2, and OnShareComplete
  // drops it.
  ++_showingId;

  if (const auto* offer = data.As<RewardedShareViewData>()) {
    _journeyLevel = offer->journeyLevel;
    _coinReward = offer->coinReward;
  } else {
    _journeyLevel = 0;
    // Without offer data the prize comes from the current economy settings, and analytics gets
    // level 0.
    _coinReward = Pelm::Config::EconomyPrefs::CurrentInstance().RewardedSharePrize;
  }
  for (LocalizedLabel* params : {_wiring.coinAmountParams, _wiring.descriptionParams}) {
    if (params) params->SetParameter("value", std::to_string(_coinReward));
  }
  // An earlier showing may have left the thanks text here. The parameter is set just before, and
  // SetStatusTerm carries it over to the new term.
  SetStatusTerm("RewardedShare/Description");

  // Removed first, so that each button holds its listener once.
  if (Button* share = _wiring.shareActionButton) {
    share->onClick.Remove({this, &RewardedShareView::OnShareClicked});
    share->onClick.Add({this, &RewardedShareView::OnShareClicked});
  }
  if (Button* later = _wiring.laterButton) {
    later->onClick.Remove({this, &RewardedShareView::OnLaterClicked});
    later->onClick.Add({this, &RewardedShareView::OnLaterClicked});
  }
  SetButtonsInteractable(true);
  SendDesignEvent(PhaseShown);
}

void RewardedShareView::OnPanelHide() {
  _isOfferOpen = false;
  // A hide after the reward is the normal end, so it does not count as a refusal. Closing the
  // panel while a share is still under way does.
  if (!_rewardGranted) SendDesignEvent(PhaseDeclined, {}, {}, DeclineDismissed);
  if (_wiring.shareActionButton) _wiring.shareActionButton->onClick.Remove({this, &RewardedShareView::OnShareClicked});
  if (_wiring.laterButton) _wiring.laterButton->onClick.Remove({this, &RewardedShareView::OnLaterClicked});
  // Drops the delayed close from GrantReward. If the panel is hidden early and soon shown again,
  // the old timer would otherwise close the new offer.
  CancelCalls("Hide");
}

void RewardedShareView::OnShareClicked() {
  if (_isSharing || _rewardGranted) return;
  if (!_wiring.shareRequest) return MyDebug::LogError("RewardedShareView has no share request event assigned.");
  _isSharing = true;
  // Counted before the event is sent, so the first tap is reported as attempt 1.
  ++_shareAttempts;
  SendDesignEvent(PhaseShareStarted);
  // The share sheet can answer after this view is gone, so the callback holds a handle and tests
  // it before calling, instead of capturing a bare this.
  const Handle<RewardedShareView> self(*this);
  const int showingId = _showingId;
  _wiring.shareRequest->Raise(
      {.messageTerm = "Share/RewardedShare/Message",
       .subjectTerm = "Share/AskFriend/Subject",
       .placement = SharingPlacement::JourneyRewardedShare,
       .shareOnly = true,
       .attacheScreenshot = false,
       .onShareComplete = [self, showingId](Platform::ShareResult result, const std::string& target) {
         if (self) self->OnShareComplete(showingId, result, target);
       }});
}

void RewardedShareView::OnShareComplete(int showingId, Platform::ShareResult result, const std::string& shareTarget) {
  // The number rejects an answer from an earlier showing; the flag rejects one that arrives after
  // a hide, when the number still matches. Both leave _isSharing alone, so a stale answer cannot
  // unlock a share now in progress.
  if (showingId != _showingId || !_isOfferOpen) return;
  // Lets the player try again after a cancelled or failed share.
  _isSharing = false;
  if (result == Platform::ShareResult::Shared) return GrantReward(result, shareTarget);
  SendDesignEvent(PhaseShareNotCompleted, EnumName(result), shareTarget);
}

void RewardedShareView::GrantReward(Platform::ShareResult result, const std::string& shareTarget) {
  if (_rewardGranted) return;
  // Set before the payout, so no later tap or answer can start another, and the hide that follows
  // is not reported as declined.
  _rewardGranted = true;
  if (_wiring.claimRewardGameEvent && _wiring.coinRewardDefinition) {
    _wiring.claimRewardGameEvent->Raise({.Resource = _wiring.coinRewardDefinition,
                                         .isUnlimitedPeriod = false,
                                         .amount = _coinReward,
                                         .analyticsReason = "rewardedShare",
                                         .analyticSource = "RewardedShareView"});
    SendDesignEvent(PhaseRewardPaid, EnumName(result), shareTarget);
    SetStatusTerm("RewardedShare/Thanks");
  } else {
    MyDebug::LogError("RewardedShareView cannot pay the reward, claim event or coin reward is missing.");
    SendDesignEvent(PhasePayoutFailed, EnumName(result), shareTarget);
  }
  SetButtonsInteractable(false);
  if (_wiring.rewardParticles) _wiring.rewardParticles->Play();
  CallLater(CloseDelayAfterReward, {this, &RewardedShareView::Hide}, "Hide");
}

void RewardedShareView::SetButtonsInteractable(bool interactable) const {
  for (Button* button : {_wiring.shareActionButton, _wiring.laterButton}) {
    if (button) button->SetInteractable(interactable);
  }
}

void RewardedShareView::SetStatusTerm(const std::string& term) const {
  // Passes the current parameters along, so that "value" survives the change of term.
  if (_wiring.statusText) _wiring.statusText->SetTerm(term, _wiring.statusText->Parameters());
}

void RewardedShareView::SendDesignEvent(const std::string& phase, const std::string& result,
                                        const std::string& shareTarget, const std::string& declineReason) const {
  CustomFields fields{{"level", std::to_string(_journeyLevel)},
                      {"coinReward", std::to_string(_coinReward)},
                      {"shareAttempts", std::to_string(_shareAttempts)},
                      {"secondsVisible", ToText(SecondsVisible(), "F1")},
                      TimestampField()};
  // Optional fields are left out when empty, so an event such as Shown carries no blank result,
  // target or reason.
  if (!result.empty()) fields.Set("result", result);
  if (!shareTarget.empty()) fields.Set("targetApp", shareTarget);
  if (!declineReason.empty()) fields.Set("declineReason", declineReason);
  AnalyticsManager::DesignEvent(fields, {AnalyticsDesignEventPrefix::GameInteraction, EventGroup, phase});
}

float RewardedShareView::SecondsVisible() const {
  // Unscaled time keeps counting whatever the game's time scale is. The result is never below
  // zero.
  return std::max(0.0f, static_cast<float>(Time::UnscaledElapsed() - _shownAtUnscaledTime));
}

}  // namespace Brackenhold::Game::Board
