// Lists rewards that are already resolved, in practice the shards that make up for earlier progress, with one claim
// button. It grants nothing: the claim hands the list back to whoever opened it, once, and closes.
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "meta/shop/rewards/reward_definition.h"
#include "meta/shop/widgets/shop_resource_reward.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Meta::Mosaic {

struct UnlockMosaicRewardData {
  std::vector<Meta::Shop::RewardDefinition> rewards;
  Delegate<std::vector<Meta::Shop::RewardDefinition>> onClaimed;
};

class UnlockMosaicRewardView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    /// Makes one row under the container.
    Meta::Shop::ShopResourceReward& (*rewardTemplate)(Node& container);
    Node& rewardContainer;
    Button& claimButton;
  };

  explicit UnlockMosaicRewardView(const Wiring& wiring)
      : VexaPanel(Ui::LurbinPanelIds::UNLOCKMOSAICREWARDVIEW, wiring.frame), _wiring(wiring) {}

  void OnClaimClicked();

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void RemoveRows();
  void Arm(bool armed);

  Wiring _wiring;
  Delegate<std::vector<Meta::Shop::RewardDefinition>> _onClaimed;
  std::vector<Meta::Shop::RewardDefinition> _rewards;
  bool _armed = false;
};

UnlockMosaicRewardView& BuildUnlockMosaicRewardView(Node& parent);

}  // namespace Brackenhold::Meta::Mosaic
