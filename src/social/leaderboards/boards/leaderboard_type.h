// The boards that the screens ask for, and how each splits into a category and a scope.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Social::Leaderboards {

enum class LeaderboardType {
  Weekly = 0,
  Global = 1,
  Relative = 2,
  OverallXpGlobal = 3,
  OverallXpRelative = 4,
  DailyChallengeGlobal = 5,
  DailyChallengeRelative = 6,
  JourneyLevelGlobal = 7,
  JourneyLevelRelative = 8,
  WeeklyFriends = 9,
  MarathonFriends = 10,
  OverallXpFriends = 11,
  DailyChallengeFriends = 12,
  JourneyLevelFriends = 13,
};
LURBIN_ENUM_NAMES(LeaderboardType, Weekly, Global, Relative, OverallXpGlobal, OverallXpRelative, DailyChallengeGlobal,
                  DailyChallengeRelative, JourneyLevelGlobal, JourneyLevelRelative, WeeklyFriends, MarathonFriends,
                  OverallXpFriends, DailyChallengeFriends, JourneyLevelFriends);

enum class LeaderboardCategory { Weekly = 0, OverallXp = 1, Marathon = 2, DailyChallenge = 3, JourneyLevel = 4 };
LURBIN_ENUM_NAMES(LeaderboardCategory, Weekly, OverallXp, Marathon, DailyChallenge, JourneyLevel);

enum class LeaderboardScope { Global = 0, Relative = 1, Friends = 2 };
LURBIN_ENUM_NAMES(LeaderboardScope, Global, Relative, Friends);

/// Values outside the enumerations throw `std::out_of_range` naming the argument.
namespace LeaderboardSelection {

LeaderboardCategory Category(LeaderboardType type);
bool IsFriends(LeaderboardType type);
/// The four relative kinds only; the weekly board's mode is the remote configuration's.
bool IsRelative(LeaderboardType type);
LeaderboardScope Scope(LeaderboardType type);
LeaderboardType For(LeaderboardCategory category, bool relative);
LeaderboardType For(LeaderboardCategory category, LeaderboardScope scope);

}  // namespace LeaderboardSelection
}  // namespace Brackenhold::Social::Leaderboards
