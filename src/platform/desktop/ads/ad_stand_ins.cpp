/*
 * Plays the ad network and the consent platform on the desktop and provides them as services. Each
 * request is first passed to its vendor's `Receive`; where that returns true, the methods that
 * test it stop without giving an answer. Otherwise answers are mostly posted to the main thread,
 * so callers hear them after their call has returned. Building the network yields a shared manager
 * that loads, shows and reloads the ads and reports through events, while the consent platform
 * works from the answer that `ConsentChoice` keeps.
 */
#include "platform/desktop/ads/ad_stand_ins.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/json_tree.h"
#include "engine/core/service.h"
#include "engine/core/workers.h"
#include "engine/storage/settings.h"
#include "platform/ads/banner_area.h"
#include "platform/ads/consent_platform.h"
#include "platform/ads/mediation_network.h"
#include "platform/ads/tapsell_network.h"
#include "platform/desktop/ads/ad_screens.h"
#include "platform/desktop/ads/house_ad_player.h"
#include "platform/desktop/ads/tapsell_stand_in.h"
#include "platform/desktop/consent_choice.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/vendor_entry.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr Vendor kMediation{"mediation"};
constexpr Vendor kConsent{"consent"};

// The network. Ads load a frame after they are enabled or shown, unless `fill` is false.

class NetworkBanner final : public INetworkBanner {
 public:
  bool IsReady() const override { return _ready; }
  void SetVisible(bool visible) override {
    kMediation.Receive("banner", {{"visible", visible}});
    // Nothing appears before the banner has loaded, and loading doesn't show it by itself: after
    // an early request, `SetVisible(true)` must come again once it is ready.
    Screen().SetActive(visible && _ready);
    BannerArea::SetShown(visible && _ready);
    // An impression goes out at each call that shows a ready banner, even if it was already
    // visible.
    if (visible && _ready)
      impression.Raise({.format = NetworkFormat::Banner, .network = "DesktopNetwork", .revenue = 0.0004});
  }

  void Load() {
    if (!kMediation.Flag("fill", true)) return failedToLoad.Raise(3);
    _ready = true;
    loaded.Raise();
  }

 private:
  Node& Screen() {
    // Built at first use, and again if the node has been destroyed since.
    if (!_screen.Get()) _screen = &BuildBanner([this] { clicked.Raise(); });
    return *_screen.Get();
  }

  bool _ready = false;
  Handle<Node> _screen;
};

// Must be owned by a `shared_ptr`: its delayed work goes through `weak_from_this`, which gives
// nothing without such an owner, and no ad would load.
class NetworkManager final : public INetworkManager, public std::enable_shared_from_this<NetworkManager> {
 public:
  bool IsReady(NetworkFormat format) const override { return _enabled.at(format) && _loaded.at(format); }

  void Show(NetworkFormat format) override {
    const bool rewarded = format == NetworkFormat::Rewarded;
    if (kMediation.Receive("show", {{"format", EnumName(format)}})) return;
    if (!IsReady(format)) return failedToShow.Raise(format, "Ad is not ready");
    // The ad is used up before it appears, so a second `Show` fails with "Ad is not ready" until
    // `OnClosed` has had another loaded.
    _loaded[format] = false;
    // The screen can outlive the manager, so its callbacks hold a weak pointer and do nothing once
    // the manager is gone.
    const std::weak_ptr<NetworkManager> self = weak_from_this();
    ShowFullScreenAd(
        rewarded, kMediation.Number("seconds", 5),
        [self] {
          if (auto manager = self.lock()) manager->rewardEarned.Raise();
        },
        [self, format] {
          if (auto manager = self.lock()) manager->OnClosed(format);
        },
        [self, format] {
          if (auto manager = self.lock()) manager->clicked.Raise(format);
        });
    shown.Raise(format);
    impression.Raise({.format = format,
                      .network = "DesktopNetwork",
                      .sourceUnitId = rewarded ? "desktop-rewarded" : "desktop-interstitial",
                      .revenue = rewarded ? 0.012 : 0.008,
                      .precision = NetworkPrecision::Floor});
  }

  void SetEnabled(NetworkFormat format, bool enabled) override {
    kMediation.Receive("enable", {{"format", EnumName(format)}, {"enabled", enabled}});
    _enabled[format] = enabled;
    if (!enabled) return;
    // The banner loads through its own object, which keeps its own ready flag, and not through
    // `_loaded`.
    if (format == NetworkFormat::Banner) return LoadLater([](NetworkManager& manager) { manager._banner->Load(); });
    LoadSoon(format);
  }

  std::shared_ptr<INetworkBanner> CreateBanner() override { return _banner; }

  void LoadSoon(NetworkFormat format) {
    LoadLater([format](NetworkManager& manager) { manager.Load(format); });
  }

 private:
  void Load(NetworkFormat format) {
    // Checked when the load runs and not when it was asked for: the format may have been switched
    // off meanwhile, and of two queued loads the second finds the ad there and raises nothing.
    if (!_enabled[format] || _loaded[format]) return;
    if (!kMediation.Flag("fill", true)) return failedToLoad.Raise(format, 3);
    _loaded[format] = true;
    loaded.Raise(format);
  }

  void OnClosed(NetworkFormat format) {
    // Listeners hear of the close before the next load is queued, so while they run `IsReady` is
    // still false for this format.
    closed.Raise(format);
    LoadSoon(format);
  }

  /// The next frame, as a network that answers from its own thread.
  void LoadLater(std::function<void(NetworkManager&)> load) {
    PostToMainThread([self = weak_from_this(), load = std::move(load)] {
      if (auto manager = self.lock()) load(*manager);
    });
  }

  std::map<NetworkFormat, bool> _enabled{
      {NetworkFormat::Banner, false}, {NetworkFormat::Interstitial, true}, {NetworkFormat::Rewarded, true}};
  std::map<NetworkFormat, bool> _loaded{
      {NetworkFormat::Banner, false}, {NetworkFormat::Interstitial, false}, {NetworkFormat::Rewarded, false}};
  std::shared_ptr<NetworkBanner> _banner = std::make_shared<NetworkBanner>();
};

class MediationNetworkStandIn final : public IMediationNetwork {
 public:
  void SetTestDevices(const std::vector<std::string>& ids) override {
    kMediation.Receive("testDevices", {{"count", static_cast<int>(ids.size())}});
  }
  void SetUserConsent(bool accepted) override { kMediation.Receive("userConsent", {{"accepted", accepted}}); }
  void SetMuted(bool muted) override { kMediation.Receive("muted", {{"muted", muted}}); }

  void Build(const NetworkBuildOptions& options, BuildCompletion completion) override {
    // The network reads its application id from its own settings.
    const std::string applicationId = Settings::Section("ads")["mediationApplicationId"].ToString();
    if (kMediation.Receive("build", {{"applicationId", applicationId}, {"consentFlow", options.consentFlowEnabled}})) {
      return;
    }
    PostToMainThread([completion = std::move(completion)] {
      if (kMediation.Flag("buildError", false)) return completion(nullptr, "The network could not start");
      auto manager = std::make_shared<NetworkManager>();
      // The caller gets the manager before the first loads are queued, so it can subscribe in time
      // for `loaded`. It must also keep the pointer: if nobody does, the queued loads find no
      // manager and are dropped.
      completion(manager, std::nullopt);
      manager->LoadSoon(NetworkFormat::Interstitial);
      manager->LoadSoon(NetworkFormat::Rewarded);
    });
  }
};

// The consent platform. `formRequired` asks the player with the privacy form, once: the answer is kept until the
// player changes it in the privacy options, or a tester's reset forgets it.

class ConsentPlatformStandIn final : public IConsentPlatform {
 public:
  void SetDebug(const ConsentDebugSettings& settings) override {
    kConsent.Receive("debug", {{"resetConsent", settings.resetConsent}});
    if (settings.resetConsent) ConsentChoice::Forget();
  }

  void RequestConsentInfoUpdate(Completion completion) override {
    if (kConsent.Receive("update")) return;
    PostToMainThread([completion = std::move(completion)] { completion(std::nullopt); });
  }

  bool IsConsentFormRequired() const override {
    // The exception comes out of `CanRequestAds` too, since that asks this question.
    if (kConsent.Lists("failing", "formRequired")) throw std::runtime_error("consent refused formRequired");
    return ConsentChoice::FormApplies() && !ConsentChoice::Accepted();
  }

  bool CanRequestAds() const override { return !IsConsentFormRequired(); }

  bool IsPrivacyOptionsRequired() const override {
    if (kConsent.Lists("failing", "privacyOptions")) throw std::runtime_error("consent refused privacyOptions");
    return ConsentChoice::FormApplies();
  }

  void ShowConsentForm(Completion onClosed) override {
    if (kConsent.Receive("form")) return;
    // The qualifier is needed: inside this method the bare name would find the member and not the
    // function that draws the form.
    Desktop::ShowConsentForm([onClosed = std::move(onClosed)](bool accepted) {
      // Kept before `onClosed` runs, so a caller that asks again from its callback gets an answer
      // based on the new choice.
      ConsentChoice::Keep(accepted);
      Journal::Record(kConsent.name, "choice", Json::Object({{"accepted", accepted}}));
      onClosed(std::nullopt);
    });
  }

  void SetTargetChildren(bool childDirected) override {
    kConsent.Receive("targetChildren", {{"childDirected", childDirected}});
  }
};

}  // namespace

// Each `Provide` registers one object under its interface, which is how the game's code reaches
// it.
void InstallAdStandIns() {
  Provide<IMediationNetwork>(std::make_shared<MediationNetworkStandIn>());
  Provide<IConsentPlatform>(std::make_shared<ConsentPlatformStandIn>());
  Provide<ITapsellNetwork>(MakeTapsellStandIn());
  Provide<IPelmAdsBridge>(MakeHouseAdPlayer());
}

}  // namespace Brackenhold::Platform::Desktop
