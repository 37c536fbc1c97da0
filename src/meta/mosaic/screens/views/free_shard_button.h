// After a rewarded ad, a small batch of shards of the colours that the picture on screen still needs, a limited number
// of times a local day. It shows how many shards one ad gives, how many claims are left today, and once they are used
// up the time until local midnight.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "meta/mosaic/board/session/i_mosaic_restoration_session.h"
#include "meta/mosaic/model/free_shard_reward_state.h"
#include "meta/mosaic/model/mosaic_shard_reward_definition.h"
#include "ui/widgets/reward_ads_button.h"

namespace Brackenhold::Meta::Mosaic {

class FreeShardButton final : public Component {
 public:
  static constexpr const char* AnalyticsReason = "reward";
  static constexpr const char* AnalyticsSource = "free_shard_rewarded_ad";

  struct Wiring {
    Ui::RewardAdsButton& adsButton;
    Label& rewardAmountText;
    Label& limitIndicatorText;
    Label& timerText;
    Node& amountContainer;
    const MosaicShardRewardDefinition* randomShardReward = nullptr;
    GameEventGeneric<Meta::Shop::RewardDefinition>* claimRewardGameEvent = nullptr;
    FreeShardRewardVariable* rewardState = nullptr;
    /// Heard: the claim state changed, here or on another button.
    FreeShardRewardStateGameEvent* rewardStateChanged = nullptr;
  };

  explicit FreeShardButton(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(IMosaicRestorationSession* session);
  void DeInitialize();
  /// The rewarded ad's callback.
  void GrantReward();
  /// Starts the period again once it has ended.
  FreeShardRewardState GetCurrentState(DateTime localNow);
  void Refresh(DateTime localNow);

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  void Attach();
  void Detach();
  void RefreshEligibleResourceTypes();
  void RefreshNow() { Refresh(DateTime::Now()); }
  /// The picture may no longer need some colour.
  void OnSessionProgress() {
    RefreshEligibleResourceTypes();
    RefreshNow();
  }
  void ShowNotReady() const;
  void Show(DateTime localNow, const FreeShardRewardState& state);
  /// Shows the state again, and answers the end of its day, which its timer counts down to.
  std::optional<std::int64_t> ShowTimeLeft();

  Wiring _wiring;
  IMosaicRestorationSession* _session = nullptr;
  bool _attached = false;
  ResourceTypeSet _eligibleResourceTypes;
  bool _hasEligibleDrop = false;
  Countdown _countdown;
};

/// A rewarded-ad button with the shards one ad gives, the claims left today and the time until they come back.
FreeShardButton& BuildFreeShardButton(Node& parent);

}  // namespace Brackenhold::Meta::Mosaic
