// After a daily word is won: the guesses used, the coins and XP counted up and granted, the month's way to its next
// Plus badge, the day's Plus word (free, for coins or for an ad), the coins multiplied for an ad, sharing, and the
// ways back to the menu or the calendar. Every way out is a callback of the daily mode. It pays only through its
// buttons, so it has no close button and the back key does not close it.
#pragma once

#include "engine/localization/localized_label.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/particle_emitter.h"
#include "game/progress/progression_events.h"
#include "game/resources/pickups/extra_resource_object.h"
#include "meta/daily/results/daily_challenge_result_data.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "meta/daily/views/badge.h"
#include "social/leaderboards/rank/rankup_request.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/extended_slider.h"
#include "ui/widgets/iv_ads_button.h"
#include "ui/widgets/reward_ads_button.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Meta::Daily {

class DailyChallengeWinView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    LocalizedLabel& attemptText;
    Label& prizeText;
    Label& xpPrizeText;
    /// The Plus word's price.
    Label& coinText;
    /// Its parameter "value" is the multiplier.
    LocalizedLabel& prizeMultiplierLocalization;
    /// Its parameter "count" is the wins the next Plus badge needs.
    LocalizedLabel& targetTextParam;
    LocalizedLabel& playPlusButtonForFreeLocalizeParam;
    LocalizedLabel& playPlusButtonWithAdsLocalizeParam;
    LocalizedLabel& playPlusButtonWithCoinLocalizeParam;
    Button& playPlusButtonForFree;
    Button& playPlusButtonWithCoin;
    Ui::RewardAdsButton& playPlusButtonWithAds;
    Ui::RewardAdsButton& adButtonGetDoublePrize;
    Ui::IvAdsButton& homeButton;
    Ui::IvAdsButton& calendarButton;
    Ui::IvAdsButton& textBaseCalendarButton;
    Ui::ShareButton& shareButton;
    Node& coinPrizeIcon;
    Node& xpPrizeIcon;
    ParticleEmitter& winParticles;
    Badge& badge;
    Ui::ExtendedSlider& progress;
  };

  static constexpr double kParticlesDelay = 0.4;
  /// After the count-up, the XP is granted and the Plus word may be chosen.
  static constexpr double kXpDelay = 1.5;
  /// Between a choice and its way out, so that the coins are seen to arrive.
  static constexpr double kLeaveDelay = 1.5;

  explicit DailyChallengeWinView(const Wiring& wiring);

  /// The next Plus badge's tier and the wins it needs.
  static DailyChallengeCollectibleTier GetNextPlusBadgeTier(const DailyChallengeMonthlyCollectibleStatus& status);
  static int GetPlusBadgeWinRequirement(const DailyChallengeMonthlyCollectibleStatus& status);

 private:
  void OnCreated() override;
  void OnShow(const Ui::PanelData& data, Callback onComplete) override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  /// Every fifth challenge asks whether the player moved on the marathon board, unless the XP made a level-up.
  void OnProgressionXpApplied(const Game::ProgressionXpAppliedData& data);

  void HandleButtonsState(bool hasPlusMode, bool isPlusModeFree);
  void UpdateMonthlyPlusProgress(const std::string& monthKey);
  void PlayWinParticles() { _wiring.winParticles.Play(); }
  void AnimateExtraPrize();
  void UpdatePrizeText(Game::ExtraResourceObject* pickup);
  void ClaimXpReward();
  Routine OpenPlusOnceLevelUpIsGone();

  void OnClaimButtonClicked();
  void OnPlusWithCoinClick();
  void PlayPlusCallback(bool paid);
  void OnExitButtonClicked();
  void OnBackButtonClicked();
  void ClaimDoublePrize();
  /// Whether this is the show's first choice; it disables the buttons and grants the coins.
  bool TakeChoice(bool isMultiplied);
  void DisableAllButtons();
  void AnimatePrize(bool isMultiply);
  void AnimateXp();

  void PlayPlus();
  void RaiseExitCallback();
  void RaiseBackCallback();
  void HandleDoublePrizeFinished();
  void SendAction(const std::string& action) const;

  Wiring _wiring;
  int _coinsToAward = 0;
  int _xpToAward = 0;
  int _cost = 0;
  /// No Plus word is offered.
  bool _isPlusChallenge = true;
  bool _xpGranted = false;
  bool _choiceMade = false;
  RoutineHandle _plusAfterLevelUp;
  int _dailyChallengeLevel = 0;
  Social::Leaderboards::RankupRequest _rankup{Social::Leaderboards::LeaderboardType::Global};
  Callback _onPlayPlus;
  Callback _onExit;
  Callback _onBack;
};

Ui::VexaPanel& BuildDailyChallengeWinView(Node& parent);

}  // namespace Brackenhold::Meta::Daily
