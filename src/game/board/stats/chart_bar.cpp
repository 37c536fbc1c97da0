/*
 * Sizes and colours a bar by its count's share of the largest count.
 */
#include "game/board/stats/chart_bar.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"

namespace Brackenhold::Game::Board {

void ChartBar::SetSizeAndText(int count, int maxCount) {
  _wiring.countText.SetParameter("value", count);
  // A largest count of zero gives share 0, avoiding a division by zero.
  const float share = maxCount >= 1 ? Clamp01(static_cast<float>(count) / static_cast<float>(maxCount)) : 0;

  // Brings the layout up to date before its sizes are read.
  Layout::RebuildNow(_wiring.chartContainer);
  const float room =
      std::max(0.0f, _wiring.chartContainer.Size().y - _wiring.labelTextRect.Size().y - _wiring.topPadding);
  // With room 200, minimum 20 and share 0.5, the height is 20 + 0.5 * 180 = 110.
  const float height = _wiring.minBarHeight + share * (room - _wiring.minBarHeight);
  Node& bar = _wiring.chartBodyRect;
  Tweens::Kill(&bar);
  Tweens::Height(bar).To(height, _wiring.animationDuration).SetDelay(_wiring.animationDelay).SetEase(Ease::OutBack);
  _wiring.chartBody.SetColor(_wiring.lowestValueColor * (1 - share) + _wiring.highestValueColor * share);
}

}  // namespace Brackenhold::Game::Board
