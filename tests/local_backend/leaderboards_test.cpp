/*
 * Reports scores and fetches leaderboard pages as several players, then checks ranks, score forms,
 * refusals, relative pages and the coins paid when a week closes. Report and Fetch go through the
 * HTTP routes, while Balance reads the database, so a payout is checked apart from the routes. The
 * order of reports matters, since it decides ties, and so does the clock, since a weekly board
 * closes when the server's time passes its end.
 */
#include "engine/core/date_time.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

constexpr const char* kReport = "/leaderboard/v2/reportscore/";
constexpr const char* kFetch = "/leaderboard/v3/getleaderboard/";

class LeaderboardRoutesTest : public BackendTest {
 public:
  // The score is taken as Json so that a test can send a number, a text or an array as it stands.
  HttpReply Report(const TestBackend::Player& player, const Json& score, std::string_view board = "Global") {
    return backend.Ask(player, "POST", kReport, Json::Object({{"score", score}, {"leaderboard_identifier", board}}));
  }

  Json Fetch(const TestBackend::Player& player, std::string_view board, int count = 50, bool relative = false) {
    const HttpReply reply =
        backend.Ask(player, "POST", kFetch,
                    Json::Object({{"leaderboard_identifier", board}, {"count", count}, {"relative", relative}}));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return Json::Parse(reply.body);
  }

  // Keeps the order of the rows, so comparing the ids compares the ranking.
  static std::vector<std::string> Ids(const Json& page) {
    std::vector<std::string> ids;
    for (const Json& row : page["user_scores"].Items()) ids.push_back(row["uuid"].ToString());
    return ids;
  }

  // A player who was paid nothing has no balance to read and counts as 0.
  int Balance(const TestBackend::Player& player, std::string_view identifier) {
    return backend.Server()
        .Db()
        .Row("SELECT balance FROM balances WHERE player = ? AND identifier = ?", {player.uuid, identifier})["balance"]
        .AsInt()
        .value_or(0);
  }
};

TEST_F(LeaderboardRoutesTest, RanksFollowTheScoreThenTheEarlierReport) {
  const auto a = backend.RegisterPlayer();
  const auto b = backend.RegisterPlayer();
  const auto c = backend.RegisterPlayer();
  EXPECT_EQ(Report(a, 10).status, 200);
  // A score sent as text counts as its number: 12 puts b above the two tens. Of those, a reported
  // before c, so c is third.
  EXPECT_EQ(Report(b, "12").status, 200);
  const Json own = Json::Parse(Report(c, 10).body);
  EXPECT_EQ(own["rank"], Json(3));
  EXPECT_EQ(own["score_scientific"], Json::Object({{"mantissa", 10}, {"exponent", 0}}));
  EXPECT_EQ(Ids(Fetch(a, "Global")), (std::vector{b.uuid, a.uuid, c.uuid}));

  // An all-time board keeps the best score, a weekly one the latest.
  Report(b, 5);
  Report(b, 5, "GlobalWeekly2");
  Report(b, 2, "GlobalWeekly2");
  // The 5 reported after 12 changed nothing here, as b still leads the two tens. On the weekly
  // board 2 replaced 5 although it is lower.
  EXPECT_EQ(Fetch(a, "Global")["user_scores"][0]["uuid"], Json(b.uuid));
  const Json weekly = Fetch(a, "GlobalWeekly2");
  EXPECT_EQ(weekly["user_scores"][0]["score_scientific"]["mantissa"], Json(2));
  EXPECT_TRUE(weekly["next_reset"].IsInteger());
  EXPECT_FALSE(Fetch(a, "Global").Has("next_reset"));

  const Json fraction = Json::Parse(Report(a, 12.5, "OverallXp").body);
  // The mantissa is a whole number: 12.5 is 125 times ten to the power of -1.
  EXPECT_EQ(fraction["score_scientific"], Json::Object({{"mantissa", 125}, {"exponent", -1}}));
}

TEST_F(LeaderboardRoutesTest, BadRequestsAreRefused) {
  const auto a = backend.RegisterPlayer();
  EXPECT_EQ(Report(a, -1).status, 400);
  EXPECT_EQ(Report(a, "lots").status, 400);
  EXPECT_EQ(Report(a, Json::Array()).status, 400);
  EXPECT_EQ(Report(a, 1, "Nope").status, 404);
  // One below and one above the accepted range of 1 to 100.
  for (const int count : {0, 101}) {
    EXPECT_EQ(
        backend.Ask(a, "POST", kFetch, Json::Object({{"leaderboard_identifier", "Global"}, {"count", count}})).status,
        400);
  }
  const Json board = Json::Object({{"leaderboard_identifier", "Global"}});
  // The reports refused above left no score behind, so there is nothing to delete until the 3 is
  // reported.
  EXPECT_EQ(backend.Ask(a, "DELETE", kReport, board).status, 404);
  Report(a, 3);
  EXPECT_EQ(backend.Ask(a, "DELETE", kReport, board).status, 204);
}

TEST_F(LeaderboardRoutesTest, TheRelativePageStandsAroundThePlayerClippedAtTheTop) {
  std::vector<TestBackend::Player> players;
  // The player at index i has 20 - i points and so stands at rank i + 1. The reference from
  // emplace_back is used up before the next registration can move the vector's elements.
  for (int score = 20; score >= 1; --score) Report(players.emplace_back(backend.RegisterPlayer()), score);
  // Five rows around index 10 are two above, the player and two below: indexes 8 to 12, with 12
  // down to 8 points. The leader has nobody above and comes first, and a player without a score
  // gets an empty page.
  const auto page = Ids(Fetch(players[10], "Global", 5, true));
  EXPECT_EQ(page,
            (std::vector{players[8].uuid, players[9].uuid, players[10].uuid, players[11].uuid, players[12].uuid}));
  EXPECT_EQ(Ids(Fetch(players[0], "Global", 5, true)).front(), players[0].uuid);
  EXPECT_TRUE(Ids(Fetch(backend.RegisterPlayer(), "Global", 5, true)).empty());
}

TEST_F(LeaderboardRoutesTest, AClosedWeekPaysItsRankedPlayersOnce) {
  const auto first = backend.RegisterPlayer();
  const auto second = backend.RegisterPlayer();
  Report(first, 90, "GlobalWeekly2");
  Report(second, 40, "GlobalWeekly2");
  backend.Server().Run("end-week");
  EXPECT_EQ(Balance(first, "WeeklyCoin"), 1000);
  EXPECT_EQ(Balance(second, "WeeklyCoin"), 700);

  // The next week starts empty, and closes once when the server's time passes its end.
  const auto next = backend.RegisterPlayer();
  EXPECT_TRUE(Ids(Fetch(next, "GlobalWeekly2")).empty());
  Report(next, 5, "GlobalWeekly2");
  // Eight days are longer than a week, so the end of the running week is passed wherever in it the
  // test began.
  clock->MoveWallClock(8 * 24 * 3600);
  const auto later = backend.RegisterPlayer();
  Fetch(later, "Global");
  // Both requests come after the end of the week. Had each of them closed it, next would hold 2000
  // instead of 1000; and second, who did not play that week, keeps the 700 from the one before.
  Fetch(later, "GlobalWeekly2");
  EXPECT_EQ(Balance(next, "WeeklyCoin"), 1000);
  EXPECT_EQ(Balance(second, "WeeklyCoin"), 700);
}

}  // namespace
}  // namespace Brackenhold::Testing
