/*
 * Runs the panel shown after a won daily word: it shows the prizes, grants XP and coins, and leads
 * on to the Plus word, the calendar or the menu. OnPanelShow loads the data and starts a timed
 * chain of particles, flying pickups and the XP claim, after which the Plus buttons open. Each way
 * out goes through TakeChoice, which pays the coins once and then lets the chosen step run after a
 * short delay. Two flags, reset at each show, keep the XP and the choice from being handled twice.
 */
#include "meta/daily/views/daily_challenge_win_view.h"

#include <algorithm>
#include <utility>

#include "backend/data/config/economy_config.h"
#include "engine/core/saturating.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/events/game_event_listener.h"
#include "game/board/views/win_pickups.h"
#include "game/board/views/win_view.h"
#include "game/progress/level_up_panel.h"
#include "game/resources/pending_win_prize.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_events.h"
#include "meta/shop/rewards/reward_events.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Game::ResourceType;
using Tier = DailyChallengeCollectibleTier;

// Amounts of zero or less raise no event, so callers need not check for a prize that is empty.
void Claim(ResourceType type, int amount, std::string reason, std::string source) {
  if (amount <= 0) return;
  Shop::claimRewardGameEvent->Raise({.Resource = &Game::DefinitionOf(type),
                                     .isUnlimitedPeriod = false,
                                     .amount = amount,
                                     .analyticsReason = std::move(reason),
                                     .analyticSource = std::move(source)});
}

}  // namespace

DailyChallengeWinView::DailyChallengeWinView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::DAILYCHALLENGEWINVIEW, wiring.frame), _wiring(wiring) {}

// Picks the badge still being worked towards. Wins equal to the Bronze requirement already aim at
// Silver, and wins equal to the Silver one at Gold, where the tier then stays.
DailyChallengeCollectibleTier DailyChallengeWinView::GetNextPlusBadgeTier(
    const DailyChallengeMonthlyCollectibleStatus& status) {
  if (status.plusWins < DailyChallengeService::BronzeWinRequirement) return Tier::Bronze;
  return status.plusWins < DailyChallengeService::SilverWinRequirement ? Tier::Silver : Tier::Gold;
}

int DailyChallengeWinView::GetPlusBadgeWinRequirement(const DailyChallengeMonthlyCollectibleStatus& status) {
  switch (GetNextPlusBadgeTier(status)) {
    case Tier::Bronze: return DailyChallengeService::BronzeWinRequirement;
    case Tier::Silver: return DailyChallengeService::SilverWinRequirement;
    case Tier::Gold: break;
  }
  return status.plusChallengeCount;
}

void DailyChallengeWinView::OnCreated() {
  VexaPanel::OnCreated();
  Listen(this, *Game::progressionXpAppliedGameEvent, &DailyChallengeWinView::OnProgressionXpApplied);
}

void DailyChallengeWinView::OnShow(const Ui::PanelData& data, Callback onComplete) {
  _rankup.OnPanelShown();
  VexaPanel::OnShow(data, std::move(onComplete));
}

// Asks for the leaderboard on each fifth daily level: 10 does, 12 does not. Level 0 is kept out by
// its own test, since 0 % 5 is also 0. XP that brought a level-up is passed over.
void DailyChallengeWinView::OnProgressionXpApplied(const Game::ProgressionXpAppliedData& data) {
  if (!_rankup.IsPanelVisible() || data.hadLevelUp) return;
  if (_dailyChallengeLevel > 0 && _dailyChallengeLevel % 5 == 0) _rankup.RequestRankupLeaderboard(this);
}

void DailyChallengeWinView::OnPanelShow(const Ui::PanelData& data) {
  // A routine left from an earlier show could otherwise open the Plus buttons before this show's
  // XP is granted.
  StopRoutine(_plusAfterLevelUp);
  _xpGranted = false;
  _choiceMade = false;
  if (const auto* won = data.As<DailyChallengeWinViewData>()) {
    _dailyChallengeLevel = won->level;
    _wiring.prizeMultiplierLocalization.SetParameter("value",
                                                     Pelm::Config::EconomyPrefs::CurrentInstance().RewardMultiplier);
    _wiring.attemptText.SetParameters({{"used", won->attempts}, {"allowed", won->maxAttempts}});
    _onPlayPlus = won->onPlayPlus;
    _onExit = won->onBackToMenu;
    _onBack = won->onBackToCalendar;
    // The labels start at the base amounts, while the amounts to award are kept apart;
    // UpdatePrizeText counts up to those when the pickups land.
    _wiring.prizeText.SetNumber(won->baseCoinsEarned);
    _wiring.xpPrizeText.SetNumber(won->baseXpEarned);
    _coinsToAward = won->coinsEarned;
    _xpToAward = won->xpEarned;
    _cost = won->cost;
    // A win that offers no Plus word is taken as a win of the Plus word itself, which decides
    // where the doubled prize leads.
    _isPlusChallenge = !won->hasPlusMode;
    UpdateMonthlyPlusProgress(won->monthKey);
    for (LocalizedLabel* text :
         {&_wiring.playPlusButtonForFreeLocalizeParam, &_wiring.playPlusButtonWithAdsLocalizeParam,
          &_wiring.playPlusButtonWithCoinLocalizeParam}) {
      text->SetParameters({{"month", won->month}, {"day", won->day}});
    }
    HandleButtonsState(won->hasPlusMode, won->isPlusModeFree);
    _wiring.coinText.SetNumber(_cost);
    // OnPanelHide leaves the share button as it is, so the setup of the last show is taken down
    // here before the new one.
    _wiring.shareButton.Deinitialize();
    _wiring.shareButton.Initialize({.messageTerm = "Share/DailyChallenge/Message",
                                    .subjectTerm = "Share/AskFriend/Subject",
                                    .placement = SharingPlacement::DailyChallenge,
                                    .shareOnly = true,
                                    .attacheScreenshot = false,
                                    .DcDay = won->day,
                                    .DcMonth = won->month,
                                    .messageArguments = {std::to_string(won->attempts), won->guessPattern}});
  }
  // The Plus word waits for the XP, and then for the show's first choice.
  _wiring.playPlusButtonForFree.SetInteractable(false);
  _wiring.playPlusButtonWithCoin.SetInteractable(false);
  _wiring.playPlusButtonWithAds.SetInteractable(false);
  _wiring.adButtonGetDoublePrize.Initialize({this, &DailyChallengeWinView::ClaimDoublePrize});
  _wiring.homeButton.Initialize({this, &DailyChallengeWinView::OnExitButtonClicked});
  _wiring.calendarButton.Initialize({this, &DailyChallengeWinView::OnBackButtonClicked});
  _wiring.textBaseCalendarButton.Initialize({this, &DailyChallengeWinView::OnBackButtonClicked});
  _wiring.playPlusButtonForFree.onClick.Add({this, &DailyChallengeWinView::OnClaimButtonClicked});
  // The ad button shares its handler with the free one: neither takes coins, so both go straight
  // to the choice.
  _wiring.playPlusButtonWithAds.Initialize({this, &DailyChallengeWinView::OnClaimButtonClicked});
  _wiring.playPlusButtonWithCoin.onClick.Add({this, &DailyChallengeWinView::OnPlusWithCoinClick});
  CallLater(kParticlesDelay, {this, &DailyChallengeWinView::PlayWinParticles});
  // AnimateExtraPrize sets off the XP claim after a further kXpDelay, and that claim is what opens
  // the Plus buttons.
  CallLater(kParticlesDelay, {this, &DailyChallengeWinView::AnimateExtraPrize});
}

// There are three cases. A free Plus word shows the free button and the double prize; a paid one
// shows the coin and ad buttons without the double prize; with no Plus word the double prize
// stands beside the calendar button. The calendar's text button takes that button's place whenever
// a Plus word is offered.
void DailyChallengeWinView::HandleButtonsState(bool hasPlusMode, bool isPlusModeFree) {
  _wiring.playPlusButtonForFree.GetNode().SetActive(hasPlusMode && isPlusModeFree);
  _wiring.playPlusButtonWithCoin.GetNode().SetActive(hasPlusMode && !isPlusModeFree);
  _wiring.playPlusButtonWithAds.GetButton().GetNode().SetActive(hasPlusMode && !isPlusModeFree);
  _wiring.adButtonGetDoublePrize.GetButton().GetNode().SetActive(!hasPlusMode || isPlusModeFree);
  _wiring.calendarButton.GetButton().GetNode().SetActive(!hasPlusMode);
  _wiring.textBaseCalendarButton.GetButton().GetNode().SetActive(hasPlusMode);
}

// Shows how far the month's Plus wins have come towards the next Plus badge. Without a month key
// the badge is hidden and the bar and target text are left alone.
void DailyChallengeWinView::UpdateMonthlyPlusProgress(const std::string& monthKey) {
  _wiring.badge.GetNode().SetActive(!monthKey.empty());
  if (monthKey.empty()) return;
  // The win that the mode has just recorded is counted first.
  DailyChallengeService::ProcessDeferredUpdates();
  const DailyChallengeMonthlyCollectibleStatus status = DailyChallengeService::GetMonthlyCollectibleStatus(monthKey);
  const int target = GetPlusBadgeWinRequirement(status);
  _wiring.targetTextParam.SetParameter("count", target);
  // The range is at least 1 wide, so a month without Plus challenges, with a target of 0, shows an
  // empty bar from 0 to 1.
  _wiring.progress.SetRange(0, static_cast<float>(std::max(target, 1)));
  // Wins beyond the target stop at it: 12 wins for a target of 10 show 10. The upper bound is kept
  // from going below 0, as std::clamp needs its bounds in order.
  _wiring.progress.SetValueSilently(static_cast<float>(std::clamp(status.plusWins, 0, std::max(target, 0))));
  const Tier tier = GetNextPlusBadgeTier(status);
  const DailyChallengeCollectibleRewardDefinition* reward = DailyChallengeService::GetCollectibleReward(monthKey, tier);
  // A missing reward or an empty icon name hides the badge, though the bar above has already been
  // set.
  _wiring.badge.GetNode().SetActive(reward && !reward->badgeIcon.empty());
  if (!reward) return;
  _wiring.badge.SetBadge(reward->badgeIcon);
  _wiring.badge.UpdateMaterial(true, tier);
}

void DailyChallengeWinView::AnimateExtraPrize() {
  Game::Board::FlyPickupsToPrizes(GetNode(), _wiring.coinPrizeIcon, _wiring.xpPrizeIcon,
                                  {this, &DailyChallengeWinView::UpdatePrizeText});
  CallLater(kXpDelay, {this, &DailyChallengeWinView::ClaimXpReward});
}

// Called for a pickup that reaches its prize. It only moves the shown numbers; the resources
// themselves are granted by AnimateXp and AnimatePrize. The pickup is destroyed here and must not
// be used afterwards.
void DailyChallengeWinView::UpdatePrizeText(Game::ExtraResourceObject* pickup) {
  if (!pickup) return;
  if (pickup->model == ResourceType::XP) Game::Board::CountUp(_wiring.xpPrizeText, _xpToAward);
  if (pickup->model == ResourceType::Coin) Game::Board::CountUp(_wiring.prizeText, _coinsToAward);
  pickup->GetNode().Destroy();
}

// Once a show. The Plus buttons open only while no choice has been made, or a second choice would pay again.
void DailyChallengeWinView::ClaimXpReward() {
  // Two paths lead here, the timer and TakeChoice. The exchange reads the flag and sets it in one
  // step, so whichever comes second returns at once.
  if (std::exchange(_xpGranted, true)) return;
  AnimateXp();
  // When TakeChoice calls this the choice is already marked, so the XP is granted but the Plus
  // buttons stay closed.
  if (_choiceMade) return;
  StopRoutine(_plusAfterLevelUp);
  _plusAfterLevelUp = StartRoutine(OpenPlusOnceLevelUpIsGone());
}

// The XP may pass a level, whose panel comes in front of the view: lit under it as it came in, the Plus buttons drew
// a tap that landed on the panel's share and claim.
Routine DailyChallengeWinView::OpenPlusOnceLevelUpIsGone() {
  // The level panel may not be up in the frame that raised the XP event, so the test starts one
  // frame later.
  co_await NextFrame();
  co_await WaitUntil([this] { return !Game::LevelUpStandsInFrontOf(PanelId()); });
  // The player may have left by another button during the wait; the Plus buttons must then stay as
  // DisableAllButtons left them.
  if (_choiceMade) co_return;
  _wiring.playPlusButtonForFree.SetInteractable(true);
  _wiring.playPlusButtonWithCoin.SetInteractable(true);
  _wiring.playPlusButtonWithAds.SetInteractable(true);
}

void DailyChallengeWinView::AnimateXp() {
  Claim(ResourceType::XP, _xpToAward, "winReward", "DailyChallengeWinView");
  // Settles the same amount that was just claimed, so the pending prize and the grant stay in
  // step.
  Game::PendingWinPrize::Settle(ResourceType::XP, _xpToAward);
}

void DailyChallengeWinView::AnimatePrize(bool isMultiply) {
  Claim(ResourceType::Coin, _coinsToAward, "winReward", isMultiply ? "multiplyDCReward" : "DCWinView");
}

// The gate for each way out. The first call gets true, and a later one in the same show gets false
// and must do nothing more. The flag is set before anything is paid, so a second tap cannot pay
// again.
bool DailyChallengeWinView::TakeChoice(bool isMultiplied) {
  if (std::exchange(_choiceMade, true)) return false;
  DisableAllButtons();
  // A way out that comes before the XP's time grants it first, so that leaving early loses nothing.
  ClaimXpReward();
  // Kept from before the multiplication, because the pending prize is settled by the plain amount.
  // With 50 coins and a multiplier of 2, 100 are claimed and 50 settled.
  const int owed = _coinsToAward;
  if (isMultiplied) {
    // Stored back in the field, since AnimatePrize claims whatever it holds. The multiplication
    // saturates, so a very large prize stops at the limit instead of overflowing.
    _coinsToAward = SaturatingMultiply(_coinsToAward, Pelm::Config::EconomyPrefs::CurrentInstance().RewardMultiplier);
    _wiring.prizeText.SetNumber(_coinsToAward);
  }
  AnimatePrize(isMultiplied);
  Game::PendingWinPrize::Settle(ResourceType::Coin, owed);
  return true;
}

// Closes both hidden and visible buttons, so it does not depend on which case HandleButtonsState
// chose.
void DailyChallengeWinView::DisableAllButtons() {
  for (Button* button :
       {&_wiring.adButtonGetDoublePrize.GetButton(), &_wiring.calendarButton.GetButton(),
        &_wiring.playPlusButtonForFree, &_wiring.playPlusButtonWithCoin, &_wiring.playPlusButtonWithAds.GetButton(),
        &_wiring.textBaseCalendarButton.GetButton(), &_wiring.homeButton.GetButton()}) {
    button->SetInteractable(false);
  }
}

// Serves the free and ad buttons. The coins are paid at once, and only the move to the Plus word
// waits for kLeaveDelay.
void DailyChallengeWinView::OnClaimButtonClicked() {
  if (TakeChoice(false)) CallLater(kLeaveDelay, {this, &DailyChallengeWinView::PlayPlus});
}

void DailyChallengeWinView::OnPlusWithCoinClick() {
  // Checked before the event, so that no coins are asked for once another choice has been made.
  if (_choiceMade) return;
  Game::consumeResourceGameEvent->Raise({.type = ResourceType::Coin,
                                         .callback = {this, &DailyChallengeWinView::PlayPlusCallback},
                                         .amount = _cost,
                                         .reason = "PlayPlus",
                                         .source = "DailyWinView"});
}

void DailyChallengeWinView::PlayPlusCallback(bool paid) {
  // The choice is taken only after payment. A refusal leaves the flag unset and the buttons open,
  // so the player can still pick another way.
  if (paid && TakeChoice(false)) CallLater(kLeaveDelay, {this, &DailyChallengeWinView::PlayPlus});
}

void DailyChallengeWinView::OnExitButtonClicked() {
  if (TakeChoice(false)) CallLater(kLeaveDelay, {this, &DailyChallengeWinView::RaiseExitCallback});
}

void DailyChallengeWinView::OnBackButtonClicked() {
  if (TakeChoice(false)) CallLater(kLeaveDelay, {this, &DailyChallengeWinView::RaiseBackCallback});
}

void DailyChallengeWinView::ClaimDoublePrize() {
  // The only path that multiplies the coins; the others pass false and pay the plain prize.
  if (TakeChoice(true)) CallLater(kLeaveDelay, {this, &DailyChallengeWinView::HandleDoublePrizeFinished});
}

void DailyChallengeWinView::PlayPlus() {
  SendAction("playPlus");
  // The callback runs before the hide, as OnPanelHide empties it.
  _onPlayPlus();
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::DAILYCHALLENGEWINVIEW});
}

void DailyChallengeWinView::RaiseExitCallback() {
  SendAction("backHome");
  _onExit();
}

void DailyChallengeWinView::RaiseBackCallback() {
  SendAction("backCalendar");
  _onBack();
}

// After a Plus word there is nothing further to play, so the doubled prize leads to the calendar.
// Otherwise it goes on to the Plus word without a charge, which fits HandleButtonsState: beside an
// offered Plus word, this button appears only when that word is free.
void DailyChallengeWinView::HandleDoublePrizeFinished() {
  if (_isPlusChallenge) return RaiseBackCallback();
  PlayPlus();
}

// Reports which way out was taken, with the panel's id and the time in UTC. The callers send it
// before they run their callback.
void DailyChallengeWinView::SendAction(const std::string& action) const {
  sendAnalyticsDesignGameEvent->Raise(
      {.costumFIelds = {{"PanelID", std::string(Ui::LurbinPanelIds::DAILYCHALLENGEWINVIEW)},
                        {"Timestamp", DateTime::UtcNow().ToString("o")}},
       .steps = {AnalyticsDesignEventPrefix::UserInteraction, action, "DailyChallengeWinView"}});
}

// Undoes the button setup of OnPanelShow. Listeners are removed by the same object and method they
// were added with; one left behind would make a single tap run its handler twice after the next
// show.
void DailyChallengeWinView::OnPanelHide() {
  _rankup.OnPanelHidden();
  _onPlayPlus = {};
  _wiring.adButtonGetDoublePrize.DeInitialize();
  _wiring.playPlusButtonWithAds.DeInitialize();
  _wiring.homeButton.DeInitialize();
  _wiring.calendarButton.DeInitialize();
  _wiring.textBaseCalendarButton.DeInitialize();
  _wiring.playPlusButtonForFree.onClick.Remove({this, &DailyChallengeWinView::OnClaimButtonClicked});
  _wiring.playPlusButtonWithCoin.onClick.Remove({this, &DailyChallengeWinView::OnPlusWithCoinClick});
}

}  // namespace Brackenhold::Meta::Daily
