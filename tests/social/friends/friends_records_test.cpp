/*
 * Checks the friends records: the state that keeps lists, counts and relations, the parser of
 * player codes, the analytics names and the daily limit on request popups. Lists enter the state
 * through SetList, Apply edits them after an action, and the counts that come with a later list
 * show whether another list is outdated. The popup limit alone needs the engine fixture, as it
 * keeps its entries in Prefs.
 */
#include "engine/storage/prefs.h"
#include "social/friends/friend_request_popup_limit.h"
#include "social/friends/friends_analytics.h"
#include "social/friends/friends_state.h"
#include "social/friends/player_code.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;

FriendEntry Player(std::string uuid, std::string since = "") {
  FriendEntry entry;
  entry.uuid = std::move(uuid);
  entry.since = std::move(since);
  return entry;
}

FriendList ListOf(std::vector<FriendEntry> users, FriendCounts counts) {
  FriendList list;
  list.users = std::move(users);
  list.counts = counts;
  return list;
}

TEST(FriendsStateTest, AnAcceptMovesThePlayerAndRaisesTheExpectedCounts) {
  FriendsState state;
  state.SetList(FriendListKind::Incoming, ListOf({Player("b", "t1")}, {.friends = 1, .incoming = 1}));
  state.SetList(FriendListKind::Friends, ListOf({Player("a", "t0")}, {.friends = 1, .incoming = 1}));
  // The entry passed in has no since, so the last argument supplies it. The player leaves Incoming
  // and goes to the front of Friends, before "a".
  state.Apply(FriendAction::Accept, FriendStatus::FriendshipCreated, Player("b"), "now");

  EXPECT_EQ(state.RelationOf("b", "me"), FriendRelation::Friend);
  EXPECT_EQ(state.Get(FriendListKind::Friends).front().uuid, "b");
  EXPECT_EQ(state.Get(FriendListKind::Friends).front().since, "now");
  EXPECT_EQ(state.Count(FriendListKind::Incoming), 0);

  // This answer is for Outgoing, yet its counts cover Friends too. The accept raised the expected
  // number of friends from 1 to 2, so 2 agrees and the 3 below does not.
  state.SetList(FriendListKind::Outgoing, ListOf({}, {.friends = 2, .incoming = 0}));
  EXPECT_FALSE(state.IsOutdated(FriendListKind::Friends)) << "the accept raised what the server should report";
  EXPECT_FALSE(state.IsOutdated(FriendListKind::Incoming));
  state.SetList(FriendListKind::Outgoing, ListOf({}, {.friends = 3, .incoming = 0}));
  EXPECT_TRUE(state.IsOutdated(FriendListKind::Friends));
  EXPECT_TRUE(state.IsOutdated(FriendListKind::Blocked)) << "never loaded";
}

TEST(FriendsStateTest, EditsOfListsNotLoadedCountWithoutShowing) {
  FriendsState state;
  state.SetList(FriendListKind::Friends, ListOf({Player("a")}, {.friends = 1, .outgoing = 4}));
  state.Apply(FriendAction::Send, FriendStatus::RequestSent, Player("c"));
  EXPECT_TRUE(state.Get(FriendListKind::Outgoing).empty());
  // Outgoing was never loaded, so Get stays empty, but the server's count of 4 goes to 5 and the
  // relation is remembered.
  EXPECT_EQ(state.Count(FriendListKind::Outgoing), 5);
  EXPECT_EQ(state.RelationOf("c", "me"), FriendRelation::Outgoing);
  EXPECT_EQ(state.RelationOf("me", "me"), FriendRelation::Self);

  state.Apply(FriendAction::Cancel, FriendStatus::RequestCancelled, Player("c"));
  // The second cancel finds no request left and takes nothing off: 5 becomes 4, not 3.
  state.Apply(FriendAction::Cancel, FriendStatus::RequestCancelled, Player("c"));
  EXPECT_EQ(state.Count(FriendListKind::Outgoing), 4);

  state.Apply(FriendAction::Send, FriendStatus::FriendNotFound, Player("a"));
  EXPECT_EQ(state.RelationOf("a", "me"), FriendRelation::Friend) << "a send to no one changes nothing";
  // For a removal the same status still drops the local entry, since the friendship it was to end
  // does not exist.
  state.Apply(FriendAction::Remove, FriendStatus::FriendNotFound, Player("a"));
  EXPECT_EQ(state.RelationOf("a", "me"), FriendRelation::None);

  state.Apply(FriendAction::Block, FriendStatus::UserBlocked, Player("d"));
  state.Apply(FriendAction::Block, FriendStatus::UserBlocked, Player("d"));
  EXPECT_EQ(state.Count(FriendListKind::Blocked), 1) << "no second entry";
}

TEST(FriendsStateTest, AListWithoutCountsIsNeverOutdated) {
  FriendsState state;
  FriendList bare;
  // Without counts the Friends list leaves nothing to compare the later count of 9 with.
  bare.counts.reset();
  state.SetList(FriendListKind::Friends, bare);
  EXPECT_FALSE(state.HasCounts());
  state.SetList(FriendListKind::Incoming, ListOf({}, {.friends = 9}));
  EXPECT_FALSE(state.IsOutdated(FriendListKind::Friends));
}

TEST(PlayerCodeTest, WhatPlayersTypeOrPasteBecomesTheCodeOrNothing) {
  // Each pair holds the raw text and the expected code, with nullptr for text that gives none.
  // Hyphens, spaces and direction marks are dropped, i and l become 1, o becomes 0, and Persian
  // and Arabic digits become Latin ones. Seven or thirteen characters, a U, an exclamation mark or
  // an Arabic letter void the whole text.
  const std::pair<const char*, const char*> cases[] = {
      {"abcd-efgh", "ABCDEFGH"}, {"  ab cd  ef gh ", "ABCDEFGH"},  {"i1l1o0o0", "11110000"},
      {"۱۲۳۴۵۶۷۸", "12345678"},  {"١٢٣4۵۶ab", "123456AB"},         {"\u200f\u2067AB12CD34\u2069\u200e", "AB12CD34"},
      {"AB12CD3", nullptr},      {"AB12CD34EF56", "AB12CD34EF56"}, {"AB12CD34EF567", nullptr},
      {"AB12CDU4", nullptr},     {"AB12CD34!", nullptr},           {"AB12CDج4", nullptr},
      {"   ", nullptr},
  };
  for (const auto& [raw, code] : cases) {
    // The test for nullptr is needed because a std::string must not be built from a null pointer.
    EXPECT_EQ(PlayerCode::Normalize(raw), code ? std::optional<std::string>(code) : std::nullopt) << raw;
  }
  EXPECT_TRUE(PlayerCode::IsSame("abcd efgh", "ABCDEFGH"));
  // Equal text is not enough: "x" is no code, and two invalid texts do not match.
  EXPECT_FALSE(PlayerCode::IsSame("x", "x"));
}

TEST(FriendsAnalyticsTest, ASuccessReportsTwiceWhereTheOlderNamesHadItAndAFailureOnce) {
  const auto sent = FriendsAnalytics::ForAction(FriendAction::Send, "RequestSent", true);
  // ASSERT ends the test on a wrong size, as indexing a shorter vector below would be undefined.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].second, (EventSteps{"Friends", "Send"}));
  EXPECT_EQ(sent[1].second, (EventSteps{"UserInteraction", "Friends", "Send", "RequestSent"}));
  const auto failed = FriendsAnalytics::ForAction(FriendAction::Block, "Error", false);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].second, (EventSteps{"Friends", "Failed"}));
  EXPECT_EQ(FriendsAnalytics::ForInvite("Cancelled", {}, {}).at(0).second, (EventSteps{"Friends", "Invite", "Error"}));
  EXPECT_EQ(FriendsAnalytics::EventNames().size(), 12u);
  EXPECT_EQ(FriendsAnalytics::LegacyNames().size(), 4u);
}

using RequestPopupLimitTest = EngineTest;

TEST_F(RequestPopupLimitTest, OnePopupASenderADay) {
  DateTime now(2026, 10, 5, 12, 0, 0, TimeKind::Utc);
  // The hook refers to now itself, so assigning to now moves the limiter's time.
  FriendRequestPopupLimit::UtcNow() = [&] { return now; };
  EXPECT_TRUE(FriendRequestPopupLimit::TryShow("me", "b"));
  EXPECT_FALSE(FriendRequestPopupLimit::TryShow("me", "b"));
  EXPECT_TRUE(FriendRequestPopupLimit::TryShow("me", "c"));
  // Exactly 24 hours are enough for the same sender to show again.
  now = now.AddHours(24);
  EXPECT_TRUE(FriendRequestPopupLimit::TryShow("me", "b"));
  EXPECT_TRUE(FriendRequestPopupLimit::TryShow("", "b"));
  // With an empty account id the popup shows, but nothing is stored under the bare prefix.
  EXPECT_FALSE(Prefs::HasKey("Friends.RequestPopups."));

  // A clock turned back leaves an entry a day in the future, which does not count.
  now = now.AddHours(-25);
  // The entry for "b" dates from 6 October 12:00, while now is 5 October 11:00, 25 hours before
  // it.
  EXPECT_TRUE(FriendRequestPopupLimit::TryShow("me", "b"));
  Prefs::SetString("Friends.RequestPopups.me", "{not json");
  // Unreadable text counts as no entries: the popup shows and the problem is logged once.
  EXPECT_TRUE(FriendRequestPopupLimit::TryShow("me", "b"));
  EXPECT_EQ(CountLogged("Could not read shown request popups"), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
