// One badge of the month under the calendar: its picture, the wins it needs, the chest it grants and, once won, a
// pulse that asks for the claim; a check mark once claimed. A locked card shows what its chest holds.
#pragma once

#include <optional>
#include <vector>

#include "backend/data/config/economy_config.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/daily/badges/daily_challenge_collectible_database.h"
#include "meta/daily/views/badge.h"
#include "meta/shop/widgets/prize_info.h"
#include "ui/widgets/object_rotator.h"

namespace Brackenhold::Meta::Daily {

class RewardCard final : public Component {
 public:
  struct Wiring {
    Label& winsText;
    Node& chestImage;
    Node& checkmarkImage;
    Button& rewardButton;
    Node& claimableIndicator;
    Ui::ObjectRotator& objectRotator;
    Badge& badge;
    /// Where the chest's rewards are listed, for the bubble of a locked card.
    Node& rewardContainer;
  };

  static constexpr float heartbeatDuration = 1.2f;
  static constexpr float heartbeatScaleMultiplier = 1.15f;
  static constexpr int heartbeatFrequency = 2;

  explicit RewardCard(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(const DailyChallengeCollectibleRewardDefinition* reward,
                  std::optional<std::vector<Pelm::Config::DailyChallengeRewardModel>> resourceReward,
                  DailyChallengeCollectibleTier tier, int requiredWins, bool isAvailable, bool isClaimed,
                  Callback claimAction, bool isPlus);
  /// The check mark comes in as the badge flies out.
  void AnimateClaimState();
  void StartHeartbeatAnimation();
  void StopHeartbeatAnimation();
  void OnPointerClick();
  /// The chest's rewards in a bubble under the card.
  void ShowWinsMessage();

  Badge& GetBadge() const { return _wiring.badge; }
  bool IsReadyToClaim() const { return _isReadyToClaim; }

  /// A claim begins: the handler animates the card's badge.
  Event<RewardCard*> claimActionWithCard;

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void CreateRewardAmountRows();
  void BuildRewardBubble(Node& parent);

  Wiring _wiring;
  Callback _claimAction;
  bool _isReadyToClaim = false;
  bool _isPlusState = false;
  std::vector<Pelm::Config::DailyChallengeRewardModel> _resourceReward;
  std::vector<Shop::PrizeInfo*> _rewardRows;
  Tween _heartbeatSequence;
};

}  // namespace Brackenhold::Meta::Daily
