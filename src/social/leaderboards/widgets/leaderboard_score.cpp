/*
 * Turns a score and its board type into what the row shows: the category picks either the number
 * with an icon or a localized phrase. Both groups are switched on every call, so one row can serve
 * different boards in turn.
 */
#include "social/leaderboards/widgets/leaderboard_score.h"

#include <fmt/format.h>

#include "engine/scene/node.h"

namespace Brackenhold::Social::Leaderboards {

void LeaderboardScore::SetScore(double score, LeaderboardType leaderboardType) {
  const LeaderboardCategory category = LeaderboardSelection::Category(leaderboardType);
  // Undoes the reversal that an earlier DailyChallenge score left behind.
  _wiring.layoutGroup.SetReversed(false);
  // The shortest form: a whole score shows no decimals.
  const std::string text = fmt::format("{}", score);

  const bool inWords = category == LeaderboardCategory::DailyChallenge || category == LeaderboardCategory::JourneyLevel;
  _wiring.textIconParent.SetActive(!inWords);
  _wiring.textBaseParent.SetActive(inWords);
  if (inWords) {
    if (category == LeaderboardCategory::DailyChallenge) _wiring.layoutGroup.SetReversed(true);
    _wiring.textLocalize.SetTerm(category == LeaderboardCategory::DailyChallenge ? "Day" : "Profile/Statics/Level",
                                 {{"value", text}});
    return;
  }
  _wiring.scoreBlock.SetText(text);
  // Any category other than Marathon that gets this far shows the XP icon.
  const bool streak = category == LeaderboardCategory::Marathon;
  _wiring.icon.GetNode().SetActive(true);
  _wiring.icon.SetSprite(streak ? _wiring.streakIcon : _wiring.xpIcon);
}

}  // namespace Brackenhold::Social::Leaderboards
