/*
 * Checks how links and pushes turn into routes, the values that say where in the duels to take the
 * player. A link is judged by its host, its code and its token, a push by its type and the data
 * that comes with it. Input that has nothing to do with duels gives a route that is none.
 */
#include "duels/links/duel_routes.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using Duels::DuelRoute;
using Duels::DuelRouteKind;
namespace DuelPushRoute = Duels::DuelPushRoute;

using DuelRoutesTest = EngineTest;

TEST_F(DuelRoutesTest, AShortCodeJoinsAndAPlayersIdOrAnyLinkWithATokenOpensAnInvite) {
  const DuelRoute join = Duels::DuelLinks::RouteFor("https://lurbin.example/d/ab2c");
  EXPECT_EQ(join.Kind, DuelRouteKind::JoinCode);
  EXPECT_EQ(join.JoinCode, "AB2C");
  EXPECT_EQ(join.Source, "link");

  // The same four-character code that joined above is now read as the inviter's public id, because
  // a token comes with it.
  const DuelRoute withToken = Duels::DuelLinks::RouteFor("https://lurbin.example/d/ab2c?t=tok&match=m1");
  EXPECT_EQ(withToken.Kind, DuelRouteKind::AcceptInvite);
  EXPECT_EQ(withToken.InviterPublicId, "AB2C");
  EXPECT_EQ(withToken.Token, "tok");
  EXPECT_EQ(withToken.MatchId, "m1");

  // Eight characters are taken for a player's id, so no token is needed.
  EXPECT_EQ(Duels::DuelLinks::RouteFor("https://lurbin.example/d/ab12cd34").Kind, DuelRouteKind::AcceptInvite);
  EXPECT_TRUE(Duels::DuelLinks::RouteFor("https://elsewhere.example/d/ab2c").IsNone());
  EXPECT_TRUE(Duels::DuelLinks::RouteFor("not a link").IsNone());
}

TEST_F(DuelRoutesTest, DuelPushesBecomeRoutesAndForegroundToasts) {
  // The match id is passed as nullopt below, so it has to come out of the group key without the
  // part up to the colon: matches:m7 gives m7. The version is read from text.
  const std::map<std::string, std::string> data = {{"group_key", "matches:m7"}, {"version", "4"}};
  const DuelRoute opened = DuelPushRoute::FromPush("match_nudge", std::nullopt, &data, true);
  EXPECT_EQ(opened.Kind, DuelRouteKind::Match);
  EXPECT_EQ(opened.MatchId, "m7");
  EXPECT_EQ(opened.Version, 4);
  EXPECT_EQ(opened.Source, "push");
  // A party push leads to the lobby even though an id comes with it.
  EXPECT_EQ(DuelPushRoute::FromPush("match_party", std::string("m7"), nullptr, false).Kind, DuelRouteKind::Lobby);
  EXPECT_TRUE(DuelPushRoute::FromPush("friend_request", std::string("x"), nullptr, true).IsNone());
  EXPECT_EQ(DuelPushRoute::ForegroundTerm("match_invite", Duels::Core::DuelOrigin::Random),
            "Duels/Toast/OpponentFound");
  EXPECT_EQ(DuelPushRoute::ForegroundTerm("match_invite", Duels::Core::DuelOrigin::Friend),
            "Duels/Toast/InviteAccepted");
  EXPECT_EQ(DuelPushRoute::ForegroundTerm("match_party", Duels::Core::DuelOrigin::Friend), std::nullopt);

  DuelRoute other = opened;
  other.Source = "foreground";
  EXPECT_EQ(other, opened) << "the source takes no part";
  const DuelRoute fromTheRound{.Kind = DuelRouteKind::Match, .Source = "round"};
  EXPECT_FALSE(fromTheRound.FromOutside());
  // No version is set, so nothing follows the v.
  EXPECT_EQ(DuelRoute::ForJoinCode("ABCD", "typed").ToText(), "JoinCode ABCD v (typed)");
}

}  // namespace
}  // namespace Brackenhold::Testing
