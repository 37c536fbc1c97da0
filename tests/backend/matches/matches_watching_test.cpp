/*
 * Runs the static matches API against scripted answers to check how often watchers read, what a
 * change of account ends and what a restart keeps. Each test signs in, installs a client over the
 * fixture's transport with `UseScript` and lets frames or seconds pass. Where timing matters, the
 * script notes the clock at each request, and the gaps are compared with ranges because waits are
 * spread at random.
 */
#include <gmock/gmock.h>

#include "backend/core/user/user_api_handler.h"
#include "backend/matches/engine_matches_transport.h"
#include "backend/matches/matches.h"
#include "backend/matches/scripted_transport.h"
#include "engine/storage/prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

namespace Matches = Pelm::Matches::Matches;
using namespace Pelm::Matches::Logic;
using Pelm::Matches::Data::MatchesException;
using testing::AllOf;
using testing::Each;
using testing::Ge;
using testing::Le;

constexpr const char* kDuel = R"({"detail": {"code": 0}, "match": {"id": "m1", "version": 4, "round": 1,
    "poll_seconds": 3, "poll_seconds_playing": 2, "my_seat": 0, "fee": {"item": "heart", "amount": 1, "status": "due"},
    "seats": [{"index": 0, "is_me": true, "player": {"uuid": "a"}}, {"index": 1, "player": {"uuid": "b"}}]}})";

/// A stand-in that answers a match read from a script: the whole match once, then not modified, with the other
/// seat's presence as the test sets it.
class MatchesWatchingTest : public BackendTest {
 protected:
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    Matches::ResetState();
    Matches::Boot();
  }

  std::shared_ptr<MatchesClient> UseScript() {
    // Waits go through `Matches::Delay` because the tests measure them. The fee store is attached
    // before the client is installed, so saved fees are in reach from its first call.
    auto client = std::make_shared<MatchesClient>(transport, &Matches::Delay, "1.0+1");
    client->SetFeeStore(std::make_shared<Pelm::Matches::PrefsFeeStore>());
    Matches::SetClient(client);
    return client;
  }

  /// Seconds between the reads of the match from `from` on, each with whether it offered the known version.
  std::vector<std::pair<double, bool>> ReadsSince(double from) const {
    std::vector<std::pair<double, bool>> reads;
    // `at` and `requests` are matched by index, which holds only while the script pushes one time
    // for every request.
    for (size_t index = 0; index < transport->requests.size(); ++index) {
      if (at[index] >= from)
        reads.emplace_back(at[index], transport->requests[index].Path.find("version=") != std::string::npos);
    }
    return reads;
  }

  static std::vector<double> Gaps(const std::vector<std::pair<double, bool>>& reads) {
    std::vector<double> gaps;
    // Fewer than two reads give no gaps, and `Each` passes on an empty list, so the tests check
    // the number of reads as well.
    for (size_t index = 1; index < reads.size(); ++index) gaps.push_back(reads[index].first - reads[index - 1].first);
    return gaps;
  }

  std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
  std::vector<double> at;
  std::string otherSeat = "online";
};

TEST_F(MatchesWatchingTest, AWatchedMatchIsReadWholeOnceThenPolledFasterWhileTheOtherSeatPlaysAndSlowerWhenQuiet) {
  SignIn();
  UseScript();
  bool first = true;
  transport->Then([&](const MatchesHttpRequest&) {
    at.push_back(Matches::Clock());
    // The whole match goes out once. Later 304s carry presence in a field of their own, so the
    // poller learns that seat 1 is playing without a new version.
    if (std::exchange(first, false)) return ScriptedTransport::Json(200, kDuel);
    return MatchesHttpResponse{.Status = 304, .SeatPresence = "1=" + otherSeat};
  });
  const auto poller = Matches::Watch("m1", MatchPresence::Watching);
  Idle(50);
  const auto quietStart = ReadsSince(0);
  ASSERT_GE(quietStart.size(), 12U);
  EXPECT_FALSE(quietStart.front().second) << "the first read is a full read";
  // `poll_seconds` is 3, and a fifth either way makes 2.4 to 3.6; the rest is slack for timing.
  EXPECT_THAT(Gaps(quietStart), Each(AllOf(Ge(2.4 - 0.01), Le(3.6 + 0.26))));

  otherSeat = "playing";
  // A wait begun at the old pace can last up to 3.86 seconds, so the first 4 are left out.
  const double playingFrom = Matches::Clock() + 4;
  Idle(120);
  const auto playing = ReadsSince(playingFrom);
  EXPECT_GE(playing.size(), 45U);
  EXPECT_THAT(Gaps(playing), Each(AllOf(Ge(1.6 - 0.01), Le(2.4 + 0.26))));

  otherSeat = "online";
  // Slowing down takes a while: the first 50 quiet seconds still ran at 3. After 75 seconds, 60
  // remain to be measured, and gaps of 8 to 12 seconds fit 5 to 8 reads into them.
  const double quietFrom = Matches::Clock() + 75;
  Idle(135);
  const auto quiet = ReadsSince(quietFrom);
  ASSERT_GE(quiet.size(), 5U);
  EXPECT_LE(quiet.size(), 8U);
  EXPECT_THAT(Gaps(quiet), Each(AllOf(Ge(8 - 0.01), Le(12 + 0.26))));
  EXPECT_FALSE(poller->Stopped());
}

TEST_F(MatchesWatchingTest, AnotherPlayerSigningInEndsTheMoveInFlightAndStopsAllWatching) {
  SignIn();
  const auto client = UseScript();
  transport->Then(ScriptedTransport::Json(200, kDuel));
  // Gives the client a stored copy, so the null `Latest` at the end shows that it was dropped.
  Await(Matches::GetAsync("m1"));
  const auto poller = Matches::Watch("m1", MatchPresence::Playing);
  const auto lobby = Matches::WatchLobby("word_duel");
  transport->held = true;
  const Task<MatchMoveResult> move = Matches::MoveAsync("m1", 4, "guess", Json::Object({{"word", "salam"}}));
  RunFrames(2);
  Pelm::Core::UserApiHandler::OnUserFilled->Raise(true);
  // The answers arrive after the change of account. They are valid successes, so it is the change
  // alone that fails the move.
  for (const auto& waiting : transport->waits) waiting.SetResult(ScriptedTransport::Json(200, kDuel));
  RunUntil([&] { return move.IsDone(); });
  try {
    move.Result();
    ADD_FAILURE() << "the move's answer reached the next player";
  } catch (const MatchesException& failure) {
    EXPECT_EQ(failure.Failure, MatchesFailure::AccountChanged);
  }
  EXPECT_EQ(Matches::Latest("m1"), nullptr);
  EXPECT_TRUE(poller->Stopped());
  EXPECT_TRUE(lobby->Stopped());
  EXPECT_EQ(client->Generation(), 1);
}

TEST_F(MatchesWatchingTest, APaidFeeOutlivesAKillAndGoesOnceTheServerShowsItPaid) {
  SignIn();
  UseScript();
  Matches::FeePaid("m1");
  const std::string key = *Pelm::Matches::PrefsFeeStore::Key();
  EXPECT_EQ(Prefs::GetString(key), R"({"paid":["m1"],"settled":[]})");

  Restart();
  SignIn();
  // A new client with nothing in memory: the `fee_paid` sent below has to come from what was saved
  // to prefs.
  UseScript();
  transport->requests.clear();
  transport->answers.clear();
  std::string paid = kDuel;
  // 15 is the length of the text being replaced, quotes and space included.
  paid.replace(paid.find(R"("status": "due")"), 15, R"("status": "paid")");
  transport->Then(ScriptedTransport::Json(200, paid));
  Await(Matches::SeenAsync("m1", 4));
  ASSERT_EQ(transport->requests.size(), 1U);
  EXPECT_EQ(transport->requests[0].Body, R"({"version":4,"fee_paid":true})");
  EXPECT_FALSE(Prefs::HasKey(key));
}

TEST_F(MatchesWatchingTest, AThrottledListIsNotReadAgainBeforeItsRetryAfter) {
  SignIn();
  UseScript();
  transport->Then([&](const MatchesHttpRequest&) {
    at.push_back(Matches::Clock());
    return MatchesHttpResponse{
        .Status = 429, .Body = R"({"detail": {"code": 17, "message": "slow down"}})", .RetryAfter = "25"};
  });
  const auto lobby = Matches::WatchLobby("word_duel", 10);
  RunFor(1);
  ASSERT_EQ(at.size(), 1U);
  EXPECT_FALSE(Await(lobby->RefreshAsync())) << "a read asked for during the Retry-After waits";
  lobby->RefreshSoon();
  // With the first second this makes about 25, and still one read: neither `RefreshAsync` nor
  // `RefreshSoon` gets round the wait.
  Idle(24);
  EXPECT_EQ(at.size(), 1U);
  Idle(60);
  ASSERT_GE(at.size(), 2U);
  EXPECT_GE(at[1] - at[0], 25);
}

}  // namespace
}  // namespace Brackenhold::Testing
