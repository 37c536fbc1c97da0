#include "game/board/views/win_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "backend/data/config/economy_config.h"
#include "engine/core/saturating.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "foundation/events/game_event_listener.h"
#include "game/board/views/win_pickups.h"
#include "game/progress/level_up_panel.h"
#include "game/resources/pending_win_prize.h"
#include "game/resources/resource_definitions.h"
#include "meta/shop/rewards/reward_events.h"

namespace Brackenhold::Game::Board {
namespace {

/// Between a choice and the mode's action, so that the coins are seen to arrive.
constexpr double kLeaveSeconds = 1.5;

/// Nothing, for a view that was shown without its data.
void Claim(ResourceType type, int amount, std::string source) {
  if (amount <= 0) return;
  Meta::Shop::claimRewardGameEvent->Raise({.Resource = &DefinitionOf(type),
                                           .isUnlimitedPeriod = false,
                                           .amount = amount,
                                           .analyticsReason = "winReward",
                                           .analyticSource = std::move(source)});
}

}  // namespace

void CountUp(Label& counter, int limit) {
  counter.SetNumber(std::min(SaturatingAdd(Text::ParseInt(counter.Text()).value_or(0), 1), limit));
}

WinView::WinView(std::string_view panelId, Sources sources, const Wiring& wiring,
                 Social::Leaderboards::LeaderboardType rankupBoard)
    : VexaPanel(panelId, wiring.frame), _wiring(wiring), _sources(std::move(sources)), _rankup(rankupBoard) {}

void WinView::OnCreated() {
  VexaPanel::OnCreated();
  Listen(this, *progressionXpAppliedGameEvent, &WinView::OnProgressionXpApplied);
}

// Each showing asks for itself, whatever its data.
void WinView::OnShow(const Ui::PanelData& data, Callback onComplete) {
  _rankup.OnPanelShown();
  VexaPanel::OnShow(data, std::move(onComplete));
}

// Granting the XP reports it; the board is asked only after that, so the new score is on it.
void WinView::OnProgressionXpApplied(const ProgressionXpAppliedData& data) {
  if (_rankup.IsPanelVisible() && ShouldRequestRankupPopup(data)) _rankup.RequestRankupLeaderboard(this);
}

void WinView::ShowResult(const WinViewData* data) {
  StopRoutine(_buttonsAfterLevelUp);
  _rewardClaimed = false;
  _left = false;
  _tutorialInteractionBlocked = false;
  if (data) {
    _wiring.prizeMultiplierLocalization.SetParameter("value",
                                                     Pelm::Config::EconomyPrefs::CurrentInstance().RewardMultiplier);
    // "3 of 6" in Persian, where a slash between two numbers reads as a decimal point.
    _wiring.attemtText.SetParameters({{"used", data->attempts}, {"allowed", data->maxAttempts}});
    _onNext = data->onNext;
    _onExit = data->onBackToMenu;
    _wiring.prizeText.SetNumber(data->baseCoinsEarned);
    _wiring.xpPrizeText.SetNumber(data->baseXpEarned);
    _coinsToAward = data->coinsEarned;
    _xpToAward = data->xpEarned;
  }
  _wiring.doublePrizeButton.Initialize({this, &WinView::ClaimDoublePrize});
  _wiring.nextButton.Initialize({this, &WinView::OnClaimButtonClicked});
  _wiring.homeButton.Initialize({this, &WinView::OnExitButtonClicked});
  // After `Initialize`, which lets the ad button be tapped again. Leaving before the XP is granted would take the
  // board, and the XP with it.
  RefreshButtons();
}

void WinView::AnimateExtraPrize() {
  FlyPickupsToPrizes(GetNode(), _wiring.coinPrizeIcon, _wiring.xpPrizeIcon, {this, &WinView::UpdatePrizeText});
}

void WinView::UpdatePrizeText(ExtraResourceObject* pickup) {
  if (!pickup) return;
  // The rows of bought guesses send pickups too, but earn nothing: the count stops at what the view pays.
  if (pickup->model == ResourceType::XP) CountUp(_wiring.xpPrizeText, _xpToAward);
  if (pickup->model == ResourceType::Coin) CountUp(_wiring.prizeText, _coinsToAward);
  pickup->GetNode().Destroy();
}

void WinView::ClaimXpReward() {
  if (std::exchange(_rewardClaimed, true)) return;
  AnimateXp();
  StopRoutine(_buttonsAfterLevelUp);
  _buttonsAfterLevelUp = StartRoutine(RefreshButtonsOnceLevelUpIsGone());
  OnXpClaimed();
}

// The XP may pass a level, whose panel comes in front of the view: its ways on light up only once it has gone, or a
// tap meant for them would land on the panel's share and claim as it comes in.
Routine WinView::RefreshButtonsOnceLevelUpIsGone() {
  co_await NextFrame();
  co_await WaitUntil([this] { return !LevelUpStandsInFrontOf(PanelId()); });
  RefreshButtons();
}

void WinView::AnimateXp() {
  Claim(ResourceType::XP, _xpToAward, _sources.prize);
  PendingWinPrize::Settle(ResourceType::XP, _xpToAward);
}

void WinView::Leave(Way way, bool multiplied) {
  if (_tutorialInteractionBlocked || std::exchange(_left, true)) return;
  DisableAllButtons();
  const int owed = _coinsToAward;
  if (multiplied) {
    _coinsToAward = SaturatingMultiply(_coinsToAward, Pelm::Config::EconomyPrefs::CurrentInstance().RewardMultiplier);
    _wiring.prizeText.SetNumber(_coinsToAward);
  }
  AnimatePrize(multiplied);
  PendingWinPrize::Settle(ResourceType::Coin, owed);
  CallLater(kLeaveSeconds, way == Way::Next ? Callback{this, &WinView::RaiseNextCallback}
                                            : Callback{this, &WinView::RaiseExitCallback});
}

void WinView::AnimatePrize(bool isMultiply) {
  Claim(ResourceType::Coin, _coinsToAward, isMultiply ? _sources.multipliedPrize : _sources.prize);
}

void WinView::SetTutorialInteractionBlocked(bool isBlocked) {
  _tutorialInteractionBlocked = isBlocked;
  RefreshButtons();
}

void WinView::RefreshButtons() {
  const bool interactable =
      _rewardClaimed && !_left && !_tutorialInteractionBlocked && !LevelUpStandsInFrontOf(PanelId());
  _wiring.nextButton.SetInteractable(interactable);
  _wiring.homeButton.SetInteractable(interactable);
  _wiring.doublePrizeButton.SetInteractable(interactable);
}

void WinView::RaiseNextCallback() {
  SendDesignEvent("next");
  OnWinActionCompleted();
  _onNext();
}

void WinView::RaiseExitCallback() {
  SendDesignEvent("backHome");
  OnWinActionCompleted();
  _onExit();
}

void WinView::OnPanelHide() {
  _rankup.OnPanelHidden();
  _onNext = {};
  _wiring.doublePrizeButton.DeInitialize();
  _wiring.nextButton.DeInitialize();
  _wiring.homeButton.DeInitialize();
  _wiring.shareButton.Deinitialize();
}

}  // namespace Brackenhold::Game::Board
