// The hidden object through which the ad player's events come back as text, and whose ticks drive the house-ads
// client in every frame that runs: the client asks for the frames of its own steps. It lives across scene loads; when
// it is gone the next `GetOrCreate` makes another.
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
  /// After every component's tick of the frame: what they did may have given the client something to do.
  Event<> LateTicked;

  /// What the player calls by name.
  void OnNativeAdEvent(const std::string& json);

 private:
  void OnCreated() override;
  void Tick() override;
  void LateTick() override;
  void OnDestroyed() override;
};

}  // namespace Brackenhold::Ads::House
