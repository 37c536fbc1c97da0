/*
 * Each ad moves through this code by its id: a filled request makes the id and puts it in _loaded,
 * and showing or destroying the ad takes it out, so one fill is good for one show. Answers to
 * requests and failed shows go through Later and arrive after the call has returned, whereas a
 * full-screen show reports its opening within the call. Requests and shows ask the settings' entry
 * first, and a true result from Receive ends the call with no callback.
 */
#include "platform/desktop/ads/tapsell_stand_in.h"

#include <map>
#include <set>
#include <string>

#include "engine/core/time.h"
#include "engine/core/workers.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/ads/banner_area.h"
#include "platform/desktop/ads/ad_screens.h"
#include "platform/desktop/vendor_entry.h"
#include "ui/kit/art.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr Vendor kTapsell{"tapsell"};

// Must be owned by a shared_ptr: posted request answers and native clicks hold only a weak pointer
// to it, and without an owner that pointer never locks, so requests would go unanswered.
class TapsellStandIn final : public ITapsellNetwork, public std::enable_shared_from_this<TapsellStandIn> {
 public:
  void RequestRewardedAd(const std::string& zoneId, TapsellRequestCallbacks callbacks) override {
    Request("rewarded", zoneId, std::move(callbacks));
  }
  void RequestInterstitialAd(const std::string& zoneId, TapsellRequestCallbacks callbacks) override {
    Request("interstitial", zoneId, std::move(callbacks));
  }
  void RequestBannerAd(const std::string& zoneId, TapsellRequestCallbacks callbacks) override {
    Request("banner", zoneId, std::move(callbacks));
  }

  void ShowRewardedAd(const std::string& responseId, TapsellShowCallbacks callbacks) override {
    ShowFullScreen(responseId, true, std::move(callbacks));
  }
  void ShowInterstitialAd(const std::string& responseId, TapsellShowCallbacks callbacks) override {
    ShowFullScreen(responseId, false, std::move(callbacks));
  }

  void ShowBannerAd(const std::string& responseId, TapsellBannerCallbacks callbacks) override {
    if (kTapsell.Receive("showBanner", {{"id", responseId}})) return;
    // The erase both tests and takes the id: it returns 1 the first time and 0 for an unknown or
    // already shown id, so a second show fails before another banner is built.
    if (!_loaded.erase(responseId)) return Later([callbacks] { callbacks.onFailed("The banner is not loaded"); });
    Node& banner = BuildBanner(callbacks.onClicked);
    banner.SetActive(true);
    _banners[responseId] = &banner;
    BannerArea::SetShown(true);
    // The network answers from its own thread, so the impression comes a frame later.
    Later([callbacks] { callbacks.onShown(); });
  }

  void DestroyBannerAd(const std::string& responseId) override {
    // Recorded straight in the journal, not through Receive, whose true result ends other calls
    // early; the removal below therefore runs whatever the settings say.
    Journal::Record(kTapsell.name, "destroyBanner", {{"id", responseId}});
    _loaded.erase(responseId);
    const auto banner = _banners.find(responseId);
    if (banner == _banners.end()) return;
    // The handle gives null when the node has already gone. The entry is dropped even then, or the
    // map would never empty and the banner area would stay marked as shown.
    if (Node* node = banner->second.Get()) node->Destroy();
    _banners.erase(banner);
    if (_banners.empty()) BannerArea::SetShown(false);
  }

  void RequestNativeAd(const std::string& zoneId, TapsellRequestCallbacks callbacks) override {
    Request("native", zoneId, std::move(callbacks));
  }

  void ShowNativeAd(const std::string& adId, const TapsellNativeView& view, TapsellNativeCallbacks callbacks) override {
    if (kTapsell.Receive("showNative", {{"id", adId}})) return;
    if (!_loaded.erase(adId)) return Later([callbacks] { callbacks.onFailed("The native ad is not loaded"); });
    // The id is used up by now, so showing it again after this failure answers that it is not
    // loaded; a new request is needed.
    if (kTapsell.Flag("nativeFails", false))
      return Later([callbacks] { callbacks.onFailed("The view cannot be drawn"); });
    _shownNatives.insert(adId);
    // The advertiser's own words, as the network hands them over.
    if (view.title) view.title->SetText("باغ واژه‌ها");
    if (view.description) view.description->SetText("هر روز یک معمای تازه؛ رایگان نصب کنید و با دوستانتان بازی کنید.");
    if (view.icon) view.icon->SetSprite(Ui::Kit::Art::kGift);
    if (view.banner) view.banner->SetSprite(Ui::Kit::Art::kChestOpen);
    if (view.callToAction) {
      if (auto* text = view.callToAction->GetNode().GetInChildren<Label>(Search::IncludeInactive)) text->SetText("نصب");
      view.callToAction->onClick.Add(
          Delegate<>(view.callToAction, [self = weak_from_this(), adId, onClicked = callbacks.onClicked] {
            // DestroyNativeAd leaves this listener on the button. What silences it is the id's
            // absence from _shownNatives, or the network itself being gone.
            auto network = self.lock();
            if (network && network->_shownNatives.contains(adId)) onClicked();
          }));
    }
    Later([callbacks] { callbacks.onShown(); });
  }

  void DestroyNativeAd(const std::string& adId) override {
    Journal::Record(kTapsell.name, "destroyNative", {{"id", adId}});
    _loaded.erase(adId);
    _shownNatives.erase(adId);
  }

  void SetUserConsent(bool granted) override { kTapsell.Receive("userConsent", {{"granted", granted}}); }

 private:
  void Request(std::string_view format, const std::string& zoneId, TapsellRequestCallbacks callbacks) {
    if (kTapsell.Receive("request", {{"format", format}, {"zone", zoneId}})) return;
    Later([self = weak_from_this(), format = std::string(format), callbacks = std::move(callbacks)] {
      auto network = self.lock();
      if (!network) return;
      if (!kTapsell.Flag("fill", true)) return callbacks.onFailed("No ad is available for this zone");
      // One counter serves all formats and moves only on a fill: a rewarded ad and then a banner
      // get "desktop-rewarded-1" and "desktop-banner-2", so no two ids are alike.
      const std::string id = fmt::format("desktop-{}-{}", format, ++network->_lastId);
      network->_loaded.insert(id);
      callbacks.onLoaded(id);
    });
  }

  void ShowFullScreen(const std::string& responseId, bool rewarded, TapsellShowCallbacks callbacks) {
    if (kTapsell.Receive("show", {{"id", responseId}})) return;
    if (!_loaded.erase(responseId)) return Later([callbacks] { callbacks.onFailed("The ad is not loaded"); });
    const double seconds = kTapsell.Number("seconds", 5);
    const double openedAt = Time::RealtimeSinceStartup();
    // The countdown ends the ad's required part; closing before that skips it.
    auto onClosed = [onClosed = callbacks.onClosed, openedAt, seconds] {
      // With the default of 5 seconds, closing after 4.9 gives Skipped and after exactly 5 gives
      // Completed.
      const bool watched = Time::RealtimeSinceStartup() - openedAt >= seconds;
      onClosed(watched ? TapsellCloseState::Completed : TapsellCloseState::Skipped);
    };
    // An empty onRewarded is allowed and skipped here, but onClosed is called unchecked and has to
    // be set.
    auto onRewarded = [onRewarded = callbacks.onRewarded] {
      if (onRewarded) onRewarded();
    };
    ShowFullScreenAd(rewarded, seconds, std::move(onRewarded), std::move(onClosed), callbacks.onClicked);
    callbacks.onOpened();
  }

  static void Later(std::function<void()> answer) { PostToMainThread(std::move(answer)); }

  int _lastId = 0;
  std::set<std::string> _loaded;
  std::map<std::string, Handle<Node>> _banners;
  std::set<std::string> _shownNatives;
};

}  // namespace

std::shared_ptr<ITapsellNetwork> MakeTapsellStandIn() { return std::make_shared<TapsellStandIn>(); }

}  // namespace Brackenhold::Platform::Desktop
