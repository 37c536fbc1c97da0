// A returning English player whom no lesson, question of language or day's reward stops between the counts of a
// benchmark that plays the whole game.
#pragma once

#include <fmt/format.h>

#include <cstdint>

#include "drive/profiles.h"
#include "engine/core/date_time.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Bench {

/// To be called before the first frame, with the device's time.
inline void PrepareReturningPlayer(std::int64_t nowTicks) {
  Drive::Profiles::EnglishPastTheLessons();
  // The day's reward taken for the week, so that its panel does not open by itself.
  Prefs::SetString("Daily_Reward", fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{0},)"
                                               R"("nextClaimedTimestamp":{1},"lastOpenedTimestamp":{0},)"
                                               R"("isRewardReady":false}})",
                                               nowTicks, nowTicks + 7 * TimeSpan::kTicksPerDay));
}

}  // namespace Brackenhold::Bench
