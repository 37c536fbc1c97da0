// Opens the native ad card once in a run, on the menu: as soon as a native ad is ready, the player sees ads and is
// past the first session, no lesson is being played there and no other screen stands in front of the home.
#pragma once

#include <string_view>

#include "ads/ad_event_records.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace Brackenhold::Ads {

class IAdService;

class NativeBannerAdTrigger final : public Component {
 public:
  static constexpr std::string_view Placement = NativeAdPlacements::Default;

  /// The remote configuration turns the card on, ads are not removed, and this is not the first session.
  static bool IsEnabledForPlayer();
  static bool IsTutorialInTheWay();
  /// A panel or popup shows over the menu, or is on its way.
  static bool IsAScreenInFront();

  NativeBannerAdTrigger();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  /// Only while a ready card waits for the screens in front of the home.
  void LateTick() override { TryRequest(); }

  void TryRequest();
  void OnNativeReady(IAdService* adapter);
  void OnAdapterStarted(IAdService* adapter);

  /// Once set, never cleared in the run, whichever menu asked.
  static inline PerRun<bool> _requestedThisSession;
  /// A load is out, and no readiness nor newly started network has been heard of since.
  bool _loadRequested = false;
};

}  // namespace Brackenhold::Ads
