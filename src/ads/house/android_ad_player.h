// The ad player of the phone's plug-in, reached through the platform's service. A call that fails is logged and, for
// a load or a show, reported as the failed event, which the client applies at its next tick.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/house/logic/ad_player.h"

namespace Brackenhold::Platform {
class IPelmAdsBridge;
}

namespace Brackenhold::Ads::House {

class AndroidAdPlayer final : public IAdPlayer {
 public:
  static constexpr std::string_view BridgeClass = "com.brackenhold.pelm.ads.PelmAdsBridge";

  AndroidAdPlayer(std::string receiverObject, std::string receiverMethod, AdEventReport report);

  void Load(std::string_view format, std::string_view creativeJson) override;
  void Show(std::string_view format, std::string_view optionsJson) override;
  void Hide(std::string_view format) override;
  void Destroy(std::string_view format) override;

 private:
  void Call(std::string_view method, std::string_view format, NativeAdEventType failure,
            std::optional<std::string_view> json);

  AdEventReport _report;
  Platform::IPelmAdsBridge* _bridge = nullptr;
};

/// Opening an ad's link: through the player, else the system's opener; never one that the link rule refuses.
namespace AdLinks {
void Open(std::optional<std::string_view> url);
}

}  // namespace Brackenhold::Ads::House
