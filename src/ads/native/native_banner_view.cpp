/*
 * Shows one native ad in a card and keeps its words, height and lifetime in order. On show, the
 * content comes from the panel's data or else from AdManager; with neither, the card waits for a
 * network that draws by itself, or closes. That wait ends with an ad action, a timeout, a hide or
 * the view's destruction, and each of them goes through StopAwaitingSelfRender. The card's height
 * follows its body, so Resize has to come after the content has changed.
 */
#include "ads/native/native_banner_view.h"

#include <algorithm>

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/native/native_ad_text.h"
#include "engine/core/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/fitters.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/picture.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads {
namespace {

constexpr std::string_view kRenderTimeoutCall = "RenderTimeout";

Node* NodeOf(Component* slot) { return slot ? &slot->GetNode() : nullptr; }

void Show(Component* slot, bool shown) {
  if (slot) slot->GetNode().SetActive(shown);
}

}  // namespace

NativeBannerView::NativeBannerView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::NATIVEBANNERVIEW, wiring.frame),
      _wiring(wiring),
      _references{.TitleObject = NodeOf(wiring.titleText),
                  .DescriptionObject = NodeOf(wiring.descriptionText),
                  .CTAObject = NodeOf(wiring.ctaButton),
                  .IconObject = NodeOf(wiring.iconImage),
                  .LandscapeObject = NodeOf(wiring.adImage),
                  .ContainerObject = &wiring.body} {
  if (wiring.adImage) _imageFitter = wiring.adImage->GetNode().Get<AspectFitter>();
}

void NativeBannerView::SetAdText(Label* label, std::string_view value, bool centered) {
  if (!label) return;
  // Every label shapes and reorders by itself, so the words only need cleaning.
  const std::string text =
      Text::Replace(NativeAdText::DropUnrenderable(std::string(value), label->Style().font, true), "\r\n", "\n");
  // The side is chosen from the cleaned words, so a Persian letter that was dropped does not pull
  // the text to the right.
  NativeAdText::AlignForText(*label, text, centered);
  label->SetText(text);
}

// Showing

void NativeBannerView::OnPanelShow(const Ui::PanelData& data) {
  // Listening starts before the ad is asked for, so words that a network writes during
  // ShowNativeAd are cleaned too.
  Label::AnyTextChanged().Add({this, &NativeBannerView::OnAnyTextChanged});
  // Asked before ShowNativeAd, so nothing that call does can change the answer.
  const bool drawsItself = AdManager::RendersNativeContentItself(Placement);
  if (const auto* ad = data.As<NativeBannerAdData>()) {
    Populate(*ad);
  } else if (const std::optional<NativeBannerAdData> shown = AdManager::ShowNativeAd(Placement, _references)) {
    Populate(*shown);
  } else if (drawsItself) {
    BeginAwaitingSelfRender();
  } else {
    MyDebug::Info("[NativeBannerView] Shown with no native ad ready; closing.");
    CloseAfterShowing();
  }
  // Also while a network draws, and while the card goes: never a card too small for what it holds.
  Resize();
}

// A slot for which the ad brings nothing is hidden, so a card shown again does not display the
// former ad's words or pictures there. Blank text counts as missing.
void NativeBannerView::Populate(const NativeBannerAdData& ad) {
  const bool hasTitle = !Text::IsBlank(ad.Title);
  if (!hasTitle)
    MyDebug::LogWarning("[NativeBannerView] Native ad has no headline; the card will show only the description.");
  Show(_wiring.titleText, hasTitle);
  if (hasTitle) SetAdText(_wiring.titleText, ad.Title, false);

  const bool hasDescription = !Text::IsBlank(ad.Description);
  Show(_wiring.descriptionText, hasDescription);
  if (hasDescription) SetAdText(_wiring.descriptionText, ad.Description, false);

  const bool hasAction = !Text::IsBlank(ad.CallToActionText);
  // With a button wired the whole button hides; without one only its text does.
  Show(_wiring.ctaButton ? static_cast<Component*>(_wiring.ctaButton) : _wiring.ctaText, hasAction);
  if (hasAction) SetAdText(_wiring.ctaText, ad.CallToActionText, true);

  if (_wiring.iconImage) {
    const Sprite& icon = ad.IconImage;
    Show(_wiring.iconImage, static_cast<bool>(icon));
    if (icon) {
      _wiring.iconImage->SetSprite(icon);
      // BeginAwaitingSelfRender may have disabled the picture, so setting a sprite alone would not
      // bring it back.
      _wiring.iconImage->SetEnabled(true);
    }
  }
  ApplyMainImage(ad.LandscapeBannerImage);
}

void NativeBannerView::ApplyMainImage(const Sprite& image) {
  // Both sides must be above zero because the ratio below divides by the height: an image of 1200
  // by 600 gives 2.
  const bool usable = image && image.Size().x > 0 && image.Size().y > 0;
  if (_wiring.imageRow) {
    _wiring.imageRow->SetActive(usable);
  } else {
    Show(_wiring.adImage, usable);
  }
  if (!usable || !_wiring.adImage) return;
  _wiring.adImage->SetSprite(image);
  _wiring.adImage->SetEnabled(true);
  if (_imageFitter) _imageFitter->SetRatio(image.Size().x / image.Size().y);
}

void NativeBannerView::Resize() {
  Node* block = Frame().rootBlock;
  if (!block) return;
  // The body is laid out first so that its preferred height reflects the present content. With the
  // default heights of Wiring, a body of 300 gives a card of 520, one of 100 gives 320 and is
  // raised to 420, and one of 1000 is held at 1100.
  Layout::RebuildNow(_wiring.body);
  const float height = std::clamp(Layout::PreferredHeight(_wiring.body) + _wiring.chromeHeight, _wiring.minCardHeight,
                                  _wiring.maxCardHeight);
  block->SetHeight(height);
  Layout::RebuildNow(*block);
}

// A network that draws the ad itself

void NativeBannerView::BeginAwaitingSelfRender() {
  // A second call during a wait would attach the handler and start the timer again.
  if (_awaitingSelfRender) return;
  _awaitingSelfRender = true;
  Events::OnAdAction->Add({this, &NativeBannerView::OnAdAction});
  // The pictures stay undrawn until the network has set its sprites; RevealDrawnImages turns them
  // on again.
  if (_wiring.iconImage) _wiring.iconImage->SetEnabled(false);
  if (_wiring.adImage) _wiring.adImage->SetEnabled(false);
  if (IsActiveAndEnabled())
    CallLater(RenderTimeoutSeconds, {this, &NativeBannerView::OnRenderTimeout}, std::string(kRenderTimeoutCall));
}

// Also runs when no wait is on, as from OnPanelHide. With the flag cleared, a timeout that still
// arrives returns at once.
void NativeBannerView::StopAwaitingSelfRender() {
  _awaitingSelfRender = false;
  Events::OnAdAction->Remove({this, &NativeBannerView::OnAdAction});
  CancelCalls(kRenderTimeoutCall);
}

void NativeBannerView::OnAdAction(const AdActionMetaData& record) {
  if (record.adType != AdType::Native || !record.NativePlacementId) return;
  if (NativeAdPlacements::Normalize(*record.NativePlacementId) != Placement) return;
  // A failure counts only when its record points at this very card's references, compared by
  // address. After any other failure the wait goes on until a show or the timeout.
  if (record.adAction == AdAction::FailedShow && record.NativeReferences == &_references) {
    MyDebug::Info("[NativeBannerView] The SDK could not draw the ad; closing.");
    StopAwaitingSelfRender();
    return CloseAfterShowing();
  }
  if (record.adAction != AdAction::Show) return;
  StopAwaitingSelfRender();
  RevealDrawnImages();
  Resize();
}

void NativeBannerView::RevealDrawnImages() {
  if (Picture* icon = _wiring.iconImage) {
    // Whether a sprite is set tells whether the network drew the icon; an empty slot is hidden so
    // that it takes no room.
    const bool drawn = static_cast<bool>(icon->GetSprite());
    icon->SetEnabled(drawn);
    Show(icon, drawn);
  }
  ApplyMainImage(_wiring.adImage ? _wiring.adImage->GetSprite() : Sprite());
}

void NativeBannerView::OnRenderTimeout() {
  if (!_awaitingSelfRender) return;
  MyDebug::Info("[NativeBannerView] No ad was drawn within {:.0f}s; closing.", RenderTimeoutSeconds);
  StopAwaitingSelfRender();
  CloseAfterShowing();
}

// An active card hides in a later call, because OnPanelShow still has to resize it after asking
// for the close.
void NativeBannerView::CloseAfterShowing() {
  if (!IsActiveAndEnabled()) return Hide();
  CallLater(0, {this, &NativeBannerView::Hide});
}

// Hiding

void NativeBannerView::OnPanelHide() {
  Label::AnyTextChanged().Remove({this, &NativeBannerView::OnAnyTextChanged});
  // The wait ends before the ad is hidden, so actions raised by the hiding no longer reach
  // OnAdAction.
  StopAwaitingSelfRender();
  AdManager::HideNativeAd(Placement, _references);
}

void NativeBannerView::OnDestroyed() {
  StopAwaitingSelfRender();
  VexaPanel::OnDestroyed();
}

/// Whatever writes into the ad's labels, a network that draws the ad included, is cleaned and shaped.
void NativeBannerView::OnAnyTextChanged(Label& label) {
  if (&label == _wiring.titleText || &label == _wiring.descriptionText) NativeAdText::TryReshape(&label, false);
  if (&label == _wiring.ctaText) NativeAdText::TryReshape(&label, true);
}

}  // namespace Brackenhold::Ads
