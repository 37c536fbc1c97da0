// Where the daily-challenge calendar was opened from: the data of its panel.
#pragma once

namespace Brackenhold::Daily {

enum class DailyChallengeCalendarOpenSource { FromMenu = 0, FromGameplay = 1 };

}  // namespace Brackenhold::Daily
