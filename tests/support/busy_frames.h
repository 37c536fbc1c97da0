// Frames that are busy already, as one that builds a screen or takes the network's answers is.
#pragma once

#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace Brackenhold::Testing {

/// Takes 5 ms of each frame's ticks for as many frames as it is told.
class BusyFrames final : public Component {
 public:
  explicit BusyFrames(VirtualClock& clock) : _clock(clock) {}

  int frames = 0;

 private:
  void Tick() override {
    if (frames <= 0) return;
    --frames;
    _clock.Advance(0.005);
  }

  VirtualClock& _clock;
};

}  // namespace Brackenhold::Testing
