// The panel on which the player collects rewards that arrive outside a level. It grants nothing itself: it hands
// the rewards back to whoever showed them, on the claim or, for rewards that may wait, when it is closed.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/particle_emitter.h"
#include "meta/shop/rewards/reward_claim_view_data.h"
#include "meta/shop/widgets/reward_burst.h"
#include "meta/shop/widgets/shop_resource_reward.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Meta::Shop {

class ClaimRewardView final : public Ui::VexaPanel {
 public:
  static constexpr float kRadius = RewardBurst::kRadius;

  struct Wiring {
    Ui::PanelFrame frame;
    /// Builds one reward's widget into the container.
    std::function<ShopResourceReward&(Node& parent)> shopResourceReward;
    ParticleEmitter* particleSystem = nullptr;
    Node& rewardContainer;
    /// The title's label; null without one.
    LocalizedLabel* titleContainer = nullptr;
    Label& messageText;
    Button& claimButton;
  };

  explicit ClaimRewardView(Wiring wiring);

  void OnClaimedOnClick();
  void DismissUnclaimedReward();
  void ClearRewardVisuals();
  void AnimateReward(const std::vector<RewardDefinition>& rewards);
  void PlayParticles();

  const std::vector<ShopResourceReward*>& SpawnedRewards() const { return _spawnedRewards; }

 private:
  void OnDestroyed() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  /// Forgets the rewards and both callbacks, so that each runs at most once a show.
  void Forget();

  Wiring _wiring;
  Delegate<std::vector<RewardDefinition>> _onClaimed;
  Callback _onDismissed;
  /// None once they have gone back to their caller.
  std::optional<std::vector<RewardDefinition>> _rewards;
  std::vector<ShopResourceReward*> _spawnedRewards;
};

ClaimRewardView& BuildClaimRewardView(Node& parent);

}  // namespace Brackenhold::Meta::Shop
