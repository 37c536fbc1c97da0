/*
 * Keeps the day's claim count in a stored record and combines it with the settings and the
 * session's unfinished regions to decide whether an ad may be offered. GetCurrentState is the one
 * way to the record and replaces it when its day is over. Progress in the session recomputes the
 * eligible resource types, and a finished ad leads to GrantReward, which checks everything again,
 * stores the claim and raises the reward. The session and the component's activation come and go
 * separately, so both attach and detach the session's events.
 */
#include "meta/mosaic/screens/views/free_shard_button.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/data/config/economy_config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/util/time_helper.h"
#include "ui/framework/message_popup_ids.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/text_message_popup.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

struct Settings {
  int limit;
  int amount;
  bool isOn;
};

/// Read at every use, so a new configuration counts at once.
Settings ReadSettings() {
  const auto& economy = Pelm::Config::EconomyPrefs::CurrentInstance();
  // Negative settings count as 0: a limit of -1 reads as no claims at all, an amount of -5 as no
  // shards.
  return {std::max(0, economy.freeShardDailyLimit), std::max(0, economy.freeShardRewardAmount), economy.hasFreeShard};
}

}  // namespace

FreeShardRewardState FreeShardButton::GetCurrentState(DateTime localNow) {
  const FreeShardRewardState fresh{0, FreeShardRewardState::GetNextResetLocal(localNow).Ticks()};
  // Without a store there is nothing to count in, so each call answers a fresh day.
  if (!_wiring.rewardState) return fresh;
  // A day that cannot be read starts over rather than keep the picture from opening; its text is kept aside.
  _wiring.rewardState->SetAsideIfUnreadable();
  const FreeShardRewardState* stored = _wiring.rewardState->Load();
  // No day holds fewer than no claims or ends after the next midnight: such a record, damaged or left by a clock set
  // forward, starts the day over as an unreadable one does.
  if (stored && stored->claimedCount >= 0 && localNow.Ticks() < stored->resetAtLocalTicks &&
      stored->resetAtLocalTicks <= fresh.resetAtLocalTicks) {
    return *stored;
  }
  // The fresh day is stored at once, so later calls find a valid record until the next midnight.
  _wiring.rewardState->SetValue(fresh);
  return fresh;
}

void FreeShardButton::RefreshEligibleResourceTypes() {
  _eligibleResourceTypes.clear();
  _hasEligibleDrop = false;
  if (!_session) return;
  for (const TileShardSO* shard : _session->AvailableShards()) {
    // A shard counts only if its stock is a managed resource and some region still waits for it.
    // Shards sharing a resource type add a single entry.
    if (shard && shard->UsesResourceManager() && _session->HasIncompleteRegionForShard(shard))
      _eligibleResourceTypes.insert(shard->ResourceType());
  }
  // Asked of the drop table once here and remembered, so the periodic refresh does not have to
  // repeat it.
  _hasEligibleDrop = _wiring.randomShardReward && _wiring.randomShardReward->DropTable() &&
                     _wiring.randomShardReward->DropTable()->CanRollForResourceTypes(_eligibleResourceTypes);
}

void FreeShardButton::Refresh(DateTime localNow) { Show(localNow, GetCurrentState(localNow)); }

std::optional<std::int64_t> FreeShardButton::ShowTimeLeft() {
  const DateTime localNow = DateTime::Now();
  // One reading of the clock serves the state, the labels and the result, so they cannot fall on
  // different sides of midnight.
  const FreeShardRewardState state = GetCurrentState(localNow);
  Show(localNow, state);
  // The day ends at a local time; its whole seconds left turn at the same moments on the UTC clock.
  return Time::UtcTicks() + (state.resetAtLocalTicks - localNow.Ticks());
}

void FreeShardButton::Show(DateTime localNow, const FreeShardRewardState& state) {
  const Settings settings = ReadSettings();
  // With a limit of 3 and 1 claim the label reads "2/3". If the limit drops to 2 after 3 claims,
  // the day is exhausted and the label reads "0/2", not a negative number.
  const bool exhausted = settings.limit < 1 || state.claimedCount >= settings.limit;
  const bool claimable = !exhausted && settings.isOn && settings.amount >= 1 && _hasEligibleDrop;
  _wiring.rewardAmountText.SetText(std::to_string(settings.amount));
  _wiring.limitIndicatorText.SetText(
      fmt::format("{}/{}", std::max(0, settings.limit - state.claimedCount), settings.limit));
  _wiring.timerText.GetNode().SetActive(exhausted);
  _wiring.timerText.SetText(Game::TimeHelper::FormatTimer(state.resetAtLocalTicks - localNow.Ticks()));
  _wiring.amountContainer.SetActive(!exhausted);
  if (exhausted) {
    // Only a used-up day gets the "not ready" message as its handler. A button disabled for
    // another reason, such as no eligible drop, is given none.
    _wiring.adsButton.SetInteractable(false, {this, &FreeShardButton::ShowNotReady});
  } else {
    _wiring.adsButton.SetInteractable(claimable);
  }
}

void FreeShardButton::ShowNotReady() const {
  const Ui::TextMessagePopupData message{.message = "Menu/Message/DailyNotReady"};
  Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Ui::MessagePopupIds::TEXTMESSAGEPOPUP, message, &_wiring.adsButton.GetNode(), Ui::PanelShowMode::Stack});
}

void FreeShardButton::GrantReward() {
  const DateTime localNow = DateTime::Now();
  const Settings settings = ReadSettings();
  // State, settings and eligibility are all taken anew, since the day may have turned or a region
  // been completed while the ad played.
  FreeShardRewardState state = GetCurrentState(localNow);
  RefreshEligibleResourceTypes();
  if (!settings.isOn || state.claimedCount >= settings.limit || settings.amount <= 0 || !_hasEligibleDrop)
    return Refresh(localNow);
  // Tested before the count goes up, so a missing part or a locked feature does not use up a
  // claim.
  if (!_wiring.rewardState || !_wiring.randomShardReward || !_wiring.randomShardReward->DropTable() ||
      !_wiring.claimRewardGameEvent || !_wiring.randomShardReward->IsFeatureUnlocked()) {
    return Log::Warning("Free shard reward could not be granted because its reward pipeline is unavailable.");
  }
  // Counted before the reward is raised, so that a failing grant cannot be claimed again and again.
  ++state.claimedCount;
  _wiring.rewardState->SetValue(state);
  // Filled in on a copy, because the wired definition is const and shared. The resource types
  // limit the roll to what the picture still needs.
  Meta::Shop::RewardDefinition reward = *_wiring.randomShardReward;
  reward.amount = settings.amount;
  reward.analyticsReason = AnalyticsReason;
  reward.analyticSource = AnalyticsSource;
  reward.allowedResourceTypes = _eligibleResourceTypes;
  _wiring.claimRewardGameEvent->Raise(reward);
  Refresh(localNow);
}

void FreeShardButton::Attach() {
  // Detaching first keeps the handlers from being subscribed twice, as Initialize and OnActivated
  // both attach and may come in either order.
  Detach();
  if (!_session) return;
  _session->SubscribeRegionCompleted({this, &FreeShardButton::OnSessionProgress});
  _session->SubscribePatternCompleted({this, &FreeShardButton::OnSessionProgress});
  _attached = true;
}

void FreeShardButton::Detach() {
  // The flag makes repeated calls harmless, and unsubscribing needs the session that was
  // subscribed to.
  if (!_attached || !_session) return;
  _session->UnsubscribeRegionCompleted({this, &FreeShardButton::OnSessionProgress});
  _session->UnsubscribePatternCompleted({this, &FreeShardButton::OnSessionProgress});
  _attached = false;
}

void FreeShardButton::Initialize(IMosaicRestorationSession* session) {
  // Must come before _session is replaced, or the old session would keep its handlers to this
  // button.
  Detach();
  _session = session;
  Attach();
  RefreshEligibleResourceTypes();
  RefreshNow();
}

void FreeShardButton::DeInitialize() {
  Detach();
  _session = nullptr;
  // With no session nothing is eligible, so the refresh below leaves the button disabled.
  _eligibleResourceTypes.clear();
  _hasEligibleDrop = false;
  RefreshNow();
}

void FreeShardButton::OnActivated() {
  if (_wiring.rewardStateChanged) _wiring.rewardStateChanged->RegisterListener({this, &FreeShardButton::RefreshNow});
  _wiring.adsButton.Initialize({this, &FreeShardButton::GrantReward});
  Attach();
  // Progress made while the button was inactive was not heard, so eligibility is worked out again
  // before the first display.
  RefreshEligibleResourceTypes();
  RefreshNow();
  _countdown.Start(*this, [this] { return ShowTimeLeft(); });
}

void FreeShardButton::OnDeactivated() {
  _countdown.Stop();
  if (_wiring.rewardStateChanged) _wiring.rewardStateChanged->UnregisterListener({this, &FreeShardButton::RefreshNow});
  _wiring.adsButton.DeInitialize();
  // _session itself is kept, so the next activation can subscribe to it again without a new
  // Initialize.
  Detach();
}

}  // namespace Brackenhold::Meta::Mosaic
