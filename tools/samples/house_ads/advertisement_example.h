// The sample of house ads for the banner, interstitial and rewarded formats: starts the client, loads and shows each
// format from its own button, and keeps a rolling, time-stamped log of every event of the client.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "ads/house/ad_events.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::Advertisement::Demo {

using Ads::House::AdEventData;
using Ads::House::AdFormat;

class AdvertisementExample final : public Component {
 public:
  static constexpr std::size_t MaxStatusLines = 14;

  struct Wiring {
    Button& initializeButton;
    /// Optional.
    Label* statusText = nullptr;
    Button& showBannerButton;
    Button& showInterstitialButton;
    Button& showRewardedButton;
  };

  explicit AdvertisementExample(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize();
  void InitializeAdvertisement();
  void OnPelmServicesReady();
  void OnInitializeClicked();
  void SetShowButtons(bool interactable);
  void Show(AdFormat format);
  Button& ButtonFor(AdFormat format) const;
  /// The ad's header in quotes, else its link's host, else its id, else "an ad".
  static std::string Describe(const AdEventData& data);
  void Status(const std::string& line);

  void OnInitialized();
  void OnInitializeFailed(const std::string& error);
  void OnAdLoaded(const AdEventData& data);
  void OnAdError(const AdEventData& data);
  void OnAdShown(const AdEventData& data);
  void OnAdClicked(const AdEventData& data);
  void OnRewarded(const AdEventData& data);
  void OnAdClosed(const AdEventData& data);

 private:
  void OnCreated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void Tick() override;
  /// Every subscription to the hub, made at creation and ended at destruction.
  void Subscribe(bool subscribe);

  Wiring _wiring;
  std::deque<std::string> _statusLines;
  std::map<AdFormat, std::string> _loadedAds;
  Label* _rewardedLabel = nullptr;
  std::optional<std::string> _rewardedLabelText;
  int _shownCooldownSeconds = -1;
};

}  // namespace Brackenhold::Pelm::Advertisement::Demo
