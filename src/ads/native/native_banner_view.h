// The native ad card of the menu. It either fills its own slots from the ad's data, or hands its slots to a network
// that draws the ad into them, and it closes itself when nothing gets drawn.
#pragma once

#include <string_view>

#include "ads/ad_event_records.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::inline Engine {
class AspectFitter;
class Label;
class Picture;
class Sprite;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Ads {

class NativeBannerView final : public Ui::VexaPanel {
 public:
  static constexpr std::string_view Placement = NativeAdPlacements::Default;
  static constexpr double RenderTimeoutSeconds = 15;

  /// Every slot but the body may be left out. Heights are in canvas units.
  struct Wiring {
    Ui::PanelFrame frame;
    /// What the ad's words and pictures stand in; the card is this tall and `chromeHeight` more.
    Node& body;
    /// Holds the main image, and hides with it.
    Node* imageRow = nullptr;
    Picture* adImage = nullptr;
    Picture* iconImage = nullptr;
    Label* titleText = nullptr;
    Label* descriptionText = nullptr;
    Label* ctaText = nullptr;
    Button* ctaButton = nullptr;
    float chromeHeight = 220;
    float minCardHeight = 420;
    float maxCardHeight = 1100;
  };

  explicit NativeBannerView(const Wiring& wiring);

  /// Cleans the ad's words for the label's font and aligns them to their script.
  static void SetAdText(Label* label, std::string_view value, bool centered);

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnDestroyed() override;

  void Populate(const NativeBannerAdData& ad);
  void ApplyMainImage(const Sprite& image);
  void Resize();

  void BeginAwaitingSelfRender();
  void StopAwaitingSelfRender();
  void OnAdAction(const AdActionMetaData& record);
  void RevealDrawnImages();
  void OnRenderTimeout();
  void CloseAfterShowing();

  void OnAnyTextChanged(Label& label);

  Wiring _wiring;
  NativeBannerReferences _references;
  AspectFitter* _imageFitter = nullptr;
  bool _awaitingSelfRender = false;
};

NativeBannerView& BuildNativeBannerView(Node& parent);

}  // namespace Brackenhold::Ads
