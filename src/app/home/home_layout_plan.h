// Where the home page's blocks go on a centre area of any size: the arithmetic alone, without nodes.
#pragma once

#include "engine/core/math.h"

namespace Brackenhold::App {

/// Lengths are canvas units; ratios are fractions of the centre area's height.
struct HomeLayoutSettings {
  Vec2 referenceCenterSize{1170, 2284};
  float horizontalPadding = 48;
  float verticalPadding = 48;
  float spinnerTopPadding = 12;
  float minimumContentScale = 0.55f;
  float maximumContentScale = 1;
  float topActionsYRatio = 0.905f;
  float statsYRatio = 0.66f;
  float buttonsYRatio = 0.38f;
  float verticalGap = 64;
  float multiplayerButtonGap = 16;
  float specialOfferVerticalOffset = 200;
  float duelsBottomReserve = 390;
  float duelsGap = 24;
  /// The room that the page keeps for its corner buttons, the row of free coins and the daily reward and the wheel
  /// above it, also while they are missing: the loading screen, which has none, then plans as the menu does.
  float cornerRowRoom = 0;
  float spinnerRoom = 0;
};

/// The unscaled heights of what stands on the page; a missing block is 0.
struct HomeLayoutMeasures {
  Vec2 center;
  /// The wider of the statistics block and the game-mode block.
  float contentWidth = 0;
  float topRow = 0;
  float spinner = 0;
  bool hasSpinner = false;
  float stats = 0;
  float home = 0;
  /// The duels button with its gap, or 0 without duels.
  float duels = 0;
  bool hasDuels = false;
  /// How far the tab bar reaches into the centre area from its bottom.
  float deckTop = 0;
};

/// Heights are measured from the centre area's bottom edge to each block's middle.
struct HomeLayoutPlan {
  float scale = 1;
  float reserve = 0;
  float topY = 0;
  float homeY = 0;
  float statsY = 0;
};

float BottomReserve(const HomeLayoutSettings& settings, const HomeLayoutMeasures& measures, float scale);
float ContentScale(const HomeLayoutSettings& settings, const HomeLayoutMeasures& measures);
HomeLayoutPlan PlanHomeLayout(const HomeLayoutSettings& settings, const HomeLayoutMeasures& measures);

}  // namespace Brackenhold::App
