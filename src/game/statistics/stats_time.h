// Day arithmetic on UTC tick counts, where anything below 1 stands for no time.
#pragma once

#include <cstdint>

namespace Brackenhold::Game::StatsTime {

std::int64_t Now();
/// Whole days since 0001-01-01; 0 for no time.
std::int64_t DayNumber(std::int64_t ticks);
/// Calendar days until today, never negative; -1 for no time.
int DaysSince(std::int64_t ticks);
/// With the fraction; 1 unless `fromTicks` is a time before `toTicks`.
double DaysBetweenPrecise(std::int64_t fromTicks, std::int64_t toTicks);

}  // namespace Brackenhold::Game::StatsTime
