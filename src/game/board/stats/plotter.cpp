/*
 * Maps a rolling window of numbers to points for a line: `PlotPoints` asks `PlotRange` for the
 * vertical scale and spreads the window across `plotSize`.
 */
#include "game/board/stats/plotter.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/scene/node.h"

namespace Brackenhold::Game::Board {

void Plotter::AddValue(float value) {
  _values.push_back(value);
  while (static_cast<int>(_values.size()) > std::max(0, maxFrames)) _values.pop_front();
}

float Plotter::GetAverageValue() const {
  if (_values.empty()) return 0;
  return std::accumulate(_values.begin(), _values.end(), 0.0f) / static_cast<float>(_values.size());
}

std::pair<float, float> Plotter::PlotRange() const {
  if (!autoScale || _values.empty()) return {minValue, maxValue};
  const auto [least, greatest] = std::ranges::minmax(_values);
  const float larger = std::max(std::abs(least), std::abs(greatest));
  // The range is a divisor in `PlotPoints`, so a flat series must not yield zero. The limit
  // follows the magnitude: around 1000, a spread under 0.001 counts as flat.
  if (greatest - least < std::max(8 * std::numeric_limits<float>::min(), 0.000001f * larger)) {
    return {least - 0.5f, greatest + 0.5f};
  }
  return {least, greatest};
}

std::vector<Vec2> Plotter::PlotPoints() const {
  std::vector<Vec2> points;
  if (_values.size() < 2) return points;
  const Vec2 origin = GetNode().WorldPosition() + plotOffset;
  const auto [least, greatest] = PlotRange();
  // At least 1 after the check above. Five values lie at 0, 0.25, 0.5, 0.75 and 1 of the width.
  const auto last = static_cast<float>(_values.size() - 1);
  for (std::size_t k = 0; k < _values.size(); ++k) {
    points.push_back({origin.x + static_cast<float>(k) / last * plotSize.x,
                      origin.y + plotSize.y * (_values[k] - least) / (greatest - least)});
  }
  return points;
}

}  // namespace Brackenhold::Game::Board
