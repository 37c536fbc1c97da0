/*
 * Loads one native ad and draws it in views that belong to the screen. The client's start leads to
 * LoadNativeAd, which shows an ad that is ready or asks for one, and the load event then leads to
 * ShowNativeAd. That call gives the client the nodes of the views and gets back the content, which
 * Render copies into them. The same set of references is passed again when the ad is hidden.
 */
#include "samples/house_ads/native_ad_example.h"

#include <fmt/format.h>

#include "ads/house/advertisement.h"
#include "engine/scene/node.h"
#include "foundation/logging/my_debug.h"
#include "samples/house_ads/hub_subscriptions.h"

namespace Brackenhold::Pelm::Advertisement::Demo {
namespace {

using Ads::House::AdEventData;
using Ads::House::AdFormat;
using Ads::House::Events;
using Facade = Ads::House::Advertisement;

// Used for subscribing and unsubscribing alike, so what OnCreated adds is what OnDestroyed
// removes.
constexpr HubSubscription<NativeAdExample> kSubscriptions[] = {
    {&Events::OnNativeAdLoaded, &NativeAdExample::OnNativeAdLoaded},
    {&Events::OnNativeAdError, &NativeAdExample::OnNativeAdError},
    {&Events::OnNativeAdShown, &NativeAdExample::OnNativeAdShown},
    {&Events::OnNativeAdClicked, &NativeAdExample::OnNativeAdClicked},
    {&Events::OnNativeAdClosed, &NativeAdExample::OnNativeAdClosed},
};

// A view left out of the wiring becomes an empty handle, so the references can be built from a
// partial layout.
Handle<Node> NodeOf(const Component* view) { return view ? Handle<Node>(&view->GetNode()) : Handle<Node>(); }

}  // namespace

// Subscribes before starting the client, because OnInitialized is what triggers the first load.
void NativeAdExample::OnCreated() {
  if (_wiring.adRoot) _wiring.adRoot->SetActive(false);
  if (_wiring.loadButton) _wiring.loadButton->onClick.Add({this, &NativeAdExample::LoadNativeAd});
  if (_wiring.hideButton) _wiring.hideButton->onClick.Add({this, &NativeAdExample::HideNativeAd});
  Subscribe(true);
  Facade::InitializeAsync({AdFormat::native});
}

void NativeAdExample::Subscribe(bool subscribe) { SubscribeToHub(*this, kSubscriptions, subscribe); }

void NativeAdExample::OnDestroyed() {
  // The buttons are separate components and may be destroyed before this one, so each is asked
  // whether it is alive before its event is touched.
  if (_wiring.loadButton && _wiring.loadButton->IsAlive()) {
    _wiring.loadButton->onClick.Remove({this, &NativeAdExample::LoadNativeAd});
  }
  if (_wiring.hideButton && _wiring.hideButton->IsAlive()) {
    _wiring.hideButton->onClick.Remove({this, &NativeAdExample::HideNativeAd});
  }
  // Ends the subscriptions before hiding, so an event raised by the hiding no longer reaches this
  // component.
  Subscribe(false);
  Facade::HideNativeAd(_references ? &*_references : nullptr);
}

void NativeAdExample::OnInitialized() {
  Log("Initialized. Loading native ad...");
  LoadNativeAd();
}

void NativeAdExample::OnInitializeFailed(const std::string& error) { Log("Initialization failed: " + error); }

// Serves both the load button and the end of the start. When nothing is ready it only sends the
// request, and OnNativeAdLoaded goes on from there.
void NativeAdExample::LoadNativeAd() {
  if (Facade::IsFormatReady(AdFormat::native)) return ShowNativeAd();
  Facade::LoadAd(AdFormat::native);
}

void NativeAdExample::OnNativeAdLoaded(const AdEventData& /*data*/) {
  Log("Native ad loaded.");
  ShowNativeAd();
}

void NativeAdExample::ShowNativeAd() {
  // Built on the first show and kept, so later shows and hides pass the address of the same
  // object.
  if (!_references) {
    _references = Ads::House::NativeAdReferences{.TitleObject = NodeOf(_wiring.titleText),
                                                 .DescriptionObject = NodeOf(_wiring.descriptionText),
                                                 .CallToActionObject = NodeOf(_wiring.callToActionText),
                                                 .IconObject = NodeOf(_wiring.iconImage),
                                                 .MainImageObject = NodeOf(_wiring.mainImage)};
  }
  const std::optional<Ads::House::NativeAdContent> content = Facade::ShowNativeAd(&*_references);
  // Without content the method stops here, leaving the views and the visibility of the card as
  // they were.
  if (!content) return Log("No native ad ready to show.");
  Render(*content);
  // Switched on after Render, so the card does not appear with the texts of the ad before.
  if (_wiring.adRoot) _wiring.adRoot->SetActive(true);
}

void NativeAdExample::Render(const Ads::House::NativeAdContent& content) {
  if (_wiring.titleText) _wiring.titleText->SetText(content.Title.value_or(""));
  if (_wiring.callToActionText) _wiring.callToActionText->SetText(content.CallToAction.value_or(""));
  if (_wiring.iconImage) _wiring.iconImage->SetSprite(content.Icon);
  if (_wiring.descriptionText) {
    const std::string description = content.Description.value_or("");
    // The node is set both ways each time: an ad without a description hides it, and the next one
    // that has a description brings it back. The main image below follows the same rule.
    _wiring.descriptionText->GetNode().SetActive(!description.empty());
    if (!description.empty()) _wiring.descriptionText->SetText(description);
  }
  if (_wiring.mainImage) {
    _wiring.mainImage->GetNode().SetActive(content.HasMainImage());
    if (content.HasMainImage()) _wiring.mainImage->SetSprite(content.MainImage);
  }
}

// Hides the card itself as well as telling the client. Before the first show there are no
// references yet, so a null pointer is passed.
void NativeAdExample::HideNativeAd() {
  if (_wiring.adRoot) _wiring.adRoot->SetActive(false);
  Facade::HideNativeAd(_references ? &*_references : nullptr);
}

void NativeAdExample::OnNativeAdError(const AdEventData& data) {
  Log(fmt::format("Native ad error: {}", EnumName(data.error)));
}

void NativeAdExample::OnNativeAdShown(const AdEventData& /*data*/) { Log("Native ad shown."); }

void NativeAdExample::OnNativeAdClicked(const AdEventData& /*data*/) { Log("Native ad clicked."); }

void NativeAdExample::OnNativeAdClosed(const AdEventData& /*data*/) { Log("Native ad closed."); }

// Adds to the text already in the label, so earlier messages stay above the new one.
void NativeAdExample::Log(const std::string& message) {
  MyDebug::Info("[NativeAdDemo] {}", message);
  if (_wiring.statusText) _wiring.statusText->SetText(_wiring.statusText->Text() + "\n" + message);
}

}  // namespace Brackenhold::Pelm::Advertisement::Demo
