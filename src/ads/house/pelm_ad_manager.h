// The component that hosts the house-ads client: the ad manager runs its timed routines on it, and it writes the ad
// file index when the app is paused or loses focus.
#pragma once

#include "engine/scene/component.h"

namespace Brackenhold::Ads::House {

class PelmAdManager final : public Component {
 public:
  /// The live manager, or none.
  static PelmAdManager* Instance();
  /// The live one, else one found in the scenes, else a new kept node's.
  static PelmAdManager& GetOrCreate();

 private:
  void OnCreated() override;
  void OnAppPaused(bool isPaused) override;
  void OnAppFocusChanged(bool hasFocus) override;
  void OnDestroyed() override;
};

}  // namespace Brackenhold::Ads::House
