/*
 * Forwards ad commands to the platform's ads bridge and turns failed calls into events for the
 * player's owner. The constructor finds and initializes the bridge, and the four commands then
 * share one path, Call, that logs exceptions. A failed load or show is also reported through the
 * callback, while a failed hide or destroy is only logged. AdLinks::Open works apart from the
 * player: it looks up the bridge itself and falls back to the system's opener.
 */
#include "ads/house/android_ad_player.h"

#include <stdexcept>

#include "ads/house/logic/ad_link_policy.h"
#include "engine/core/service.h"
#include "foundation/logging/my_debug.h"
#include "platform/ads/pelm_ads_bridge.h"
#include "platform/url_opener.h"

namespace Brackenhold::Ads::House {

AndroidAdPlayer::AndroidAdPlayer(std::string receiverObject, std::string receiverMethod, AdEventReport report)
    : _report(std::move(report)) {
  try {
    Platform::IPelmAdsBridge* bridge = FindService<Platform::IPelmAdsBridge>();
    if (!bridge) throw std::runtime_error("player not available");
    bridge->Initialize(receiverObject, receiverMethod);
    // Kept only after Initialize has returned, so a bridge that failed to start is not used by
    // later calls.
    _bridge = bridge;
  } catch (const std::exception& exception) {
    MyDebug::LogWarning("[Advertisement] Android ad player unavailable: {}", std::string(exception.what()));
  }
}

void AndroidAdPlayer::Load(std::string_view format, std::string_view creativeJson) {
  Call("load", format, NativeAdEventType::LoadFailed, creativeJson);
}

void AndroidAdPlayer::Show(std::string_view format, std::string_view optionsJson) {
  Call("show", format, NativeAdEventType::ShowFailed, optionsJson);
}

void AndroidAdPlayer::Hide(std::string_view format) { Call("hide", format, NativeAdEventType::Unknown, std::nullopt); }

void AndroidAdPlayer::Destroy(std::string_view format) {
  Call("destroy", format, NativeAdEventType::Unknown, std::nullopt);
}

void AndroidAdPlayer::Call(std::string_view method, std::string_view format, NativeAdEventType failure,
                           std::optional<std::string_view> json) {
  try {
    // Thrown inside the try so that a missing bridge takes the same route as a failing call, and a
    // load still gets its LoadFailed event.
    if (!_bridge) throw std::runtime_error("player not available");
    const std::string name(format);
    const std::string text(json.value_or(""));
    if (method == "load") {
      _bridge->Load(name, text);
    } else if (method == "show") {
      _bridge->Show(name, text);
    } else if (method == "hide") {
      _bridge->Hide(name);
    } else {
      _bridge->Destroy(name);
    }
  } catch (const std::exception& exception) {
    MyDebug::LogWarning("[Advertisement] Android player {}({}) failed: {}", std::string(method), std::string(format),
                        std::string(exception.what()));
    // Unknown marks the commands that have no failure event, hide and destroy.
    if (failure == NativeAdEventType::Unknown || !_report) return;
    NativeAdEvent event;
    event.Format = std::string(format);
    event.Type = failure;
    event.Error = std::string(NativeAdErrors::Internal);
    event.Message = exception.what();
    _report(event);
  }
}

namespace AdLinks {

void Open(std::optional<std::string_view> url) {
  const std::optional<std::string> link = AdLinkPolicy::Sanitize(url);
  if (!link) return;
  try {
    Platform::IPelmAdsBridge* bridge = FindService<Platform::IPelmAdsBridge>();
    if (!bridge) throw std::runtime_error("player not available");
    // A refusal is final: the system's opener is tried only after an exception, not when the
    // bridge answers false.
    if (!bridge->OpenLink(*link)) MyDebug::Verbose("[Advertisement] The Android player refused the ad's link");
  } catch (const std::exception& exception) {
    MyDebug::LogWarning("[Advertisement] Android ad player unavailable, opening the link with the system: {}",
                        std::string(exception.what()));
    if (auto* opener = FindService<Platform::IUrlOpener>()) opener->Open(*link);
  }
}

}  // namespace AdLinks
}  // namespace Brackenhold::Ads::House
