// The challenge that the calendar chose and the daily mode plays.
#pragma once

#include <optional>
#include <string>

#include "engine/core/per_run.h"
#include "foundation/variables/variable.h"

namespace Brackenhold::Meta::Daily {

struct DailyChallengeSelectionData {
  int dayIndex = 0;
  bool isPlus = false;
  /// The coin price of a replay, which the result views charge again; also given with a free play.
  int cost = 0;
  /// As the player reads them: "Nov" and "17th", or the Persian month's name and the day's number.
  std::string month;
  std::string day;

  /// A selection without its texts is no selection.
  bool HasDate() const { return !month.empty() && !day.empty(); }
};

/// Empty until a challenge was chosen in this run.
using DailyChallengeSelectionVariable = VariableGeneric<std::optional<DailyChallengeSelectionData>>;
inline PerRun<DailyChallengeSelectionVariable> dailyChallengeSelectionVariable;

}  // namespace Brackenhold::Meta::Daily
