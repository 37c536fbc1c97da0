// Fits a duel screen's content, designed for a reference size, into the device's safe area, optionally above the
// bottom banner: the content keeps its designed width, shrinks evenly to fit and never grows, and its height
// stretches to fill what is left at that scale.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Brackenhold::Duels::Ui {

class DuelScreenLayout final : public Component {
 public:
  struct Wiring {
    Node* contentRoot = nullptr;
    Vec2 referenceSize{1170, 2800};
    bool avoidBottomBanner = false;
    float bottomBannerHeight = 150;
  };

  static constexpr std::string_view ViewportName = "ResponsiveViewport";

  explicit DuelScreenLayout(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  /// Ignored when not above 0 or the same as now.
  void SetReferenceHeight(float height);
  void RefreshLayout();
  /// The frame that scales the content; none before the first layout.
  Node* Viewport() const { return _viewport; }

 private:
  void OnCreated() override { RefreshLayout(); }
  void OnActivated() override { RefreshLayout(); }
  void LateTick() override { RefreshLayout(); }

  void LayOut(Rect bounds, float inset);

  Wiring _wiring;
  Node* _viewport = nullptr;
  Vec2 _lastSize{0};
  Rect _lastSafeArea;
  Vec2 _lastScreen{0};
  std::optional<Rect> _localSafeBounds;
  float _bottomInset = -1;
};

}  // namespace Brackenhold::Duels::Ui
