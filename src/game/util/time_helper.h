// Remaining time and the texts of timers. Times are UTC ticks of 100 ns.
#pragma once

#include <cstdint>
#include <string>

#include "game/records/language_type.h"

namespace Brackenhold::Game::TimeHelper {

/// Never negative.
std::int64_t GetRemainingTimeTicks(std::int64_t endTime);
std::int64_t GetRemainingTimeTicks(std::int64_t startTime, std::int64_t endTime);
bool IsTimeExpired(std::int64_t endTime);

/// Whole days from `pastTime` to now.
int GetDaysDifference(std::int64_t pastTime);
/// Start minus end: positive only when `startTime` is the later one.
int GetDaysDifference(std::int64_t startTime, std::int64_t endTime);

/// "25:03:04"; the hours do not wrap.
std::string FormatTimer(std::int64_t ticks);
/// From one day on, the whole days plus one ("2 D" for 36 hours); below that, `FormatTimer`.
std::string FormatTimeWithLanguage(std::int64_t ticks, LanguageType language);
std::string FormatTimeFromMilliseconds(std::int64_t milliseconds);

std::string GetRemainTimeStringHMS(std::int64_t endTime);
/// From one day on, the whole days ("1 D" for 36 hours).
std::string GetRemainTimeStringDHMS(std::int64_t endTime, LanguageType language);

/// "3 H". The type tells the unit: 64 bits are ticks, an `int` is minutes.
std::string GetTotalHours(std::int64_t ticks, LanguageType language);
std::string GetTotalHours(int minutes, LanguageType language);

}  // namespace Brackenhold::Game::TimeHelper
