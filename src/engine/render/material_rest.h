// When an animated material rests: a band of light that sweeps across now and then looks the same between its runs,
// so a frame need not draw it again then. A material's name stands for its code, which is compiled once per name, so
// its rest is known by the name too.
#pragma once

#include <string_view>

#include "engine/render/material.h"

namespace Brackenhold::inline Engine {

/// From `time`, the seconds for which the material looks as it does whenever it rests, 0 while it moves. It must agree
/// with the code.
using MaterialRest = double (*)(const Material& material, double time);

/// For the materials of that name. Without one, an animated material moves all the time.
void SetMaterialRest(std::string_view name, MaterialRest rest);
/// A material made from the code of the one named `original`, under a name of its own, rests as that one does.
void RestAs(std::string_view name, std::string_view original);
double SecondsAtRest(const Material& material, double time);

/// The rest of a look that moves only from `from` to `until` seconds into each `period`, the first of which begins at
/// `start`; a run may begin a little before its period, with `from` below 0.
double SecondsAtRestBetweenRuns(double time, double start, double period, double from, double until);

/// The value of a number property; 0 for none.
float NumberOf(const Material& material, std::string_view property);

}  // namespace Brackenhold::inline Engine
