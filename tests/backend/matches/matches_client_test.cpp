/*
 * Drives the matches client through a scripted transport, with no network and no real waiting.
 * Tests script an answer, make a call, and then look at the recorded requests, the kind of failure
 * and the copy that the client keeps of each match. That copy ties the calls together: answers,
 * lists, presence headers and pollers all read or update it, versions decide which one wins, and a
 * change of player empties it.
 */
#include "backend/matches/logic/matches_client.h"

#include <fmt/format.h>

#include "backend/matches/logic/lobby_refresher.h"
#include "backend/matches/logic/match_poller.h"
#include "backend/matches/logic/word_duel.h"
#include "backend/matches/scripted_transport.h"
#include "engine/core/workers.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::Matches::Logic;

// Wraps the match in the envelope that the client requires. The text in more is pasted in right
// after the round, so it has to begin with a comma. Doubled braces are how the format string
// writes a single one.
std::string MatchJson(std::string_view id, int version, std::string_view more = {}) {
  return fmt::format(R"({{"detail": {{"code": 0}}, "match": {{"id": "{}", "version": {}, "round": 1{}}}}})", id,
                     version, more);
}

// Keeps the saved text in a public field, so a test can compare exactly what the client wrote. It
// is empty until the first save.
class MemoryFeeStore final : public IMatchesFeeStore {
 public:
  std::optional<std::string> Load() override { return text; }
  void Save(const std::string& saved) override { text = saved; }
  std::optional<std::string> text;
};

// The members are initialized in the order they are declared, and the client's initializer copies
// transport, so transport has to stay above it.
class MatchesClientTest : public EngineTest {
 protected:
  std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
  std::vector<double> waits;
  std::shared_ptr<MatchesClient> client = std::make_shared<MatchesClient>(
      transport,
      [this](double seconds, CancellationToken) {
        // Notes how long the client wanted to wait and then waits for nothing, so retries can be
        // counted without taking any time.
        waits.push_back(seconds);
        return Delay(0);
      },
      "1.2.0+7");
  std::shared_ptr<MemoryFeeStore> fees = std::make_shared<MemoryFeeStore>();

  void SetUp() override {
    // The base class sets up the engine first; the client then gets its fee store before any test
    // makes a call.
    EngineTest::SetUp();
    client->SetFeeStore(fees);
  }

  // Takes a bare match, unlike the answers made by MatchJson, which carry the envelope around it.
  static std::shared_ptr<Match> ParseMatchOf(std::string_view text) {
    return MatchesProtocol::ParseMatch(Json::Parse(text));
  }

  // Waits for the task to end and returns its error, which is null if the task succeeded.
  template <class T>
  std::exception_ptr FailureOf(Task<T> task) {
    RunUntil([&] { return task.IsDone(); });
    return task.Error();
  }

  // The pointer must hold an exception, since rethrowing a null one is undefined. An exception of
  // another type gives Unknown, so a comparison shows a wrong kind instead of ending the test.
  static MatchesFailure Kind(const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const MatchesRequestException& failure) {
      return failure.Failure;
    } catch (...) {
      return MatchesFailure::Unknown;
    }
  }
};

TEST_F(MatchesClientTest, EveryRequestCarriesTheSdkVersionAndTheGameBuild) {
  // The scripted answer has to be in place before the call is made.
  transport->Then(ScriptedTransport::Json(200, MatchJson("m1", 1)));
  Await(client->CreateRoomAsync("word_duel", "en", 2));
  ASSERT_EQ(transport->requests.size(), 1U);
  EXPECT_EQ(transport->requests[0].Headers.at("X-Pelm-SDK-Version"), "2.13.1");
  // This is the text given to the client as its last constructor argument.
  EXPECT_EQ(transport->requests[0].Headers.at("X-Game-Build"), "1.2.0+7");
  EXPECT_EQ(transport->requests[0].Body, R"({"ruleset":"word_duel","language":"en","seats":2,"friends":[]})");
  // The answer to a create call also becomes the client's own copy of the match.
  EXPECT_EQ(client->Latest("m1")->version, 1);
}

// Each operation sends its one request, and an answer without the envelope fails under the operation's own words,
// naming the status: a 200 with a bare match and a 204 without a body are both unreadable.
TEST_F(MatchesClientTest, EachOperationSendsItsRequestAndFailsUnderItsOwnWords) {
  // A missing body and the body {} are different expectations: the GET and DELETE cases send none,
  // while a POST without arguments sends an empty object.
  struct Case {
    std::function<Task<>(MatchesClient&)> call;
    std::string method;
    std::string path;
    std::optional<std::string> body;
    std::string words;
  };
  // The calls return tasks of different types. Awaiting each inside a Task<> lets them all fit one
  // std::function, and taking the task by value keeps it alive while it is awaited.
  const auto run = [](auto task) -> Task<> { co_await task; };
  // The arguments are chosen to show how they are cleaned up. Spaces around ids and tokens are
  // cut, "ab-cd" becomes ABCD, and "m 1" is escaped in the path. Two friends make three seats, as
  // the player takes one. An empty ruleset is sent as null, while a language that is not given is
  // left out.
  const std::vector<Case> cases = {
      {[&](MatchesClient& c) { return run(c.ListAsync("word_duel")); }, "GET", "matches/v1/?ruleset=word_duel",
       std::nullopt, "Listing matches"},
      {[&](MatchesClient& c) { return run(c.SummaryAsync("word_duel", "fa")); }, "GET",
       "matches/v1/summary/?ruleset=word_duel&language=fa", std::nullopt, "Reading the matches summary"},
      {[&](MatchesClient& c) { return run(c.CreateWithFriendAsync(" f1 ", "word_duel", "en")); }, "POST", "matches/v1/",
       R"({"ruleset":"word_duel","language":"en","friend":"f1"})", "Creating a match"},
      {[&](MatchesClient& c) { return run(c.CreateWithFriendsAsync({"f1", "f2"}, "", std::nullopt)); }, "POST",
       "matches/v1/", R"({"ruleset":null,"seats":3,"friends":["f1","f2"]})", "Creating a match"},
      {[&](MatchesClient& c) { return run(c.CreateRandomAsync("word_duel", "fa", {}, "p", false)); }, "POST",
       "matches/v1/", R"({"ruleset":"word_duel","language":"fa","pool":"p","random":true,"bots":false})",
       "Finding a random match"},
      {[&](MatchesClient& c) { return run(c.CreateRematchAsync(" m1 ", "v2")); }, "POST", "matches/v1/",
       R"({"rematch":"m1","rules_version":"v2"})", "Creating a rematch"},
      {[&](MatchesClient& c) { return run(c.CreateInviteAsync()); }, "POST", "matches/v1/invites/", "{}",
       "Creating an invite"},
      {[&](MatchesClient& c) { return run(c.AcceptInviteAsync("p1", " tok ", "word_duel", "en", "m1")); }, "POST",
       "matches/v1/invites/accept/",
       R"({"inviter":"p1","token":"tok","ruleset":"word_duel","language":"en","match":"m1"})", "Accepting an invite"},
      {[&](MatchesClient& c) { return run(c.CreateJoinCodeAsync("word_duel", "en", 2, {}, 1)); }, "POST",
       "matches/v1/codes/", R"({"ruleset":"word_duel","language":"en","seats":2,"max_joins":1})",
       "Creating a join code"},
      {[&](MatchesClient& c) { return run(c.CreateRoomJoinCodeAsync("room")); }, "POST", "matches/v1/codes/",
       R"({"match":"room"})", "Creating a join code"},
      {[&](MatchesClient& c) { return run(c.PreviewJoinCodeAsync("ab-cd")); }, "GET", "matches/v1/codes/ABCD/",
       std::nullopt, "Looking up a join code"},
      {[&](MatchesClient& c) { return run(c.JoinByCodeAsync("abcd")); }, "POST", "matches/v1/codes/ABCD/join/", "{}",
       "Joining by a code"},
      {[&](MatchesClient& c) { return run(c.RevokeJoinCodeAsync("abcd")); }, "DELETE", "matches/v1/codes/ABCD/",
       std::nullopt, "Revoking a join code"},
      {[&](MatchesClient& c) { return run(c.GetAsync("m 1", 7, MatchPresence::Playing)); }, "GET",
       "matches/v1/m%201/?version=7&presence=playing", std::nullopt, "Reading a match"},
      {[&](MatchesClient& c) { return run(c.SeenAsync("m1", 4)); }, "POST", "matches/v1/m1/seen/", R"({"version":4})",
       "Marking a match seen"},
      {[&](MatchesClient& c) { return run(c.NudgeAsync("m1")); }, "POST", "matches/v1/m1/nudge/", "{}", "Nudging"},
      {[&](MatchesClient& c) { return run(c.ResignAsync("m1")); }, "POST", "matches/v1/m1/resign/", "{}",
       "Resigning a match"},
      {[&](MatchesClient& c) { return run(c.DeclineAsync("m1")); }, "POST", "matches/v1/m1/decline/", "{}",
       "Declining a match"},
      {[&](MatchesClient& c) { return run(c.ReportAsync("m1", MatchReportReason::Behaviour, std::nullopt, " p2 ")); },
       "POST", "matches/v1/m1/report/", R"({"reason":"behaviour","note":"","player":"p2"})", "Reporting a match"},
      {[&](MatchesClient& c) { return run(c.ReportAsync("m1", std::string(" word "), "odd")); }, "POST",
       "matches/v1/m1/report/", R"({"reason":"word","note":"odd"})", "Reporting a match"},
      {[&](MatchesClient& c) { return run(c.DeleteAsync("m1")); }, "DELETE", "matches/v1/m1/", std::nullopt,
       "Deleting a match"},
  };
  for (const MatchesHttpResponse& unreadable :
       {ScriptedTransport::Json(200, R"({"match": {"id": "m1", "version": 1}})"), MatchesHttpResponse{.Status = 204}}) {
    for (const Case& c : cases) {
      // All cases share one client and one transport. Without clearing, requests[0] would still be
      // the request of an earlier case, and an old answer could be used again.
      transport->requests.clear();
      transport->answers.clear();
      transport->Then(unreadable);
      const std::exception_ptr error = FailureOf(c.call(*client));
      // Stops at one request, so an answer that cannot be read is not tried again.
      ASSERT_EQ(transport->requests.size(), 1U) << c.words;
      const MatchesHttpRequest& sent = transport->requests[0];
      EXPECT_EQ(sent.Method, c.method) << c.words;
      EXPECT_EQ(sent.Path, c.path) << c.words;
      EXPECT_EQ(sent.Body, c.body) << c.words;
      EXPECT_EQ(Kind(error), MatchesFailure::InvalidResponse) << c.words;
      try {
        std::rethrow_exception(error);
      } catch (const MatchesRequestException& failure) {
        // For example, the nudge answered with 204 has to begin with "Nudging failed (204): ".
        EXPECT_TRUE(
            std::string_view(failure.what()).starts_with(fmt::format("{} failed ({}): ", c.words, unreadable.Status)))
            << failure.what();
        EXPECT_EQ(failure.HttpStatus, unreadable.Status);
      }
    }
  }
}

TEST_F(MatchesClientTest, ALostMoveIsResentWithinTheCallAndReplayedInTheSameRound) {
  client->Observe(ParseMatchOf(R"({"id": "m1", "version": 3, "round": 1})"));
  // One scripted answer is enough for all the sends, as the last one is given again until the test
  // clears it.
  transport->Then(MatchesHttpResponse{.Status = 503});
  EXPECT_EQ(Kind(FailureOf(client->MoveAsync("m1", 3, "hint", std::nullopt))), MatchesFailure::ServiceUnavailable);
  ASSERT_EQ(transport->requests.size(), 4U) << "four sends at most within the call";
  // Four sends have three pauses between them, and none after the last.
  EXPECT_EQ(waits.size(), 3U);

  // Without this the 503 would still be first in line.
  transport->answers.clear();
  transport->Then(ScriptedTransport::Json(200, MatchJson("m1", 4)));
  // Asks with version 9, but the earlier move never got an answer, so that one is sent again as it
  // was. The result is marked as replayed so that the caller can tell.
  const MatchMoveResult replayed = Await(client->MoveAsync("m1", 9, "hint", std::nullopt));
  EXPECT_TRUE(replayed.Replayed);
  EXPECT_EQ(transport->requests.back().Body, transport->requests.front().Body) << "the first body, version 3 kept";
  // The id in the result is the one from the first send, so all the sends stand for the same move.
  EXPECT_EQ(replayed.ClientMoveId, *Json::Parse(*transport->requests.front().Body)["client_move_id"].AsString());

  // The replayed move has been answered by now, so the same action counts as a new move and gets a
  // new id.
  const MatchMoveResult next = Await(client->MoveAsync("m1", 4, "hint", std::nullopt));
  EXPECT_FALSE(next.Replayed);
  EXPECT_NE(next.ClientMoveId, replayed.ClientMoveId);
}

TEST_F(MatchesClientTest, ALongRetryAfterIsLeftToTheCaller) {
  // The server asks for 12 seconds. The call does not wait that long inside itself: it fails after
  // one send and leaves the next try to the caller.
  transport->Then(MatchesHttpResponse{.Status = 503, .RetryAfter = "12"});
  EXPECT_EQ(Kind(FailureOf(client->MoveAsync("m1", 3, "dart", std::nullopt))), MatchesFailure::ServiceUnavailable);
  EXPECT_EQ(transport->requests.size(), 1U);
}

TEST_F(MatchesClientTest, AnAnswerForThePreviousPlayerIsDropped) {
  client->Observe(ParseMatchOf(R"({"id": "m1", "version": 3})"));
  bool forgotten = false;
  client->Forgotten.Add(Delegate<>(this, [&forgotten] { forgotten = true; }));
  // Holds the answers back, so the player can change while the request is on its way.
  transport->held = true;
  const Task<MatchMoveResult> move = client->MoveAsync("m1", 3, "guess", Json::Object({{"word", "salam"}}));
  // Lets the request go out first. Forgetting before that would test a move that was never sent.
  RunFrames();
  client->Forget();
  // The transport's own waits are the answers still owed, not the retry pauses that the fixture
  // records under the same name.
  transport->waits.front().SetResult(ScriptedTransport::Json(200, MatchJson("m1", 4)));
  EXPECT_EQ(Kind(FailureOf(move)), MatchesFailure::AccountChanged);
  EXPECT_EQ(transport->requests.size(), 1U) << "nothing is sent again for the previous player";
  // Neither version 3 from before nor version 4 from the late answer may be left for the next
  // player.
  EXPECT_EQ(client->Latest("m1"), nullptr);
  EXPECT_TRUE(forgotten);
}

// A list is read on a worker, and a list that another player's sign-in overtakes meanwhile is dropped too.
TEST_F(MatchesClientTest, AListIsReadOnAWorkerAndDroppedWhenAnotherPlayerSignsInMeanwhile) {
  const auto list = [](int version) {
    return ScriptedTransport::Json(
        200, fmt::format(R"({{"detail": {{"code": 0}}, "matches": [{{"id": "m1", "version": {}}}]}})", version));
  };
  int read = 0;
  // Takes the place of the background worker and counts the jobs. It has to run the work itself,
  // or the list would never be read.
  Workers::SetInlineRunner([&read](const std::function<void()>& work) {
    ++read;
    work();
  });
  transport->Then(list(2));
  EXPECT_EQ(Await(client->ListAsync("word_duel")).matches.size(), 1U);
  EXPECT_EQ(read, 1);
  EXPECT_EQ(client->Latest("m1")->version, 2);

  transport->answers.clear();
  transport->Then(list(3));
  // Changes the player at the narrowest point, when the answer has arrived but the list has not
  // yet been read. A check made only on arrival would miss it.
  Workers::SetInlineRunner([this](const std::function<void()>& work) {
    client->Forget();
    work();
  });
  EXPECT_EQ(Kind(FailureOf(client->ListAsync("word_duel"))), MatchesFailure::AccountChanged);
  EXPECT_EQ(client->Latest("m1"), nullptr) << "nothing of the previous player's list is kept";
  // The runner is shared by the whole program and its lambda holds this test, so it has to be
  // taken out before the test ends.
  Workers::SetInlineRunner({});
}

TEST_F(MatchesClientTest, APaidFeeRidesOnTheNextMoveUntilAnAnswerShowsItPaid) {
  // The payment is saved at once, before any move is sent, so it is not lost if the game ends
  // here.
  client->FeePaid("m1");
  EXPECT_EQ(fees->text, R"({"paid":["m1"],"settled":[]})");
  // This answer still shows the fee as due, so the move alone does not count as confirmation and
  // the client keeps the mark.
  transport->Then(ScriptedTransport::Json(200, MatchJson("m1", 2, R"(, "fee": {"status": "due"})")));
  Await(client->MoveAsync("m1", 1, "refresh", std::nullopt));
  EXPECT_TRUE(Json::Parse(*transport->requests.back().Body)["fee_paid"].AsBool().value_or(false));
  EXPECT_TRUE(client->FeeConfirmationPending("m1")) << "the server still shows it due";
  transport->answers.clear();
  // Only an answer that says paid takes the match off the list, and the saved text is emptied
  // along with it.
  transport->Then(ScriptedTransport::Json(200, MatchJson("m1", 3, R"(, "fee": {"status": "paid"})")));
  Await(client->MoveAsync("m1", 2, "refresh", std::nullopt));
  EXPECT_FALSE(client->FeeConfirmationPending("m1"));
  EXPECT_EQ(fees->text, R"({"paid":[],"settled":[]})");
}

TEST_F(MatchesClientTest, APushForADotIdSendsNothing) {
  std::vector<std::string> errors;
  // A failure while handling a push does not reach the caller as an exception. HandlePushAsync
  // returns false, and the error arrives here.
  client->HandlerError = [&errors](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& failure) {
      errors.emplace_back(failure.what());
    }
  };
  // As part of a path, two dots would lead to another address, so the id is refused before a
  // request is made. The map is passed by pointer and has to live through the call.
  const std::map<std::string, std::string> data{{"ref", ".."}};
  EXPECT_FALSE(Await(client->HandlePushAsync(MatchPushHint::FromData("match_turn", std::nullopt, &data, false))));
  EXPECT_TRUE(transport->requests.empty());
  EXPECT_EQ(errors.size(), 1U);
}

TEST_F(MatchesClientTest, AListCopyNeverReplacesAnEqualVersionAndPresenceHeadersReachTheCopy) {
  int changes = 0;
  client->MatchChanged.Add(Delegate<std::shared_ptr<Match>>(this, [&changes] { ++changes; }));
  client->Observe(ParseMatchOf(R"({"id": "m1", "version": 2, "my_seat": 0,
      "seats": [{"index": 0, "player": {"uuid": "a"}}, {"index": 1, "player": {"uuid": "b"}, "presence": "offline"}]})"));
  // The last argument marks a copy that came from a list. At an equal version it is turned away,
  // so this shorter match does not wipe out the seats observed above.
  EXPECT_FALSE(client->Observe(ParseMatchOf(R"({"id": "m1", "version": 2})"), false));
  // An older version is refused even without the list mark.
  EXPECT_FALSE(client->Observe(ParseMatchOf(R"({"id": "m1", "version": 1})")));
  // A 304 has no body, but its header can still carry news. The player sits in seat 0, so
  // "1=online" is about the opponent, who was offline until now.
  transport->Then(MatchesHttpResponse{.Status = 304, .SeatPresence = "1=online"});
  const MatchResult read = Await(client->GetAsync("m1", 2));
  EXPECT_TRUE(read.NotModified);
  EXPECT_EQ(read.OpponentPresence, MatchPresence::Online);
  EXPECT_EQ(client->Latest("m1")->opponent_presence, "online");
  // One change comes from the first Observe and one from the presence header. The two refused
  // copies add none.
  EXPECT_EQ(changes, 2);
  Await(client->GetAsync("m1", 2));
  EXPECT_EQ(changes, 2) << "the same headers again change nothing";
}

TEST_F(MatchesClientTest, APollerFollowsAMovedMatchWithOneFullRead) {
  double now = 0;
  client->Observe(ParseMatchOf(R"({"id": "m1", "version": 1})"));
  // The poller reads the time from this function. It stays at 0 throughout, so the second poll
  // below cannot be due to time having passed.
  auto poller = std::make_shared<MatchPoller>(client, "m1", MatchPresence::Watching, [&now] { return now; });
  int moves = 0;
  poller->OnMoved.Add(Delegate<MatchPoller*>(this, [&moves] { ++moves; }));
  // The old match has ended, but it names the one that follows it, so the poller goes on with m2
  // and does not stop.
  transport->Then(ScriptedTransport::Json(200, MatchJson("m1", 2, R"(, "status": "ended", "moved_to": "m2")")));
  ASSERT_TRUE(poller->Update());
  RunFrames();
  EXPECT_EQ(poller->MatchId(), "m2");
  EXPECT_EQ(poller->MovedFrom(), "m1");
  EXPECT_EQ(moves, 1);
  transport->answers.clear();
  transport->Then(ScriptedTransport::Json(200, MatchJson("m2", 1)));
  ASSERT_TRUE(poller->Update()) << "the new id is polled at once";
  RunFrames();
  // No version is sent, because the client has no copy of m2 yet. That makes it a full read.
  EXPECT_EQ(transport->requests.back().Path, "matches/v1/m2/?presence=watching");
  EXPECT_FALSE(poller->Stopped());
  // The wait changes at exactly 60: 59.9 still gives the base of 3, and 60 gives 10.
  EXPECT_EQ(MatchPoller::NextDelay(59.9, 0, std::nullopt, 3), 3);
  EXPECT_EQ(MatchPoller::NextDelay(60, 0, std::nullopt, 3), 10);
  EXPECT_EQ(MatchPoller::NextDelay(0, 3, std::nullopt, 3), 40);
  // The 90 in the third argument outweighs the base of 3.
  EXPECT_EQ(MatchPoller::NextDelay(0, 0, 90, 3), 90);
  // A second argument of 1 turns 30 into 60, while 40 takes 10 no further than the limit of 300.
  EXPECT_EQ(LobbyRefresher::NextDelay(30, 1, std::nullopt), 60);
  EXPECT_EQ(LobbyRefresher::NextDelay(10, 40, std::nullopt), 300);
}

}  // namespace
}  // namespace Brackenhold::Testing
