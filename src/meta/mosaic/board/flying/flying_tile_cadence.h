// Turns a held button into launch requests: one at once, one after the initial delay, then one per repeat interval.
#pragma once

#include <algorithm>
#include <functional>

namespace Brackenhold::Meta::Mosaic {

class FlyingTileCadence {
 public:
  /// Answers true to go on holding, false to stop.
  using LaunchRequest = std::function<bool()>;

  /// Never more launches than this in one tick, however long the frame.
  static constexpr int kMostLaunchesPerTick = 64;

  FlyingTileCadence(float initialDelay, float repeatInterval) { SetDelays(initialDelay, repeatInterval); }

  bool IsHolding() const { return _isHolding; }
  /// Of a hold: how long until the next launch is due.
  float SecondsUntilTheNextLaunch() const { return std::max(0.0f, _nextDelay - _elapsed); }
  float InitialDelay() const { return _initialDelay; }
  float RepeatInterval() const { return _repeatInterval; }
  void SetDelays(float initialDelay, float repeatInterval);

  /// The first launch leaves on the press itself.
  void Press(const LaunchRequest& requestLaunch);
  void Tick(float unscaledDeltaTime, const LaunchRequest& requestLaunch);
  void Release();

 private:
  /// Seconds since the last launch.
  float _elapsed = 0;
  float _nextDelay = 0;
  bool _isHolding = false;
  float _initialDelay = 0;
  float _repeatInterval = 0;
};

}  // namespace Brackenhold::Meta::Mosaic
