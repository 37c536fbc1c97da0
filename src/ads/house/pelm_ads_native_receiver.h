// The hidden object through which the ad player's events come back as text, and whose tick drives the house-ads
// client once a frame. It lives across scene loads; when it is gone the next `GetOrCreate` makes another.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Brackenhold::Ads::House {

class PelmAdsNativeReceiver final : public Component {
 public:
  static constexpr std::string_view ObjectName = "PelmAdsNativeReceiver";
  static constexpr std::string_view MethodName = "OnNativeAdEvent";

  static PelmAdsNativeReceiver& GetOrCreate();
  static PelmAdsNativeReceiver* Instance();

  Event<std::string> MessageReceived;
  Event<> Ticked;

  /// What the player calls by name.
  void OnNativeAdEvent(const std::string& json);

 private:
  void OnCreated() override;
  void Tick() override;
  void OnDestroyed() override;
};

}  // namespace Brackenhold::Ads::House
