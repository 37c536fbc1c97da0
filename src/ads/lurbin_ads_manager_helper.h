// The bridge between the ad buttons' channels (ui/widgets/ad_channels.h) and the ad system: screens ask through it
// whether an ad can be shown, ask to show one, and hang their callbacks on the reward, close and error events. The
// modes' plain request for an interstitial between guesses comes through it too.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "ui/widgets/ad_channels.h"

namespace Brackenhold::Ads {

class LurbinAdsManagerHelper final : public Component {
 public:
  struct Wiring {
    /// Raised by the modes between guesses.
    GameEvent& showIVGameEvent;
  };

  explicit LurbinAdsManagerHelper(Wiring wiring) : _wiring(wiring) {}

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  static void AnswerIvReady(const Delegate<bool>& callback);
  static void AnswerRvReady(const Delegate<bool>& callback);
  static void AnswerIvInWinViewAllowed(const Delegate<bool>& callback);
  static void ShowInterstitial();
  static void ShowRewarded();
  static void SubscribeToReward(const Callback& callback);
  static void UnsubscribeToReward(const Callback& callback);
  static void SubscribeToRewardClosed(const Callback& callback);
  static void UnsubscribeToRewardClosed(const Callback& callback);
  static void SubscribeToRewardAdError(const Delegate<std::string>& callback);
  static void UnsubscribeToRewardAdError(const Delegate<std::string>& callback);
  static void SubscribeToIvClosed(const Callback& callback);
  static void UnsubscribeToIvClosed(const Callback& callback);
  static void SubscribeToIvAdError(const Delegate<std::string>& callback);
  static void UnsubscribeToIvAdError(const Delegate<std::string>& callback);

  /// Each channel with its handler, attached exactly while the bridge is active.
  template <class Visit>
  void ForEachChannel(Visit visit);

  Wiring _wiring;
};

}  // namespace Brackenhold::Ads
