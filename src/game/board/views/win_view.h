// What the Journey and the Marathon win views share: the prize counters that the round's pickups fly into, the XP
// that is granted once the view has settled, and the three ways on, of which only the first that is pressed counts.
#pragma once

#include <string>
#include <string_view>

#include "engine/localization/localized_label.h"
#include "engine/scene/routine.h"
#include "engine/ui/label.h"
#include "engine/ui/particle_emitter.h"
#include "game/board/views/result_view_data.h"
#include "game/progress/progression_events.h"
#include "game/resources/pickups/extra_resource_object.h"
#include "social/leaderboards/rank/rankup_request.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/iv_ads_button.h"
#include "ui/widgets/reward_ads_button.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Game::Board {

class WinView : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    /// Spelled so, as the layouts know it.
    LocalizedLabel& attemtText;
    /// The counters hold plain numbers, which the arriving pickups count up.
    Label& prizeText;
    Label& xpPrizeText;
    /// Its parameter "value" is the multiplier.
    LocalizedLabel& prizeMultiplierLocalization;
    Ui::IvAdsButton& nextButton;
    Ui::IvAdsButton& homeButton;
    Ui::RewardAdsButton& doublePrizeButton;
    /// Where the pickups land.
    Node& coinPrizeIcon;
    Node& xpPrizeIcon;
    ParticleEmitter& winParticles;
    Ui::ShareButton& shareButton;
  };

 protected:
  struct Sources {
    /// Of the plain prizes, and of the multiplied coins.
    std::string prize;
    std::string multipliedPrize;
  };

  WinView(std::string_view panelId, Sources sources, const Wiring& wiring,
          Social::Leaderboards::LeaderboardType rankupBoard);

  void OnCreated() override;
  void OnShow(const Ui::PanelData& data, Callback onComplete) override;

  /// Fills the view from the data, when there is some, with the buttons off until the XP is granted.
  void ShowResult(const WinViewData* data);
  /// Flies this round's pickups into the counters, and takes them from the board.
  void AnimateExtraPrize();
  /// Grants the XP and lets the player go on. Once a showing.
  void ClaimXpReward();
  void PlayWinParticles() { _wiring.winParticles.Play(); }
  /// The result as the player may share it.
  void InitializeShareButton(ShareRequestData request) { _wiring.shareButton.Initialize(std::move(request)); }

  void OnPanelHide() override;

  /// Before the mode hears of it; the Journey tells who waits for a finished level.
  virtual void OnWinActionCompleted() {}
  /// The player may go on from now.
  virtual void OnXpClaimed() {}

  /// Whether the XP just granted should ask the board if the player moved; never after a level-up.
  virtual bool ShouldRequestRankupPopup(const ProgressionXpAppliedData& data) const = 0;

  /// While a tutorial explains the view, none of its ways on works.
  void SetTutorialInteractionBlocked(bool isBlocked);

 private:
  enum class Way { Next, Home };

  void OnClaimButtonClicked() { Leave(Way::Next, false); }
  void OnExitButtonClicked() { Leave(Way::Home, false); }
  void ClaimDoublePrize() { Leave(Way::Next, true); }
  /// Only the first way that is taken counts.
  void Leave(Way way, bool multiplied);
  void DisableAllButtons() { RefreshButtons(); }
  void AnimatePrize(bool isMultiply);
  void AnimateXp();
  /// The ways on work once the XP is granted, until one is taken, and never while a tutorial holds the view or a
  /// level-up stands in front of it.
  void RefreshButtons();
  Routine RefreshButtonsOnceLevelUpIsGone();
  void UpdatePrizeText(ExtraResourceObject* pickup);
  void RaiseNextCallback();
  void RaiseExitCallback();
  void OnProgressionXpApplied(const ProgressionXpAppliedData& data);

  Wiring _wiring;
  Sources _sources;
  Callback _onNext;
  Callback _onExit;
  int _coinsToAward = 0;
  int _xpToAward = 0;
  bool _rewardClaimed = false;
  /// A way on was chosen; nothing else may pay the coins again.
  bool _left = false;
  bool _tutorialInteractionBlocked = false;
  RoutineHandle _buttonsAfterLevelUp;
  Social::Leaderboards::RankupRequest _rankup;
};

/// Adds one to a counter, which reads back as the plain number it was given, and goes no higher than `limit`.
void CountUp(Label& counter, int limit);

}  // namespace Brackenhold::Game::Board
