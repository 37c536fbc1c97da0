/*
 * Builds the node tree of the native ad card and hands its parts to a NativeBannerView, which
 * fills, sizes and closes it. The image, the header and the description stand in the dialog's
 * body, while the button stands among the dialog's actions, so its height has to be counted in the
 * chrome.
 */
#include "ads/native/native_banner_view.h"
#include "engine/ui/picture.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Ads {
namespace {

using namespace Ui::Kit;

/// The card around its body: the emblem's half, the paddings, and the call to action under the body.
constexpr float kChromeHeight = Theme::kEmblemSize / 2 + Theme::kStep + 1.5f * Theme::kStep + Theme::kStep / 2 +
                                Theme::kButtonHeight + Theme::kDialogPadding + Theme::kLipDialog;
constexpr float kIconSize = 156;
constexpr float kImageHeight = 440;

}  // namespace

NativeBannerView& BuildNativeBannerView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "NativeBannerView", {.emblem = Icon::kCampaign, .color = Theme::kOrange, .fixedHeight = true});
  // The caption is not wired to the view, so it stays whatever the ad leaves out.
  AddText(dialog.body, "Ads/Label", {.type = Type::Caption});

  Shape& imageRow = AddWell(dialog.body, "ImageRow");
  // The row keeps this height for any image; the picture fits itself inside by its own aspect.
  FixHeight(imageRow.GetNode(), kImageHeight);
  Node& image = imageRow.GetNode().AddChild("AdImage").Stretch(Insets::All(Theme::kStep / 2));
  Picture& adImage = image.Add<Picture>({.keepAspect = true});

  Node& header = AddRow(dialog.body, "Header");
  Node& icon = Fix(header.AddChild("IconImage"), Vec2(kIconSize));
  Picture& iconImage = icon.Add<Picture>({.keepAspect = true});
  Label& title = AddLabel(header, "TitleText", {.type = Type::Heading, .align = Side::Start, .wrap = true});
  Grow(title.GetNode());

  Label& description =
      AddLabel(dialog.body, "DescriptionText", {.type = Type::Paragraph, .align = Side::Start, .wrap = true});
  // Built without words, as they come with the ad.
  const TextButtonParts action = AddButton(dialog.actions, "CallToActionButton", {});

  // The minimum is one and a half times the chrome, so a body shorter than half the chrome gets a
  // card of the minimum height.
  return dialog.root.Add<NativeBannerView>({.frame = dialog.frame,
                                            .body = dialog.body,
                                            .imageRow = &imageRow.GetNode(),
                                            .adImage = &adImage,
                                            .iconImage = &iconImage,
                                            .titleText = &title,
                                            .descriptionText = &description,
                                            .ctaText = &action.text.GetLabel(),
                                            .ctaButton = &action.button,
                                            .chromeHeight = kChromeHeight,
                                            .minCardHeight = 3 * kChromeHeight / 2,
                                            .maxCardHeight = 2000});
}

}  // namespace Brackenhold::Ads
