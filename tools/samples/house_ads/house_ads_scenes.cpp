// The two house-ads samples: the full-screen formats with their log, and the native ad drawn in the screen's views.
#include <initializer_list>

#include "engine/localization/localization.h"
#include "samples/house_ads/advertisement_example.h"
#include "samples/house_ads/native_ad_example.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Samples {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

// Sizes passed to AddPicture for the native ad's icon and its main image.
constexpr float kIconSize = 160;
constexpr float kMainImageHeight = 420;

/// The rewarded button's caption is written by the sample, which adds its cooldown.
Button& AddShowButton(Node& parent, std::string name, std::string_view term) {
  // The translated text is set as the caption itself. Only the button is returned; the sample
  // finds the rewarded button's label again through CaptionOf.
  return AddCaptionButton(parent, std::move(name), Localization::Translate(term)).button;
}

}  // namespace

// Lays out the page and hands its widgets to the sample component, which sets their state and
// hears their clicks when it is created.
void BuildHouseAdsScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/HouseAds/Title");
  Button& initialize = AddSampleButton(page.body, "InitializeButton", "Samples/HouseAds/Initialize");
  Node& shows = AddButtonRow(page.body, "ShowButtons");
  Button& banner = AddShowButton(shows, "ShowBannerButton", "Samples/HouseAds/Banner");
  Button& interstitial = AddShowButton(shows, "ShowInterstitialButton", "Samples/HouseAds/Interstitial");
  Button& rewarded = AddShowButton(shows, "ShowRewardedButton", "Samples/HouseAds/Rewarded");
  // The page's status label holds the rolling log here, up to MaxStatusLines lines at once, so it
  // gets the small text size.
  page.status.SetFontSize(kTextSmall);
  root.AddChild("AdvertisementExample")
      .Add<Pelm::Advertisement::Demo::AdvertisementExample>({.initializeButton = initialize,
                                                             .statusText = &page.status,
                                                             .showBannerButton = banner,
                                                             .showInterstitialButton = interstitial,
                                                             .showRewardedButton = rewarded});
}

// Builds the ad's views empty; NativeAdExample fills them from the content the client returns. The
// component comes last because its wiring points to all of them.
void BuildNativeAdScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/NativeAd/Title");
  Node& buttons = AddButtonRow(page.body, "Buttons");
  Button& load = AddSampleButton(buttons, "LoadButton", "Samples/NativeAd/Load");
  Button& hide = AddSampleButton(buttons, "HideButton", "Samples/NativeAd/Hide");
  // This card's node becomes adRoot, which the sample hides at creation and shows once an ad has
  // been rendered, so the empty views are not seen before that.
  Node& ad = AddCard(page.body, "NativeAd").GetNode();
  MakeColumn(ad, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  Node& head = AddButtonRow(ad, "Head");
  // An empty sprite holds the place until Render sets the ad's icon; the main image below starts
  // in the same way.
  Picture& icon = AddPicture(head, Sprite(), kIconSize);
  // AddPicture takes no name, unlike AddLabel, so the nodes of both pictures are named afterwards.
  icon.GetNode().SetName("IconImage");
  Label& title = AddLabel(head, "TitleText", {.type = Type::Heading, .align = Side::Start});
  Grow(title.GetNode());
  Label& description = AddSampleText(ad, "DescriptionText");
  Picture& mainImage = AddPicture(ad, Sprite(), kMainImageHeight);
  mainImage.GetNode().SetName("MainImage");
  // Ads bring images of differing proportions, and this keeps them from being stretched to the
  // view's shape.
  mainImage.SetKeepAspect(true);
  Label& callToAction = AddLabel(ad, "CallToActionText", {.type = Type::Action, .color = kGold});
  // Each of the ad's views takes taps, which the client binds to the ad's link.
  for (Graphic* view : std::initializer_list<Graphic*>{&icon, &title, &description, &mainImage, &callToAction}) {
    view->SetBlocksTouch(true);
  }
  // The views are passed as pointers, which the sample tests before use, so a layout could leave
  // one out.
  root.AddChild("NativeAdExample")
      .Add<Pelm::Advertisement::Demo::NativeAdExample>({.adRoot = &ad,
                                                        .iconImage = &icon,
                                                        .mainImage = &mainImage,
                                                        .titleText = &title,
                                                        .descriptionText = &description,
                                                        .callToActionText = &callToAction,
                                                        .loadButton = &load,
                                                        .hideButton = &hide,
                                                        .statusText = &page.status});
}

}  // namespace Brackenhold::Samples
