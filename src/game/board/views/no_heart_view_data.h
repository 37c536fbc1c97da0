// What the "NoHeartView" panel offers.
#pragma once

namespace Brackenhold::Game::Board {

struct NoHeartViewData {
  int heartToAdd = 0;
  /// In coins.
  int cost = 0;
};

}  // namespace Brackenhold::Game::Board
