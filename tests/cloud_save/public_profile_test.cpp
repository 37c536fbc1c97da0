/*
 * Drives the sync middleware against a test backend and counts the profile posts that result. A
 * finished level asks for a publish, the next write of the statistics lets it go, and the profile
 * is built from the statistics, the level variable and the player's own name. Further tests hold a
 * publish back through a low level, a missing name, an undecided account or held reports. The last
 * two call the provider and the syncer directly.
 */
#include "backend/core/errors/pelm_exception.h"
#include "backend/data/cloud_save/report_hold.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "cloud_save/public_profile/cloud_sync_middleware.h"
#include "cloud_save/public_profile/public_profile_syncer.h"
#include "engine/storage/prefs.h"
#include "game/records/player_level_info.h"
#include "game/statistics/stats_data_variable.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace CloudSave::PublicProfile;

class PublicProfileTest : public BackendTest {
 public:
  // The provider's lambda reads own when called, so a test can change or reset the name after the
  // middleware is built.
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    sync = &Root().AddChild("Sync").Add<CloudSyncMiddleware>(
        {.finishLevel = &finished,
         .publicProfileDataProvider = PublicProfileDataProvider({.playerProfile = [this] { return own; }})});
    RunFrames();
  }

  /// Ten wins in two guesses and three in seven, at Journey level `level`.
  static void Played(int level) {
    Game::StatsSaveDataModel stats;
    for (int win = 0; win < 13; ++win) {
      stats.SubmitGameRecord(Game::Modes::Journey, u"WORD", std::vector<std::u16string>(win < 10 ? 2 : 7, u"x"),
                             Game::Result::Win);
    }
    // The loss makes fourteen games, so 13 wins are 92.86 percent, expected as 92. Its six guesses
    // must not reach the sixth slot of the distribution, which holds just the three wins in seven.
    stats.SubmitGameRecord(Game::Modes::Journey, u"WORD", std::vector<std::u16string>(6, u"x"), Game::Result::Lose);
    Game::statsVariable->SetValue(stats);
    Game::playerLevelInfoVariable->SetValue({.CurrentJourneyLevel = level});
  }

  // Counts over the whole test, so an unchanged number after another level means that level sent
  // nothing.
  int Publishes() {
    const auto sent = backend.Seen("/cloudsave/");
    return static_cast<int>(std::ranges::count_if(sent, [](const auto& exchange) {
      return exchange.request.method == "POST" && exchange.request.body.find("PublicProfile") != std::string::npos;
    }));
  }

  /// As in play: the level's event, then the statistics written with its game.
  void FinishALevel(int level) {
    // The statistics are published again without an edit, so a second call leaves their content as
    // it was.
    finished.Raise({.CurrentLevel = level});
    RunFrames(10);
    Game::statsVariable->Publish();
    RunFrames(10);
  }

  /// The published profile, as another player reads it.
  PublicProfileModel Published() {
    // A newly registered player asks, so the answer shows what others can read rather than what
    // the owner can.
    const TestBackend::Player other = backend.RegisterPlayer();
    const Json answer =
        Json::Parse(backend
                        .Ask(other, "GET",
                             "/cloudsave/?key=PublicProfile&user=" + Pelm::Core::PelmServices::UserInfo().uuid +
                                 "&extra_scopes=PelmPublicUserInfo")
                        .body);
    return FromJson<PublicProfileModel>(answer["value"]);
  }

  Game::FinishLevelGameEvent finished;
  std::optional<OwnProfile> own = OwnProfile{.name = "سارا", .avatarUrl = "fox"};
  CloudSyncMiddleware* sync = nullptr;
};

TEST_F(PublicProfileTest, AFinishedLevelPublishesWhatAnotherPlayerThenReads) {
  Played(6);
  SignIn();
  FinishALevel(6);
  ASSERT_EQ(Publishes(), 1);
  // The event says 7, but Played left the level variable at 6, so the profile built now equals the
  // one already sent.
  FinishALevel(7);
  EXPECT_EQ(Publishes(), 1) << "nothing changed since the backend confirmed it";

  const PublicProfileModel profile = Published();
  EXPECT_EQ(profile.name, "سارا");
  EXPECT_EQ(profile.journeyLevel, 6);
  EXPECT_EQ(profile.totalWins, 13);
  EXPECT_EQ(profile.winRate, 92);
  EXPECT_EQ(profile.guessDistribution, (std::vector<int>{0, 10, 0, 0, 0, 3}));
  EXPECT_EQ(profile.playerId, Pelm::Core::PelmServices::UserInfo().uuid);
  EXPECT_EQ(Await(PublicProfileSyncer::GetAPlayerProfile(profile.playerId)).name, "سارا");
}

// The game's record reaches the statistics after the level's event: a profile sent at the event would lack it.
TEST_F(PublicProfileTest, AFinishedLevelsProfileWaitsForItsGameInTheStatistics) {
  Played(6);
  SignIn();
  // Raised directly, because FinishALevel would also publish the statistics and end the wait.
  finished.Raise({.CurrentLevel = 6});
  RunFrames(10);
  EXPECT_EQ(Publishes(), 0) << "the level's game is not in the statistics yet";
  // One win in a single guess takes totalWins from 13 to 14 and the first slot from 0 to 1, which
  // shows that the post was built after this edit.
  Game::statsVariable->Edit().SubmitGameRecord(Game::Modes::Journey, u"WORD", {u"x"}, Game::Result::Win);
  Game::statsVariable->Publish();
  RunFrames(10);
  ASSERT_EQ(Publishes(), 1);
  const PublicProfileModel profile = Published();
  EXPECT_EQ(profile.totalWins, 14);
  EXPECT_EQ(profile.guessDistribution, (std::vector<int>{1, 10, 0, 0, 0, 3}));
  Game::statsVariable->Publish();
  RunFrames(10);
  EXPECT_EQ(Publishes(), 1) << "a later write of the statistics alone publishes nothing";
}

TEST_F(PublicProfileTest, NothingIsPublishedBelowLevelFiveWithoutANameOrWhileTheAccountIsUndecided) {
  Played(4);
  SignIn();
  FinishALevel(4);
  Played(9);
  own.reset();
  FinishALevel(9);
  own = OwnProfile{.name = "Sara"};
  CloudSave::CloudSaveMiddleware::SetAwaitingAccountDecision(true);
  FinishALevel(10);
  EXPECT_EQ(Publishes(), 0);
  CloudSave::CloudSaveMiddleware::SetAwaitingAccountDecision(false);
  // With the level, the name and the decision all in place a post goes out, so the zero above came
  // from the conditions and not from a dead setup.
  FinishALevel(11);
  EXPECT_EQ(Publishes(), 1);
}

TEST_F(PublicProfileTest, WhileTheAccountsSaveIsNotCheckedYetTheProfileWaitsAndGoesOnceTheReportsMay) {
  Played(9);
  SignIn();
  bool held = true;
  *Pelm::CloudSave::HoldReports = [&held] { return held; };
  FinishALevel(9);
  EXPECT_EQ(Publishes(), 0) << "this device may be about to take the account's progress";
  // The flag drops before the event is raised, so a handler that asks HoldReports again gets
  // false. No further level is finished: the post comes from the one finished during the hold.
  held = false;
  Pelm::CloudSave::OnReportsReleased->Raise();
  RunFrames(10);
  EXPECT_EQ(Publishes(), 1);
}

TEST_F(PublicProfileTest, TheBoardRowGivesTheStandingAndNamesAPlayerWithoutAProfile) {
  Played(6);
  const Pelm::Leaderboard::ScientificScore score{.mantissa = 512, .exponent = 1};
  const auto row = [score] { return OwnBoardRow{.name = "Row", .avatarUrl = "owl", .rank = 12, .score = score}; };
  // Both sources offer a name and an avatar here and the player's own win, while rank and score
  // come from the row.
  const std::optional<PublicProfileModel> named =
      PublicProfileDataProvider({.playerProfile = [this] { return own; }, .boardRow = row}).BuildPublicProfile();
  ASSERT_TRUE(named);
  EXPECT_EQ(named->name, "سارا");
  EXPECT_EQ(named->avatarUrl, "fox");
  EXPECT_EQ(named->marathonRank, 12);
  EXPECT_EQ(named->leaderboardScore, score);
  const std::optional<PublicProfileModel> unnamed = PublicProfileDataProvider({.boardRow = row}).BuildPublicProfile();
  ASSERT_TRUE(unnamed);
  EXPECT_EQ(unnamed->name, "Row");
  EXPECT_EQ(unnamed->avatarUrl, "owl");
}

TEST_F(PublicProfileTest, AMissingDamagedOrInvalidProfileIsNotFound) {
  SignIn();
  const TestBackend::Player other = backend.RegisterPlayer();
  const auto failureOf = [&] {
    return std::string(AwaitFailure(PublicProfileSyncer::GetAPlayerProfile(other.uuid)).what());
  };
  EXPECT_EQ(failureOf(), "Key PublicProfile not found");
  for (const auto& [value, message] : std::vector<std::pair<std::string, std::string>>{
           {R"("")", "No data found for the user"},
           {R"({"playerId":"p","name":"x","level":-1})", "Invalid profile data"},
           {R"({"playerId":"p","name":"x","level":"high"})", "Failed to parse profile data"},
           {R"({"playerId":"p"})", "Invalid profile data"}}) {
    // The other player posts under its own account and marks the value public, so that the
    // signed-in player can read it. Each post replaces the value before it.
    backend.Ask(other, "POST", "/cloudsave/",
                Json::Object({{"key", "PublicProfile"}, {"value", Json::Parse(value)}, {"is_public", true}}));
    EXPECT_THAT(failureOf(), testing::StartsWith(message)) << value;
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
