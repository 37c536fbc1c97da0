// The sample of house native ads: starts the client for the native format, draws the ad in the screen's own views,
// whose taps open its link, and hides it again.
#pragma once

#include <optional>
#include <string>

#include "ads/house/ad_events.h"
#include "ads/house/native_ad_references.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Pelm::Advertisement::Demo {

class NativeAdExample final : public Component {
 public:
  /// Every view may be absent.
  struct Wiring {
    Node* adRoot = nullptr;
    Picture* iconImage = nullptr;
    Picture* mainImage = nullptr;
    Label* titleText = nullptr;
    Label* descriptionText = nullptr;
    Label* callToActionText = nullptr;
    Button* loadButton = nullptr;
    Button* hideButton = nullptr;
    Label* statusText = nullptr;
  };

  explicit NativeAdExample(const Wiring& wiring) : _wiring(wiring) {}

  void LoadNativeAd();
  void HideNativeAd();
  void ShowNativeAd();
  void Render(const Ads::House::NativeAdContent& content);
  void Log(const std::string& message);

  void OnInitialized();
  void OnInitializeFailed(const std::string& error);
  void OnNativeAdLoaded(const Ads::House::AdEventData& data);
  void OnNativeAdError(const Ads::House::AdEventData& data);
  void OnNativeAdShown(const Ads::House::AdEventData& data);
  void OnNativeAdClicked(const Ads::House::AdEventData& data);
  void OnNativeAdClosed(const Ads::House::AdEventData& data);

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  void Subscribe(bool subscribe);

  Wiring _wiring;
  /// Built at the first show and kept for every show and hide after it.
  std::optional<Ads::House::NativeAdReferences> _references;
};

}  // namespace Brackenhold::Pelm::Advertisement::Demo
