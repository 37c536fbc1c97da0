/*
 * Fills the profile widgets with figures and keeps the tab strip and the request count in step
 * with the friends service. The chart and the medal panel are passive: a caller hands them
 * numbers, and they work out bar widths, colours and what to hide. The request badge and the tab
 * strip listen to FriendsService::Changed between OnActivated and OnDeactivated, and refresh once
 * on activation to catch up with what they missed. Choosing a tab goes through
 * ProfileTabsView::Select, which settles the tab before it tells its listeners.
 */
#include "social/friends/profile/views/profile_widgets.h"

#include <algorithm>
#include <array>

#include "engine/core/format.h"
#include "game/content/unlockable_content.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Social::Friends {

// With six rows, the first five take the wins at guesses 1 to 5 and the last takes the wins at 6
// or more. The values then go through the other overload.
void ProfileGuessDistributionView::SetDistribution(const Game::StatsSaveDataModel& stats) {
  const auto count = static_cast<int>(_wiring.rows.size());
  // Without rows there is no last row to take the "or more" count.
  if (count == 0) return;
  std::vector<int> values;
  for (int i = 0; i < count - 1; ++i) values.push_back(stats.CountWinsAtAttempt(i + 1));
  values.push_back(stats.CountWinsAtAttemptOrMore(count));
  SetDistribution(values);
}

void ProfileGuessDistributionView::SetDistribution(std::span<const int> values) {
  if (_wiring.rows.empty()) return;
  // Values beyond the last row are neither shown nor counted in the maximum; rows beyond the last
  // value show 0.
  const std::size_t shown = std::min(_wiring.rows.size(), values.size());
  int max = 0;
  for (std::size_t i = 0; i < shown; ++i) max = std::max(max, values[i]);
  _fills.assign(_wiring.rows.size(), 0);
  for (std::size_t i = 0; i < _wiring.rows.size(); ++i) {
    const int value = i < values.size() ? values[i] : 0;
    // The test keeps a chart without wins from dividing by zero.
    const float ratio = max < 1 ? 0 : static_cast<float>(value) / static_cast<float>(max);
    // One win against a maximum of 20 would fill 0.05 and is raised to the minimum, 0.08 by
    // default. A row without wins stays empty.
    const float fill = value >= 1 ? std::max(ratio, _wiring.minimumFill) : 0;
    _fills[i] = fill;
    const DistributionRow& row = _wiring.rows[i];
    // A bar that starts at the right, as a Persian row does, grows to the left.
    const bool fromRight = row.fillRect.Pivot().x > 0.5f;
    // The anchors alone set the width: a fill of 0.2 spans 0 to 0.2 from the left, or 0.8 to 1
    // from the right.
    row.fillRect.SetAnchors({fromRight ? 1 - fill : 0, 0}, {fromRight ? 1 : fill, 1});
    row.fillImage.SetEnabled(fill > 0);
    // Rows that tie for the maximum all get the highlight.
    row.fillImage.SetColor(max > 0 && value == max ? _wiring.highestColor : _wiring.regularColor);
    row.valueText.SetNumber(value);
  }
}

// The best rank is the lowest number from 1 up, and 0 means none: ranks 0, 5 and 2 give 2.
int WeeklyLeaderboardMedalPanelView::GetBestRank(std::span<const Game::LeaderboardRankRecord> records) {
  int best = 0;
  for (const Game::LeaderboardRankRecord& record : records) {
    if (record.rank >= 1 && (best == 0 || record.rank < best)) best = record.rank;
  }
  return best;
}

int WeeklyLeaderboardMedalPanelView::GetBestRank(int gold, int silver, int bronze) {
  return gold >= 1 ? 1 : silver >= 1 ? 2 : bronze >= 1 ? 3 : 0;
}

// Records with the same rank add up. Ranks past 3 bring no medal but can still be the best rank,
// which is taken from the records when the caller's is below 1.
void WeeklyLeaderboardMedalPanelView::SetRecords(std::span<const Game::LeaderboardRankRecord> records, int bestRank) {
  std::array<int, 3> medals{};
  for (const Game::LeaderboardRankRecord& record : records) {
    if (record.count > 0 && record.rank >= 1 && record.rank <= 3) medals[record.rank - 1] += record.count;
  }
  SetCounts(medals[0], medals[1], medals[2], bestRank < 1 ? GetBestRank(records) : bestRank);
}

// With medals the podium shows; with a best rank alone, the rank takes its place; with neither,
// the whole panel hides.
void WeeklyLeaderboardMedalPanelView::SetCounts(int gold, int silver, int bronze, int bestRank) {
  const auto clamp = [](int count) { return std::clamp(count, 0, MaxDisplayedMedalCount); };
  gold = clamp(gold);
  silver = clamp(silver);
  bronze = clamp(bronze);
  _wiring.goldCountText.SetValue(ToText(gold, "N0"));
  _wiring.silverCountText.SetValue(ToText(silver, "N0"));
  _wiring.bronzeCountText.SetValue(ToText(bronze, "N0"));
  // Tested after the clamp, so a negative count is no medal.
  const bool hasMedals = gold > 0 || silver > 0 || bronze > 0;
  if (!hasMedals && bestRank < 1) {
    GetNode().SetActive(false);
    return;
  }
  // An earlier call may have hidden the panel.
  GetNode().SetActive(true);
  SetPodiumContentVisible(hasMedals);
  _wiring.besRankText.SetText(bestRank >= 1 ? ToText(bestRank, "N0") : "");
  _wiring.bestRankContent.SetActive(!hasMedals && bestRank > 0);
  _wiring.titleLocalize.SetTerm(hasMedals ? "Profile/WeeklyMedals" : "Profile/Statics/BestWeeklyRank");
}

std::string FriendRequestsBadge::Format(int count) { return count < 100 ? std::to_string(count) : "99+"; }

// ProfileTabsView switches the node of this badge with the availability of friends, so the count
// is read afresh each time it comes back.
void FriendRequestsBadge::OnActivated() {
  FriendsService::Changed().Add({this, &FriendRequestsBadge::Refresh});
  Refresh();
}

void FriendRequestsBadge::OnDeactivated() { FriendsService::Changed().Remove({this, &FriendRequestsBadge::Refresh}); }

void FriendRequestsBadge::Refresh() {
  const int count = FriendsService::IncomingCount();
  _wiring.visual.SetActive(count > 0);
  _wiring.countText.SetText(Format(count));
}

bool ProfileTabsView::FriendsAvailable() { return !FriendsService::Unavailable(); }

void ProfileTabsView::OnActivated() {
  _wiring.tabs.onChosen.Add({this, &ProfileTabsView::OnChosen});
  FriendsService::Changed().Add({this, &ProfileTabsView::RefreshAvailability});
  RefreshAvailability();
}

void ProfileTabsView::OnDeactivated() {
  _wiring.tabs.onChosen.Remove({this, &ProfileTabsView::OnChosen});
  FriendsService::Changed().Remove({this, &ProfileTabsView::RefreshAvailability});
}

void ProfileTabsView::RefreshAvailability() {
  const bool available = FriendsAvailable();
  _wiring.soonBadge.SetActive(!available);
  _wiring.requestsBadge.SetActive(available);
  _wiring.tabs.ButtonAt(static_cast<int>(ProfileTab::Friends)).SetInteractable(available);
}

// _current is set before Selected is raised, so a listener that asks Current() gets the new tab.
void ProfileTabsView::Select(ProfileTab tab) {
  if (tab == ProfileTab::Friends && !FriendsAvailable()) tab = ProfileTab::Overview;
  _current = tab;
  _wiring.tabs.Choose(static_cast<int>(tab));
  Selected.Raise(tab);
}

// The layout puts UnlockableContent on this same node before this component, and the lookup relies
// on that.
void ProfileStatsContainer::OnCreated() { _lock.CoverWhileLocked(GetNode().Get<Game::UnlockableContent>()); }

}  // namespace Brackenhold::Social::Friends
