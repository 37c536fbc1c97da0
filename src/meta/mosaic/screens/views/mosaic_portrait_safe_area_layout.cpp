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

// The node it stands on is the kit's safe area, which leaves room for the notch, the system bars and a banner that
// shows: the content is centred in it and as large as its tighter side allows.
void MosaicPortraitSafeAreaLayout::Refresh() {
  if (!_panelRect) return;
  const Vec2 area = _panelRect->Size();
  const Vec2 reference = _wiring.referenceSize;
  if (area.x <= 0 || area.y <= 0 || reference.x <= 0 || reference.y <= 0 || Same(area, _lastPanelSize)) return;
  _lastPanelSize = area;
  _wiring.contentRoot.SetPosition(Vec2(0));
  const Vec2 fit = area / reference;
  _wiring.contentRoot.SetScale(std::min(fit.x, fit.y));
}

}  // namespace Brackenhold::Meta::Mosaic
