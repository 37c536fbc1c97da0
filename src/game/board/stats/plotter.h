// A debugging aid: a rolling window of numbers and the range in which to plot them.
#pragma once

#include <deque>
#include <utility>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Brackenhold::Game::Board {

class Plotter final : public Component {
 public:
  int maxFrames = 100;
  Color plotColor{0, 1, 0, 1};
  /// The line is drawn one unit wide whatever this says.
  float lineWidth = 2;
  Vec2 plotSize{2, 1};
  Vec2 plotOffset{0};
  bool autoScale = true;
  float minValue = 0;
  float maxValue = 1;

  /// Drops the oldest value beyond `maxFrames`.
  void AddValue(float value);
  void Clear() { _values.clear(); }
  /// 0 while empty.
  float GetLatestValue() const { return _values.empty() ? 0 : _values.back(); }
  float GetAverageValue() const;
  const std::deque<float>& Values() const { return _values; }

  /// The least and greatest value to plot; a flat series is widened by a half on each side.
  std::pair<float, float> PlotRange() const;
  /// Where value `k` of the window lies, from the node's position; nothing to plot with fewer than two values.
  std::vector<Vec2> PlotPoints() const;

 private:
  std::deque<float> _values;
};

}  // namespace Brackenhold::Game::Board
