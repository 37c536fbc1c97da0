/*
 * Converts the safe area from canvas units into this node's own space and fits a viewport node
 * into it, under which the content is moved once. RefreshLayout runs on creation, on activation
 * and in each late tick, so it returns early while its inputs are unchanged. SetReferenceHeight
 * lays out again from the stored bounds.
 */
#include "duels/ui/duel_screen_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/node.h"
#include "engine/scene/screen.h"

namespace Brackenhold::Duels::Ui {
namespace {

bool HasArea(const Rect& rect) { return rect.Width() > 0 && rect.Height() > 0; }

bool SameHeight(float a, float b) {
  const float gap = std::abs(a - b);
  return gap < 1e-6f * std::max(std::abs(a), std::abs(b)) || gap < 8 * std::numeric_limits<float>::min();
}

}  // namespace

void DuelScreenLayout::RefreshLayout() {
  const Vec2 screen = Screen::CanvasSize();
  if (screen.x < 1 || screen.y < 1 || !_wiring.contentRoot) return;
  const Rect own = GetNode().LocalRect();
  const Rect safe = Screen::SafeArea();
  if (!HasArea(own) || !HasArea(safe)) return;
  const float inset = _wiring.avoidBottomBanner ? _wiring.bottomBannerHeight : 0;
  const Vec2 sizeChange = own.Size() - _lastSize;
  const bool unchanged = glm::dot(sizeChange, sizeChange) < 1e-10f && safe.min == _lastSafeArea.min &&
                         safe.max == _lastSafeArea.max && screen == _lastScreen && inset == _bottomInset;
  if (_viewport && unchanged) return;
  _lastSize = own.Size();
  _lastSafeArea = safe;
  _lastScreen = screen;
  // With own.min.y -1000, a height of 2000 and a safe area starting at 100 of 1000, the lower edge
  // is -800.
  const Vec2 from = own.min + own.Size() * safe.min / screen;
  LayOut({from, from + own.Size() * safe.Size() / screen}, inset);
}

void DuelScreenLayout::LayOut(Rect bounds, float inset) {
  Node* content = _wiring.contentRoot;
  const Vec2 reference = _wiring.referenceSize;
  if (!content || reference.x <= 0 || reference.y <= 0 || !HasArea(bounds)) return;
  _localSafeBounds = bounds;
  // Stored before clamping because RefreshLayout compares it with the wired height; a clamped
  // value would differ and force a layout every tick.
  _bottomInset = inset;
  inset = std::clamp(inset, 0.f, std::max(0.f, bounds.Height() - 1));
  if (!_viewport) {
    _viewport = &GetNode().AddChild(std::string(ViewportName));
    _viewport->SetSiblingIndex(content->SiblingIndex());
    const Vec2 position = content->Position();
    const Vec2 size = content->Size();
    const Vec2 scale = content->Scale();
    content->SetParent(*_viewport);
    content->SetPosition(position).SetSize(size).SetScale(scale);
  }
  const float available = bounds.Height() - inset;
  // Bounds of 585 by 2000 without inset, for a reference of 1170 by 2800, give 0.5; the viewport
  // becomes 4000 high, which fills 2000 once scaled.
  const float scale = std::min({1.f, bounds.Width() / reference.x, available / reference.y});
  _viewport->SetSize({reference.x, available / scale}).SetScale(scale);
  _viewport->SetLocalPosition({bounds.min.x + bounds.Width() / 2, bounds.min.y + inset + available / 2});
}

void DuelScreenLayout::SetReferenceHeight(float height) {
  if (height <= 0 || SameHeight(height, _wiring.referenceSize.y)) return;
  _wiring.referenceSize.y = height;
  if (_localSafeBounds) {
    LayOut(*_localSafeBounds, _bottomInset);
  } else {
    RefreshLayout();
  }
}

}  // namespace Brackenhold::Duels::Ui
