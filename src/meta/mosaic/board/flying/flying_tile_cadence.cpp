#include "meta/mosaic/board/flying/flying_tile_cadence.h"

#include <algorithm>

namespace Brackenhold::Meta::Mosaic {
namespace {

/// A launch due within this much of now counts as due, so that sums of frame times do not skip one.
constexpr float kTolerance = 0.00001f;
constexpr float kShortestInterval = 0.01f;

}  // namespace

void FlyingTileCadence::SetDelays(float initialDelay, float repeatInterval) {
  _initialDelay = std::max(0.0f, initialDelay);
  _repeatInterval = std::max(kShortestInterval, repeatInterval);
}

void FlyingTileCadence::Press(const LaunchRequest& requestLaunch) {
  _isHolding = true;
  _elapsed = 0;
  _nextDelay = std::max(0.0f, _initialDelay);
  if (!requestLaunch()) Release();
}

void FlyingTileCadence::Tick(float unscaledDeltaTime, const LaunchRequest& requestLaunch) {
  if (unscaledDeltaTime <= 0 || !_isHolding) return;
  _elapsed += unscaledDeltaTime;
  for (int launch = 0; launch < kMostLaunchesPerTick && _isHolding; ++launch) {
    if (_elapsed + kTolerance < _nextDelay) return;
    _elapsed -= _nextDelay;
    _nextDelay = std::max(kShortestInterval, _repeatInterval);
    if (!requestLaunch()) {
      Release();
      return;
    }
  }
}

void FlyingTileCadence::Release() {
  _isHolding = false;
  _elapsed = 0;
}

}  // namespace Brackenhold::Meta::Mosaic
