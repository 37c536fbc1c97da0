// The panel that opens when XP passes a level: the bar fills again in ticks of rising pitch, the level number bumps
// at each level reached, then the levels' rewards and pictures are listed and paid when the player claims.
// It has no close button and ignores the back key: the claim or continue button closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/slider.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "meta/shop/rewards/reward_events.h"
#include "meta/shop/widgets/shop_resource_reward.h"
#include "social/friends/profile/progression/player_progression.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Social::Friends {

class LevelUpView final : public Ui::VexaPanel {
 public:
  struct ProgressFillPart {
    float targetNormalizedXp = 0;
    float duration = 0;
  };

  struct Wiring {
    Ui::PanelFrame frame;
    Slider& progressBar;
    Label& levelText;
    Label& totalXp;
    Node& rewardText;
    Node& avatarParent;
    Picture& avatar;
    Node& levelParent;
    Node& xpParent;
    /// "value" is the level reached.
    LocalizedLabel& message;
    Node& progressParent;
    Button& claimButton;
    Button& continueButton;
    Node& progressParticle;
    Node& rewardContainer;
    Meta::Shop::ShopResourceReward& (*shopResourceReward)(Node& container);
    /// Draws a pattern's reward card under the container; none while the mosaic offers no card.
    std::function<Node&(Node& container, const Meta::Mosaic::MosaicPatternCatalogEntry&)> mosaicPatternRewardTemplate;
    const Meta::Mosaic::MosaicPatternCatalogSO* mosaicPatternCatalog = nullptr;
    Meta::Mosaic::MosaicPatternCollectionVariable* mosaicPatternCollectionVariable = nullptr;
    Meta::Mosaic::GameEventMosaicPatternId* requestClaimMosaicPattern = nullptr;
    Meta::Shop::ClaimRewardGameEvent* onRewardClaimed = nullptr;
    SoundClip applauseAudio;
    SoundClip levelUpAudio;
    SoundClip xpGainAudio;
    Ui::ShareButton* shareButton = nullptr;
    float firstFillDuration = 1;
    int firstFillPartCount = 8;
    float partialFillDurationIncreasePerPart = 0.02f;
    float xpGainMinPitch = 1;
    float xpGainMaxPitch = 2;
    bool logXpFillTiming = false;
  };

  explicit LevelUpView(Wiring wiring);

  /// While a level-up panel is active.
  static bool IsVisible();

  void OnClaimButtonClicked();
  std::vector<std::vector<ProgressFillPart>> BuildProgressFillPlan() const;
  std::vector<ProgressFillPart> BuildProgressPartsForStep(const ProgressionStep& step, float xpPerPart,
                                                          float basePartDuration) const;
  static int CountProgressParts(const std::vector<std::vector<ProgressFillPart>>& plan);
  float GetXpGainPitch(int partIndex, int totalPartCount) const;

  /// What a claim would pay now, for tests and the gallery.
  const std::vector<Meta::Shop::RewardDefinition>& Rewards() const { return _rewards; }
  const std::vector<std::string>& MosaicPatternRewardIds() const { return _mosaicPatternRewardIds; }

 private:
  struct LevelRewards {
    int level = 0;
    std::vector<Meta::Shop::RewardDefinition> rewards;
  };

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void PlayXpGainAudio(float pitch) const;
  void InitLevelParent();
  void AnimateReward(const std::vector<Meta::Shop::RewardDefinition>& rewards);
  void CollectPendingMosaicPatternRewards();
  void AnimateMosaicPatternRewards();
  void ClearMosaicPatternRewardCards();
  void ClearRewardRows();
  void InitializeShareButton();
  void Init();
  void ShowTotal(float value, int total);
  /// Plays a tick of the fill, and logs its timing when asked to.
  void OnTick(float duration, std::size_t step, std::size_t part);
  Routine AnimateProgressBars();

  Wiring _wiring;
  std::vector<ProgressionStep> _steps;
  /// Emptied by the first claim, so that a second tap pays nothing.
  std::vector<LevelRewards> _rewardsByLevel;
  std::vector<Meta::Shop::RewardDefinition> _rewards;
  std::vector<std::string> _mosaicPatternRewardIds;
  std::vector<Node*> _mosaicPatternRewardCards;
  std::vector<Node*> _rewardRows;
  Tween _sequence;
  bool _claimed = false;
  int _tick = 0;
  int _tickCount = 0;
  double _fillStart = 0;
  double _lastTickTime = 0;
};

LevelUpView& BuildLevelUpView(Node& parent);

}  // namespace Brackenhold::Social::Friends
