/*
 * Starts the house-ads client and keeps the three show buttons in step with its events. Initialize
 * picks up from whatever is already running: the client, the services beneath it, or neither. From
 * there events carry the control: a load switches a format's button on, showing switches it off,
 * and closing asks for the next ad. Handlers are shared between formats and tell them apart by the
 * format in the event data. Tick runs beside this and writes the remaining cooldown into the
 * rewarded button's caption.
 */
#include "samples/house_ads/advertisement_example.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/house/advertisement.h"
#include "backend/core/pelm_services.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/net/url.h"
#include "foundation/logging/my_debug.h"
#include "samples/house_ads/hub_subscriptions.h"
#include "samples/sample_kit.h"

namespace Brackenhold::Pelm::Advertisement::Demo {
namespace {

namespace PelmServices = Core::PelmServices;
using Ads::House::Events;
using Facade = Ads::House::Advertisement;

// One table serves both adding and removing, so the two stay matched. A new event needs only a row
// here and a handler.
constexpr HubSubscription<AdvertisementExample> kSubscriptions[] = {
    {&Events::OnBannerAdLoaded, &AdvertisementExample::OnAdLoaded},
    {&Events::OnInterstitialAdLoaded, &AdvertisementExample::OnAdLoaded},
    {&Events::OnRewardedAdLoaded, &AdvertisementExample::OnAdLoaded},
    {&Events::OnBannerAdError, &AdvertisementExample::OnAdError},
    {&Events::OnInterstitialAdError, &AdvertisementExample::OnAdError},
    {&Events::OnRewardedAdError, &AdvertisementExample::OnAdError},
    {&Events::OnBannerAdShown, &AdvertisementExample::OnAdShown},
    {&Events::OnInterstitialAdShown, &AdvertisementExample::OnAdShown},
    {&Events::OnRewardedAdShown, &AdvertisementExample::OnAdShown},
    {&Events::OnBannerAdClicked, &AdvertisementExample::OnAdClicked},
    {&Events::OnInterstitialAdClicked, &AdvertisementExample::OnAdClicked},
    {&Events::OnRewardedAdClicked, &AdvertisementExample::OnAdClicked},
    {&Events::OnBannerAdClosed, &AdvertisementExample::OnAdClosed},
    {&Events::OnInterstitialAdClosed, &AdvertisementExample::OnAdClosed},
    {&Events::OnRewardedAdClosed, &AdvertisementExample::OnAdClosed},
    {&Events::OnRewardedAdRewarded, &AdvertisementExample::OnRewarded},
};

// The formats this sample starts, loads and has buttons for; a format added here also needs its
// case in ButtonFor.
constexpr AdFormat kFormats[] = {AdFormat::banner, AdFormat::interstitial, AdFormat::rewarded};

}  // namespace

void AdvertisementExample::OnCreated() {
  _wiring.initializeButton.SetInteractable(true);
  SetShowButtons(false);
  _rewardedLabel = Samples::CaptionOf(_wiring.showRewardedButton);
  // The plain caption is kept before Tick first writes to the label, since each countdown text is
  // built from it.
  if (_rewardedLabel) _rewardedLabelText = _rewardedLabel->Text();
  _wiring.initializeButton.onClick.Add({this, &AdvertisementExample::OnInitializeClicked});
  _wiring.showBannerButton.onClick.Add({this, [this] { Show(AdFormat::banner); }});
  _wiring.showInterstitialButton.onClick.Add({this, [this] { Show(AdFormat::interstitial); }});
  _wiring.showRewardedButton.onClick.Add({this, [this] { Show(AdFormat::rewarded); }});
  // Comes before Initialize, which may go straight to loading ads whose events have to be heard.
  Subscribe(true);
  Initialize();
}

void AdvertisementExample::Subscribe(bool subscribe) { SubscribeToHub(*this, kSubscriptions, subscribe); }

void AdvertisementExample::OnDeactivated() { Facade::HideAd(AdFormat::banner); }

void AdvertisementExample::OnDestroyed() {
  PelmServices::OnServicesReady->Remove({this, &AdvertisementExample::OnPelmServicesReady});
  Subscribe(false);
}

// Tries the furthest stage first. With the client ready it calls OnInitialized itself, with only
// the services ready it starts the client, and otherwise it waits for OnPelmServicesReady.
void AdvertisementExample::Initialize() {
  if (Facade::Ready()) return OnInitialized();
  if (PelmServices::Ready()) return InitializeAdvertisement();
  Status("Initializing Pelm...");
  // One subscription however often this runs.
  PelmServices::OnServicesReady->Remove({this, &AdvertisementExample::OnPelmServicesReady});
  PelmServices::OnServicesReady->Add({this, &AdvertisementExample::OnPelmServicesReady});
  PelmServices::InitializeAsync();
}

// Drops its own subscription first, so one wait leads to one start of the client.
void AdvertisementExample::OnPelmServicesReady() {
  PelmServices::OnServicesReady->Remove({this, &AdvertisementExample::OnPelmServicesReady});
  InitializeAdvertisement();
}

void AdvertisementExample::InitializeAdvertisement() {
  Status("Initializing Advertisement...");
  Facade::InitializeAsync({std::begin(kFormats), std::end(kFormats)});
}

// The button stays off while the start runs; OnInitializeFailed is what switches it back on.
void AdvertisementExample::OnInitializeClicked() {
  _wiring.initializeButton.SetInteractable(false);
  Initialize();
}

void AdvertisementExample::SetShowButtons(bool interactable) {
  for (const AdFormat format : kFormats) ButtonFor(format).SetInteractable(interactable);
}

// The default case answers for rewarded, and would do so for any format without a case of its own.
Button& AdvertisementExample::ButtonFor(AdFormat format) const {
  switch (format) {
    case AdFormat::interstitial: return _wiring.showInterstitialButton;
    case AdFormat::banner: return _wiring.showBannerButton;
    default: return _wiring.showRewardedButton;
  }
}

// Reached from the client's event or directly from Initialize. Ads that are ready already can be
// shown at once; the other buttons wait for OnAdLoaded.
void AdvertisementExample::OnInitialized() {
  Status("Advertisement ready. Loading ads...");
  _wiring.initializeButton.SetInteractable(false);
  for (const AdFormat format : kFormats) ButtonFor(format).SetInteractable(Facade::IsFormatReady(format));
  for (const AdFormat format : kFormats) Facade::LoadAd(format);
}

void AdvertisementExample::OnInitializeFailed(const std::string& error) {
  Status("Initialization failed: " + error);
  _wiring.initializeButton.SetInteractable(true);
}

// Switches the button off before showing, so the same ad is not asked for twice; the next
// OnAdLoaded for this format switches it on.
void AdvertisementExample::Show(AdFormat format) {
  ButtonFor(format).SetInteractable(false);
  Status(fmt::format("Showing {}...", EnumName(format)));
  Facade::ShowAd(format);
}

std::string AdvertisementExample::Describe(const AdEventData& data) {
  if (!data.ad) return "an ad";
  const Ads::House::Ad& ad = *data.ad;
  // Each part of an ad may be absent, so a missing header and a header without text both become an
  // empty string and fall through to the link.
  const std::string header = ad.main_header ? ad.main_header->text_content.value_or("") : "";
  if (!Text::IsBlank(header)) return "\"" + Text::Trim(header) + "\"";
  const std::string link = ad.action_button ? ad.action_button->url.value_or("") : "";
  // A link that does not parse, or has no host, falls through to the id.
  if (const std::optional<Url> url = Url::Parse(link); url && !url->host.empty()) return url->host;
  return ad.id.value_or("an ad");
}

void AdvertisementExample::OnAdLoaded(const AdEventData& data) {
  const std::string description = Describe(data);
  const auto former = _loadedAds.find(data.format);
  std::string line = fmt::format("{} loaded: {}", EnumName(data.format), description);
  // Loading A, then A again, then B adds "(rotated from A)" to the third line only. The first has
  // no former ad and the second has the same description.
  if (former != _loadedAds.end() && former->second != description) {
    line += fmt::format(" (rotated from {})", former->second);
  }
  // Stored after the line is built: former points to this same map entry, so an earlier write
  // would replace the old description.
  _loadedAds[data.format] = description;
  Status(line);
  ButtonFor(data.format).SetInteractable(true);
}

void AdvertisementExample::OnAdError(const AdEventData& data) {
  Status(fmt::format("{} error: {}", EnumName(data.format), EnumName(data.error)));
  ButtonFor(data.format).SetInteractable(false);
}

void AdvertisementExample::OnAdShown(const AdEventData& data) {
  Status(fmt::format("{} shown.", EnumName(data.format)));
}

void AdvertisementExample::OnAdClicked(const AdEventData& data) {
  Status(fmt::format("{} clicked.", EnumName(data.format)));
}

void AdvertisementExample::OnRewarded(const AdEventData& /*data*/) {
  Status("Rewarded ad watched to the end: grant the reward.");
}

void AdvertisementExample::OnAdClosed(const AdEventData& data) {
  // The button waits for the next ad's load.
  Status(fmt::format("{} closed. Loading the next one...", EnumName(data.format)));
  Facade::LoadAd(data.format);
}

// The log gets each line, while the label shows the last MaxStatusLines: a fifteenth line pushes
// out the first.
void AdvertisementExample::Status(const std::string& line) {
  MyDebug::Info("[AdDemo] {}", line);
  if (!_wiring.statusText) return;
  _statusLines.push_back(DateTime::Now().ToString("HH:mm:ss") + " " + line);
  while (_statusLines.size() > MaxStatusLines) _statusLines.pop_front();
  _wiring.statusText->SetText(Text::Join({_statusLines.begin(), _statusLines.end()}, "\n"));
}

void AdvertisementExample::Tick() {
  if (!_rewardedLabel || !_rewardedLabelText) return;
  // Rounds up, so 4.2 seconds show as "(5s)" and the suffix stays until nothing is left.
  const int seconds = static_cast<int>(std::ceil(Facade::GetRewardedAdCooldownRemainingSeconds()));
  // Rewrites the label only when the whole second changes. The field starts at -1, so a first
  // reading of 0 is written too.
  if (seconds == _shownCooldownSeconds) return;
  _shownCooldownSeconds = seconds;
  _rewardedLabel->SetText(seconds > 0 ? fmt::format("{} ({}s)", *_rewardedLabelText, seconds) : *_rewardedLabelText);
}

}  // namespace Brackenhold::Pelm::Advertisement::Demo
