#include "meta/mosaic/screens/views/mosaic_portrait_safe_area_layout.h"

#include <algorithm>

namespace Brackenhold::Meta::Mosaic {
namespace {

bool Same(Vec2 a, Vec2 b) { return glm::dot(a - b, a - b) < 1e-10f; }

}  // namespace

void MosaicPortraitSafeAreaLayout::OnActivated() {
  _panelRect = &GetNode();
  Refresh();
}

void MosaicPortraitSafeAreaLayout::Refresh() {
  const Vec2 screen = Screen::CanvasSize();
  if (!_panelRect || screen.x < 1 || screen.y < 1) return;
  const Vec2 panel = _panelRect->Size();
  const Rect safe = Screen::SafeArea();
  const Vec2 reference = _wiring.referenceSize;
  if (panel.x <= 0 || panel.y <= 0 || reference.x <= 0 || reference.y <= 0 || safe.Width() <= 0 || safe.Height() <= 0) {
    return;
  }
  if (Same(safe.min, _lastSafeArea.min) && Same(safe.max, _lastSafeArea.max) && Same(screen, _lastScreenSize) &&
      Same(panel, _lastPanelSize)) {
    return;
  }
  _lastSafeArea = safe;
  _lastScreenSize = screen;
  _lastPanelSize = panel;
  // Centred on the safe area's centre, and as large as its tighter side allows.
  _wiring.contentRoot.SetPosition(panel * (safe.Center() / screen - 0.5f));
  const Vec2 fit = panel * safe.Size() / screen / reference;
  _wiring.contentRoot.SetScale(std::min(fit.x, fit.y));
}

}  // namespace Brackenhold::Meta::Mosaic
