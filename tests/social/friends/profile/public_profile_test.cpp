/*
 * Opens the public profile view with different requests and checks which state comes up: loaded,
 * or unavailable with a title that tells the reason. A request combines a leaderboard row, the
 * board's type, a cached profile if there is one, a mark for a player known to have none and a
 * callback for the fetched result. Answers carry the version of the request they belong to, so a
 * late one cannot replace what is shown. The last test maps friend relations to the terms of their
 * button.
 */
#include <gmock/gmock.h>

#include "drive/sample_players.h"
#include "social/friends/profile/friends/public_profile_friend_button.h"
#include "social/friends/profile/views/profile_widgets.h"
#include "social/friends/profile/views/public_profile_view.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;
using CloudSave::PublicProfile::PublicProfileModel;
using Social::Leaderboards::LeaderboardProfileModel;
using Social::Leaderboards::LeaderboardType;
using testing::Contains;
using testing::Not;

LeaderboardProfileModel Row(std::int64_t score) { return Drive::SamplePlayers::BoardRow("Mina 7", 4, score); }

/// Without medals, unless a test gives some.
PublicProfileModel Published() {
  // The sample brings its own statistics, 4,800 cups and a best streak of 21, which a row's score
  // has to beat in order to show.
  PublicProfileModel profile = Drive::SamplePlayers::Published(Row(0));
  profile.weeklyLeaderboardRankRecords.clear();
  return profile;
}

class PublicProfileTest : public ScreenTest {
 protected:
  PublicProfileView& Show(std::optional<PublicProfileViewRequest> request) {
    // A test may call this several times, so a panel left open by the previous call is closed
    // first and given time to go.
    Ui::PanelSignals::HidePanel->Dispatch({LurbinPanelIds::PUBLICPROFILEVIEW});
    RunFor(0.6);
    // Without a request the panel gets empty data, as when it is opened with nothing to show.
    ShowPanel(LurbinPanelIds::PUBLICPROFILEVIEW, request ? Ui::PanelData(*request) : Ui::PanelData());
    return *Scenes::Find<PublicProfileView>();
  }
  static std::string CardValue(std::string_view card) {
    return Named(card).FindDescendant("Value")->Get<Label>()->Text();
  }
  static bool IsShown(std::string_view name) {
    // A node that does not exist counts as not shown, and so does one under an inactive parent.
    const Node* node = Root().FindDescendant(name);
    return node && node->IsActiveInHierarchy();
  }
  // Compares the term and not the text, so the checks do not depend on the language.
  static std::string UnavailableTitle() { return Named("UnavailableTitle").Get<LocalizedLabel>()->Term(); }
};

TEST_F(PublicProfileTest, ACachedProfileShowsAtOnceAndABoardsNewerScoreRaisesItsStatistic) {
  // A weekly score raises the cups and a global one the streak: 5,000 is above 4,800 and 30 is
  // above 21. A global score of 3 is lower than the published 21 and changes nothing.
  const std::vector<std::tuple<LeaderboardType, std::int64_t, std::string, std::string>> cases = {
      {LeaderboardType::Weekly, 5000, "5,000", "21"},
      {LeaderboardType::Global, 30, "4,800", "30"},
      {LeaderboardType::Global, 3, "4,800", "21"},
  };
  for (const auto& [type, score, cups, streak] : cases) {
    Show(PublicProfileViewRequest(Row(score), type, Published(), false, nullptr, true));
    EXPECT_TRUE(IsShown("Loaded"));
    EXPECT_EQ(CardValue("TotalCups"), cups) << score;
    EXPECT_EQ(CardValue("BestStreak"), streak) << score;
  }
  EXPECT_THAT(Texts(), Contains("1,234"));
  EXPECT_THAT(Texts(), Contains("87.5%"));
  EXPECT_THAT(Texts(), Contains("3.4"));
  // The requests above end in true, which keeps the row's standing in view; a friends row passes
  // false.
  EXPECT_TRUE(IsShown("Standing"));
}

TEST_F(PublicProfileTest, NoRequestOrAPlayerKnownToHaveNoProfileIsUnavailableAndAsksNothing) {
  Show(std::nullopt);
  EXPECT_TRUE(IsShown("Unavailable"));
  EXPECT_EQ(UnavailableTitle(), PublicProfileView::UnavailableTitleTerm);
  // The fourth argument marks a player known to have no profile. A fetch would fail here and bring
  // up the title about the connection, so this title shows that none was tried.
  Show(PublicProfileViewRequest(Row(10), LeaderboardType::Global, std::nullopt, true, nullptr, true));
  EXPECT_TRUE(IsShown("Unavailable"));
  EXPECT_EQ(UnavailableTitle(), PublicProfileView::UnavailableTitleTerm);
  EXPECT_THAT(Texts(), Contains("Mina 7")) << "the row's name shows";
  LeaderboardProfileModel nobody = Row(10);
  // A blank id names nobody who could be looked up, so it ends as unavailable without a fetch too.
  nobody.playerId = " ";
  Show(PublicProfileViewRequest(nobody, LeaderboardType::Global, std::nullopt, false, nullptr, true));
  EXPECT_EQ(UnavailableTitle(), PublicProfileView::UnavailableTitleTerm);
}

TEST_F(PublicProfileTest, OnlyTheAnswerOfTheLatestRequestIsShownAndAFriendsRowHidesTheStanding) {
  std::vector<bool> resolved;
  // With neither a cached profile nor the mark that there is none, the view has to fetch.
  PublicProfileView& view = Show(PublicProfileViewRequest(
      Row(10), LeaderboardType::Global, std::nullopt, false,
      [&resolved](const std::optional<PublicProfileModel>& profile) { resolved.push_back(profile.has_value()); },
      false));
  RunFor(0.5);
  // Signed out here, the fetch fails at once: the player is asked to check the connection, and the caller learns
  // nothing, since the player may well have a profile.
  EXPECT_EQ(UnavailableTitle(), PublicProfileView::CheckInternetTerm);
  EXPECT_TRUE(resolved.empty());
  EXPECT_FALSE(IsShown("Standing"));

  // An answer is accepted only under the current version. One that carries the number before it is
  // dropped, be it a profile or a failure.
  const int version = view.RequestVersion();
  view.OnProfileLoaded(version - 1, Published());
  EXPECT_FALSE(IsShown("Loaded")) << "an earlier request's answer";
  // The failed fetch did not use up the version, so a profile that arrives under it still replaces
  // the unavailable state.
  view.OnProfileLoaded(version, Published());
  EXPECT_TRUE(IsShown("Loaded"));
  view.OnProfileUnavailable(version - 1, "late");
  EXPECT_TRUE(IsShown("Loaded"));
  // Cancelling makes the current version out of date without a new request, so even the number
  // accepted above is now ignored and the loaded profile stays.
  view.CancelPendingRequest();
  view.OnProfileLoaded(version, std::nullopt);
  EXPECT_TRUE(IsShown("Loaded")) << "a cancelled request's answer";
}

TEST_F(PublicProfileTest, APlayerWithNeitherMedalsNorABestRankShowsNoMedals) {
  Show(PublicProfileViewRequest(Row(10), LeaderboardType::Global, Published(), false, nullptr, true));
  EXPECT_FALSE(Scenes::Find<WeeklyLeaderboardMedalPanelView>(Search::IncludeInactive)->GetNode().IsActiveSelf());
  PublicProfileModel medalled = Published();
  // A single first-place record is enough to bring the panel up.
  medalled.weeklyLeaderboardRankRecords = {{.rank = 1, .count = 2}};
  Show(PublicProfileViewRequest(Row(10), LeaderboardType::Global, medalled, false, nullptr, true));
  EXPECT_TRUE(Scenes::Find<WeeklyLeaderboardMedalPanelView>(Search::IncludeInactive)->GetNode().IsActiveSelf());
}

TEST(PublicProfileFriendButtonTest, EachRelationHasItsStatusTerm) {
  using enum FriendRelation;
  EXPECT_EQ(PublicProfileFriendButton::TermFor(Friend), "Friends/Button/IsFriend");
  EXPECT_EQ(PublicProfileFriendButton::TermFor(Incoming), "Friends/Button/Accept");
  EXPECT_EQ(PublicProfileFriendButton::TermFor(Outgoing), "Friends/Button/Sent");
  EXPECT_EQ(PublicProfileFriendButton::TermFor(Blocked), "Friends/Button/Unblock");
  EXPECT_EQ(PublicProfileFriendButton::TermFor(None), "Friends/Button/Add");
  // The player's own profile has no term of its own and shares the one for no relation.
  EXPECT_EQ(PublicProfileFriendButton::TermFor(Self), "Friends/Button/Add");
}

}  // namespace
}  // namespace Brackenhold::Testing
