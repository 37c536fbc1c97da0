// The panel of a streak milestone: its rewards burst out, and the claim grants them. It grants nothing itself: it
// calls back whoever showed it, on the claim or, since the milestone is stored as rewarded already, when it goes away
// unclaimed.
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/particle_emitter.h"
#include "meta/shop/rewards/reward_definition.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Meta::Daily {

class ClaimQuestStreakRewardView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    ParticleEmitter* particleSystem = nullptr;
    Node& rewardContainer;
    Button& claimButton;
  };

  explicit ClaimQuestStreakRewardView(const Wiring& wiring);

  void AnimateReward(const std::vector<Meta::Shop::RewardDefinition>& rewardDefinitions);
  void OnClaimedOnClick();
  void PlayParticles();

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnDestroyed() override;
  /// Calls back at most once a show.
  void Claim();

  Wiring _wiring;
  Callback _onClaimed;
};

ClaimQuestStreakRewardView& BuildClaimQuestStreakRewardView(Node& parent);

}  // namespace Brackenhold::Meta::Daily
