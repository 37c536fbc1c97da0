/*
 * Turns the measured heights of the page's blocks into one common scale and a height for each row.
 * The scale comes first, then the reserve at the bottom, then the rows: the top row, the mode
 * buttons below it, and the statistics between the two. Each row wishes for a ratio of the height
 * and is held within what the earlier steps leave it.
 */
#include "app/home/home_layout_plan.h"

#include <algorithm>

namespace Brackenhold::App {
namespace {

/// Unlike `std::clamp`, a range that is upside down gives its lower end.
float Clamp(float value, float low, float high) { return std::max(low, std::min(value, high)); }

}  // namespace

// With the default settings, a deck that reaches 230 and a scale of 1 give max(48, 230 + 24) =
// 254; with duels the reserve is at least 390.
float BottomReserve(const HomeLayoutSettings& settings, const HomeLayoutMeasures& measures, float scale) {
  const float reserve = std::max(settings.verticalPadding, measures.deckTop + settings.duelsGap * scale);
  return measures.hasDuels ? std::max(reserve, settings.duelsBottomReserve) : reserve;
}

float ContentScale(const HomeLayoutSettings& settings, const HomeLayoutMeasures& measures) {
  const float width = measures.center.x;
  const float height = measures.center.y;
  const float sx = std::max(0.0f, width - 2 * settings.horizontalPadding) / std::max(1.0f, measures.contentWidth);
  const float sy = height / settings.referenceCenterSize.y;
  const float total =
      measures.topRow + measures.spinner + measures.stats + measures.home + measures.duels + 2 * settings.verticalGap;
  const float maximum = settings.maximumContentScale;
  // The reserve is taken at the maximum scale, since the real one is not yet known. A height of
  // 2284 and a reserve of 254 leave 2284 - 96 - 206 = 1982 for the blocks.
  const float fit = total <= 0.01f
                        ? maximum
                        : std::max(0.01f, std::max(0.0f, height - 2 * settings.verticalPadding) -
                                              (BottomReserve(settings, measures, maximum) - settings.verticalPadding)) /
                              total;
  const float upper = std::min({sx, sy, fit, maximum});
  // The minimum gives way to fit and width: a fit of 0.4 lowers it from 0.55 to 0.4. The height
  // ratio is left out, so it alone cannot push the scale below the minimum.
  const float lower = std::min({settings.minimumContentScale, fit, sx});
  return upper < lower ? lower : std::min(upper, maximum);
}

HomeLayoutPlan PlanHomeLayout(const HomeLayoutSettings& settings, const HomeLayoutMeasures& m) {
  const float height = m.center.y;
  const float gap = settings.verticalGap;
  const float s = ContentScale(settings, m);
  const float reserve = BottomReserve(settings, m, s);

  const float topPad = m.hasSpinner ? settings.spinnerTopPadding : settings.verticalPadding;
  // The lowest middle that leaves room for all the rows below. If it lies above topMax, it wins,
  // and the top padding is given up.
  const float topMin = reserve + (m.home + m.duels + m.stats + 2 * gap) * s + m.topRow * s / 2;
  const float topMax = height - topPad - m.spinner * s - m.topRow * s / 2;
  const float topY = Clamp(settings.topActionsYRatio * height, topMin, std::max(topMin, topMax));

  const float homeMin = m.home * s / 2 + reserve + m.duels * s;
  const float homeMax =
      std::max(homeMin, std::min(height - settings.verticalPadding - m.home * s / 2,
                                 topY - m.topRow * s / 2 - m.stats * s - 2 * gap * s - m.home * s / 2));
  const float homeY = Clamp(settings.buttonsYRatio * height, homeMin, homeMax);

  const float half = m.stats * s / 2;
  const float statsMin = homeY + m.home * s / 2 + gap * s + half;
  const float statsMax = topY - m.topRow * s / 2 - gap * s - half;
  float statsY = 0;
  if (statsMin <= statsMax) {
    statsY = Clamp(settings.statsYRatio * height, statsMin, statsMax);
  } else {
    // No room between the rows: keep the statistics on the page, and above the duels button while it is there.
    const float anywhere =
        Clamp(settings.statsYRatio * height, half + settings.verticalPadding, height - settings.verticalPadding - half);
    statsY = m.hasDuels ? std::min(std::max(anywhere, statsMin), height - half) : anywhere;
  }
  return {.scale = s, .reserve = reserve, .topY = topY, .homeY = homeY, .statsY = statsY};
}

}  // namespace Brackenhold::App
