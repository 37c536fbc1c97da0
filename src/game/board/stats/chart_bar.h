// One bar of the statistics chart: it grows to its share of the column and deepens in colour with it.
#pragma once

#include "engine/localization/localized_label.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace Brackenhold::Game::Board {

class ChartBar final : public Component {
 public:
  struct Wiring {
    /// Shows the parameter "value".
    LocalizedLabel& countText;
    Graphic& chartBody;
    Color highestValueColor;
    Color lowestValueColor;
    /// The column the bar grows in.
    Node& chartContainer;
    Node& chartBodyRect;
    /// The label under the bar, whose height the bar leaves free.
    Node& labelTextRect;
    float minBarHeight = 20;
    /// Room kept above the tallest bar.
    float topPadding = 10;
    float animationDuration = 0.5f;
    float animationDelay = 0.5f;
  };

  explicit ChartBar(const Wiring& wiring) : _wiring(wiring) {}

  /// The most frequent count fills the column; an empty bar keeps its least height.
  void SetSizeAndText(int count, int maxCount);

 private:
  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
