// A timeline that runs other timelines, each from its own moment. For the tween engine's own use.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/timeline.h"

namespace Brackenhold::inline Engine {

class SequenceTimeline final : public Timeline {
 public:
  explicit SequenceTimeline(const Object& target) : Timeline(target.GetLife(), 0) {}

  /// Both ignore a null step.
  void Insert(double at, std::shared_ptr<Timeline> step);
  void Join(std::shared_ptr<Timeline> step);
  double QuietSeconds() const override;

 private:
  struct Step {
    double start;
    double end;
    std::shared_ptr<Timeline> timeline;
  };

  void Show(int loop, double position) override;
  void ShowStart() override;
  void KillSteps() override;

  void MoveTo(double position);
  void PlayForwardTo(double position);
  void PlayBackTo(double position);
  double NextStop(double limit) const;
  void SeekStep(std::size_t index) const;

  /// In order of their starts; the first `_reached` have been started in this loop.
  std::vector<Step> _steps;
  std::size_t _reached = 0;
  double _joinAt = 0;
  double _position = 0;
  int _loop = 0;
};

}  // namespace Brackenhold::inline Engine
