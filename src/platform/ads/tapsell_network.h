// The second ad network: the game requests each ad itself by zone id and gets back the network's id of the loaded
// ad, which it then shows, or destroys once done. Answers arrive on the main thread, and some may never come.
#pragma once

#include <functional>
#include <string>

namespace Brackenhold::inline Engine {
class Label;
class Picture;
class Button;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Platform {

enum class TapsellCloseState { Completed, Skipped, Unknown };

/// The network's answer to one request: the id of the loaded ad, or the failure's message.
struct TapsellRequestCallbacks {
  std::function<void(const std::string& responseId)> onLoaded;
  std::function<void(const std::string& message)> onFailed;
};

/// The callbacks of one full-screen show. `onRewarded`, when given, hears that the player earned the reward.
struct TapsellShowCallbacks {
  std::function<void()> onOpened;
  std::function<void()> onClicked;
  std::function<void(TapsellCloseState state)> onClosed;
  std::function<void(const std::string& message)> onFailed;
  std::function<void()> onRewarded;
};

/// The callbacks of one banner show, at the bottom of the screen.
struct TapsellBannerCallbacks {
  std::function<void()> onShown;
  std::function<void()> onClicked;
  std::function<void(const std::string& message)> onFailed;
};

/// The game's objects that the network draws a native ad into; absent slots stay empty.
struct TapsellNativeView {
  Label* title = nullptr;
  Label* description = nullptr;
  Picture* icon = nullptr;
  Picture* banner = nullptr;
  Button* callToAction = nullptr;
};

/// The callbacks of one native show.
struct TapsellNativeCallbacks {
  std::function<void()> onShown;
  std::function<void()> onClicked;
  std::function<void(const std::string& message)> onFailed;
};

class ITapsellNetwork {
 public:
  virtual ~ITapsellNetwork() = default;

  virtual void RequestRewardedAd(const std::string& zoneId, TapsellRequestCallbacks callbacks) = 0;
  virtual void RequestInterstitialAd(const std::string& zoneId, TapsellRequestCallbacks callbacks) = 0;
  /// A banner of 320 x 50.
  virtual void RequestBannerAd(const std::string& zoneId, TapsellRequestCallbacks callbacks) = 0;

  virtual void ShowRewardedAd(const std::string& responseId, TapsellShowCallbacks callbacks) = 0;
  virtual void ShowInterstitialAd(const std::string& responseId, TapsellShowCallbacks callbacks) = 0;
  virtual void ShowBannerAd(const std::string& responseId, TapsellBannerCallbacks callbacks) = 0;
  virtual void DestroyBannerAd(const std::string& responseId) = 0;

  virtual void RequestNativeAd(const std::string& zoneId, TapsellRequestCallbacks callbacks) = 0;
  /// Draws the ad into `view`, whose objects must outlive the ad or destroy it first.
  virtual void ShowNativeAd(const std::string& adId, const TapsellNativeView& view,
                            TapsellNativeCallbacks callbacks) = 0;
  virtual void DestroyNativeAd(const std::string& adId) = 0;

  virtual void SetUserConsent(bool granted) = 0;
};

}  // namespace Brackenhold::Platform
