/*
 * Keeps one rest function per material name and asks it how long a look stays still; a name
 * without one gets 0, which counts as moving.
 */
#include "engine/render/material_rest.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine {
namespace {

PerRun<std::map<std::string, MaterialRest, std::less<>>> rests;

}  // namespace

void SetMaterialRest(std::string_view name, MaterialRest rest) { (*rests)[std::string(name)] = rest; }

// Copies the function registered at this moment, so `original` must be set first; otherwise
// nothing is registered.
void RestAs(std::string_view name, std::string_view original) {
  if (const auto found = rests->find(original); found != rests->end()) SetMaterialRest(name, found->second);
}

double SecondsAtRest(const Material& material, double time) {
  const auto found = rests->find(material.Name());
  return found == rests->end() ? 0 : found->second(material, time);
}

double SecondsAtRestBetweenRuns(double time, double start, double period, double from, double until) {
  const double sinceStart = time - start;
  if (sinceStart < from) return from - sinceStart;
  // Shifting by `from` puts the result between `from` and `from + period`, so an early run counts
  // towards its own period. With start 10, period 5, from -0.5 and until 1, time 12 gives 2, past
  // 1, so 2.5 seconds remain until 14.5.
  const double intoPeriod = std::fmod(sinceStart - from, period) + from;
  return intoPeriod <= until ? 0 : period + from - intoPeriod;
}

// A property of another type also gives 0.
float NumberOf(const Material& material, std::string_view property) {
  const auto found = material.GetProperties().find(property);
  const float* number = found == material.GetProperties().end() ? nullptr : std::get_if<float>(&found->second);
  return number ? *number : 0;
}

}  // namespace Brackenhold::inline Engine
