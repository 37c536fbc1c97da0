// Where the daily-challenge calendar was opened from: the data of its panel.
#pragma once

namespace Brackenhold::Meta::Daily {

enum class DailyChallengeCalendarOpenSource { FromMenu = 0, FromGameplay = 1 };

}  // namespace Brackenhold::Meta::Daily
