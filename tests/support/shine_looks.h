// Whether a shine that rests between its runs says so where its code agrees: a frame drawn while it rests must look as
// the picture without it, since the renderer draws nothing new for it then.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/material_rest.h"
#include "engine/ui/renderer.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {

/// The times of the looks at a shine, by what each saw.
struct ShineLooks {
  /// The material rested.
  std::vector<double> resting;
  /// The material moved, and the screen showed its light.
  std::vector<double> lit;
  /// How often the light came back after a look at rest.
  int runsAfterARest = 0;
};

/// Looks at the screen after each of `looks` frames of `step` seconds, with `shine` on it: whenever the material rests,
/// the screen must show `plain`, the same picture without the shine's light.
inline ShineLooks LookAtTheShine(EngineTest& test, const Material& shine, const Image& plain, int looks, double step) {
  ShineLooks seen;
  bool rested = false;
  for (int look = 0; look < looks; ++look) {
    test.RunFor(step, step);
    const double time = Time::UnscaledElapsed();
    const bool looksPlain = Renderer::Screenshot() == plain;
    if (SecondsAtRest(shine, time) > 0) {
      EXPECT_TRUE(looksPlain) << shine.Name() << " rests at " << time << " s";
      seen.resting.push_back(time);
      rested = true;
    } else if (!looksPlain) {
      seen.lit.push_back(time);
      if (std::exchange(rested, false)) ++seen.runsAfterARest;
    }
  }
  return seen;
}

}  // namespace Brackenhold::Testing
