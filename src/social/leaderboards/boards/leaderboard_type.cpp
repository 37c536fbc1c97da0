/*
 * Converts between a board kind and its pair of category and scope, using two constant tables. One
 * is indexed by the numeric value of the kind, the other by that of the category, so both lean on
 * the enumerators' values in the header. Table lookups check the index first, while the scope
 * tests compare enumerators directly.
 */
#include "social/leaderboards/boards/leaderboard_type.h"

#include <array>
#include <stdexcept>

namespace Brackenhold::Social::Leaderboards::LeaderboardSelection {
namespace {

using enum LeaderboardType;
using Category_ = LeaderboardCategory;

// Entry n belongs to the kind with value n, so a kind added to the enum needs its entry at the
// same position. For example, JourneyLevelGlobal is 7 and reads the eighth entry, JourneyLevel.
constexpr std::array kCategories = {Category_::Weekly,         Category_::Marathon,     Category_::Marathon,
                                    Category_::OverallXp,      Category_::OverallXp,    Category_::DailyChallenge,
                                    Category_::DailyChallenge, Category_::JourneyLevel, Category_::JourneyLevel,
                                    Category_::Weekly,         Category_::Marathon,     Category_::OverallXp,
                                    Category_::DailyChallenge, Category_::JourneyLevel};

/// By category: the global kind, the relative kind and the friends kind.
struct Kinds {
  LeaderboardType global;
  LeaderboardType relative;
  LeaderboardType friends;
};

// Rows follow the category values, which put OverallXp (1) before Marathon (2). Weekly has no
// relative kind, so Weekly fills both columns.
constexpr std::array<Kinds, 5> kKinds = {{
    {Weekly, Weekly, WeeklyFriends},
    {OverallXpGlobal, OverallXpRelative, OverallXpFriends},
    {Global, Relative, MarathonFriends},
    {DailyChallengeGlobal, DailyChallengeRelative, DailyChallengeFriends},
    {JourneyLevelGlobal, JourneyLevelRelative, JourneyLevelFriends},
}};

const Kinds& KindsOf(LeaderboardCategory category) {
  // A negative value turns into a huge unsigned one, so the single comparison below catches both
  // ends.
  const auto index = static_cast<std::size_t>(category);
  if (index >= kKinds.size()) throw std::out_of_range("category");
  return kKinds[index];
}

}  // namespace

LeaderboardCategory Category(LeaderboardType type) {
  const auto index = static_cast<std::size_t>(type);
  if (index >= kCategories.size()) throw std::out_of_range("type");
  return kCategories[index];
}

// Relies on the friends kinds being contiguous, from 9 to 13.
bool IsFriends(LeaderboardType type) { return type >= WeeklyFriends && type <= JourneyLevelFriends; }

bool IsRelative(LeaderboardType type) {
  return type == Relative || type == OverallXpRelative || type == DailyChallengeRelative ||
         type == JourneyLevelRelative;
}

LeaderboardScope Scope(LeaderboardType type) {
  if (IsFriends(type)) return LeaderboardScope::Friends;
  return IsRelative(type) ? LeaderboardScope::Relative : LeaderboardScope::Global;
}

// For Weekly the flag makes no difference, so Scope of the result is Global even when relative was
// asked for.
LeaderboardType For(LeaderboardCategory category, bool relative) {
  const Kinds& kinds = KindsOf(category);
  return relative ? kinds.relative : kinds.global;
}

LeaderboardType For(LeaderboardCategory category, LeaderboardScope scope) {
  if (scope == LeaderboardScope::Friends) return KindsOf(category).friends;
  return For(category, scope == LeaderboardScope::Relative);
}

}  // namespace Brackenhold::Social::Leaderboards::LeaderboardSelection
