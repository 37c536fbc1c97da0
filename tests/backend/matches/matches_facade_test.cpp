/*
 * Checks the matches facade without a game: which failure a call reports, what it sends, and how
 * its state changes. Most tests put a client over a scripted transport behind the facade with
 * UseScript, queue answers with Then, and afterwards look at the requests it recorded. Queued
 * answers are used in order and the last one stays for further calls. The tests of the engine
 * transport go to the local backend instead and need a signed-in player. Calls are tasks that
 * progress while the test runs frames, so a result is read after Await, RunUntil or RunFor.
 */
#include "backend/core/user/user_prefs.h"
#include "backend/matches/engine_matches_transport.h"
#include "backend/matches/matches.h"
#include "backend/matches/scripted_transport.h"
#include "backend/push/logic/push_protocol.h"
#include "engine/net/http.h"
#include "engine/storage/prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

namespace Matches = Pelm::Matches::Matches;
using namespace Pelm::Matches::Logic;
using Pelm::Matches::Data::MatchesException;
using Pelm::Matches::Data::MatchesOperation;

// The doubled braces come out single: MatchJson("m1", 3) gives {"detail": {"code": 0}, "match":
// {"id": "m1", "version": 3}}. The id is put in without escaping, so it must not contain quotes or
// backslashes.
std::string MatchJson(std::string_view id, int version) {
  return fmt::format(R"({{"detail": {{"code": 0}}, "match": {{"id": "{}", "version": {}}}}})", id, version);
}

class MatchesFacadeTest : public BackendTest {
 protected:
  // Boot is not called here; the tests call handlers such as HandlePush and OnUserFilled
  // themselves.
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    Matches::ResetState();
  }

  /// The facade over a scripted transport instead of the engine's.
  void UseScript() { Matches::SetClient(std::make_shared<MatchesClient>(transport, &Matches::Delay, "1.0+1")); }

  // Runs frames until the task is done, then reads its result to get the exception out. A task
  // that succeeds raises a runtime_error, and an exception of another type passes through, so
  // either one fails the test.
  template <class T>
  MatchesException FailureOf(Task<T> task) {
    RunUntil([&] { return task.IsDone(); });
    try {
      task.Result();
    } catch (const MatchesException& failure) {
      return failure;
    }
    throw std::runtime_error("The task did not fail with a MatchesException");
  }

  // Shared with the client that UseScript makes, so a test can queue answers and read requests
  // while the facade uses it.
  std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
};

TEST_F(MatchesFacadeTest, ARequestFailureNamesTheOperationAndItsCode) {
  // This comes before UseScript and without a sign-in, so the facade still has its own transport
  // and the move fails as not ready.
  const MatchesException notReady = FailureOf(Matches::MoveAsync("m1", 1, "guess", std::nullopt));
  EXPECT_EQ(notReady.Operation, MatchesOperation::Move);
  EXPECT_EQ(notReady.Failure, MatchesFailure::NotReady);
  EXPECT_EQ(notReady.ErrorCode, Pelm::Core::PelmExceptionErrorCode::NotReady);

  UseScript();
  transport->Then(ScriptedTransport::Json(200, "<html>hello</html>"));
  const MatchesException page = FailureOf(Matches::ListAsync("word_duel"));
  EXPECT_EQ(page.Operation, MatchesOperation::List);
  EXPECT_EQ(page.Failure, MatchesFailure::InvalidResponse);
  // The status stays 200: the failure tells that the body was unreadable, the status what the
  // server said.
  EXPECT_EQ(page.HttpStatus, 200);
}

// Every operation's failure names its operation; leaving a match sends exactly what deleting it sends.
TEST_F(MatchesFacadeTest, EachOperationsFailureNamesItsOperation) {
  UseScript();
  // Valid JSON without anything an operation needs, so each call below fails while reading its
  // answer. The one answer serves them all.
  transport->Then(ScriptedTransport::Json(200, "{}"));
  using Op = MatchesOperation;
  // The operations return tasks of different types; awaiting them in a Task<> lets them share one
  // table. A failure passes through the co_await unchanged.
  const auto run = [](auto task) -> Task<> { co_await task; };
  // The calls are wrapped in functions, so each one starts when its row is reached and not while
  // the table is built.
  const std::vector<std::pair<std::function<Task<>()>, Op>> cases = {
      {[&] { return run(Matches::ListAsync("word_duel")); }, Op::List},
      {[&] { return run(Matches::SummaryAsync()); }, Op::Summary},
      {[&] { return run(Matches::CreateWithFriendAsync("f1", "word_duel", "en")); }, Op::Create},
      {[&] { return run(Matches::CreateWithFriendsAsync({"f1"}, "word_duel", "en")); }, Op::Create},
      {[&] { return run(Matches::CreateRandomAsync("word_duel", "en")); }, Op::Create},
      {[&] { return run(Matches::CreateRoomAsync("word_duel", 2, "en")); }, Op::Create},
      {[&] { return run(Matches::AcceptInviteAsync("p1", "tok", "word_duel", "en")); }, Op::AcceptInvite},
      {[&] { return run(Matches::GetAsync("m1")); }, Op::Get},
      {[&] { return run(Matches::CommitTurnAsync("m1", 1, TurnCommit{})); }, Op::CommitTurn},
      {[&] { return run(Matches::MoveAsync("m1", 1, "hint", std::nullopt)); }, Op::Move},
      {[&] { return run(Matches::ResignAsync("m1")); }, Op::Resign},
      {[&] { return run(Matches::CreateRematchAsync("m1")); }, Op::Rematch},
      {[&] { return run(Matches::SeenAsync("m1", 1)); }, Op::Seen},
      {[&] { return run(Matches::NudgeAsync("m1")); }, Op::Nudge},
      {[&] { return run(Matches::DeclineAsync("m1")); }, Op::Decline},
      {[&] { return run(Matches::ReportAsync("m1", MatchReportReason::Name, std::nullopt)); }, Op::Report},
      {[&] { return run(Matches::DeleteAsync("m1")); }, Op::Delete},
      {[&] { return run(Matches::LeaveAsync("m1")); }, Op::Delete},
      {[&] { return run(Matches::CreateInviteLinkAsync("https://l.test/i", {}, "p1", {})); }, Op::Invite},
      {[&] { return run(Matches::CreateJoinCodeAsync("word_duel", "en")); }, Op::JoinCode},
      {[&] { return run(Matches::CreateRoomJoinCodeAsync("m1")); }, Op::JoinCode},
      {[&] { return run(Matches::PreviewJoinCodeAsync("ABCD")); }, Op::JoinCode},
      {[&] { return run(Matches::JoinByCodeAsync("ABCD")); }, Op::JoinCode},
      {[&] { return run(Matches::RevokeJoinCodeAsync("ABCD")); }, Op::JoinCode},
  };
  for (const auto& [call, operation] : cases) {
    const MatchesException failure = FailureOf(call());
    EXPECT_EQ(failure.Operation, operation) << failure.what();
    EXPECT_EQ(failure.Failure, MatchesFailure::InvalidResponse) << failure.what();
  }
  // The table's requests are dropped so that the delete is at index 0 and the leave at index 1.
  transport->requests.clear();
  FailureOf(Matches::DeleteAsync("m1"));
  FailureOf(Matches::LeaveAsync("m1"));
  ASSERT_EQ(transport->requests.size(), 2U);
  EXPECT_EQ(transport->requests[0].Method, "DELETE");
  EXPECT_EQ(transport->requests[1].Method, "DELETE");
  EXPECT_EQ(transport->requests[0].Path, transport->requests[1].Path);
  EXPECT_EQ(transport->requests[0].Body, transport->requests[1].Body);
}

TEST_F(MatchesFacadeTest, AnInviteLinkNeedsARootAndThePlayersCodeBeforeAnythingIsSent) {
  UseScript();
  // Each row breaks one condition: no root, no player code, and a match id with a space in it. The
  // other values are good, so the message shows which check refused the call.
  const std::vector<std::tuple<std::string, std::optional<std::string>, std::string, std::string>> cases = {
      {"", std::nullopt, "p1", "Set Matches.InviteLinkBase or pass a root"},
      {"https://l.example/i", std::nullopt, "", "The player has no player code yet"},
      {"https://l.example/i", "bad id", "p1", "Not a match id"}};
  for (const auto& [root, match, publicId, message] : cases) {
    const MatchesException failure = FailureOf(Matches::CreateInviteLinkAsync(root, match, publicId, {}));
    EXPECT_EQ(failure.Operation, MatchesOperation::Invite);
    EXPECT_EQ(failure.Failure, MatchesFailure::InvalidRequest);
    EXPECT_STREQ(failure.what(), message.c_str());
  }
  // All three were refused before the transport was asked.
  EXPECT_TRUE(transport->requests.empty());
  transport->Then(ScriptedTransport::Json(200, R"({"detail": {"code": 1}, "token": "tok"})"));
  const MatchInviteResult invite = Await(Matches::CreateInviteLinkAsync("https://l.example/i", "m1", "p1", {}));
  EXPECT_EQ(invite.Link, "https://l.example/i/p1?t=tok&match=m1");
}

TEST_F(MatchesFacadeTest, TheOldInviteLinkHasNoTokenAndNeedsItsBase) {
  // This has to run before the base is set below. The cast to void marks the result as dropped on
  // purpose.
  EXPECT_THROW((void)Matches::InviteLink("p1"), ArgumentError);
  Matches::SetInviteLinkBase("https://l.example/i");
  EXPECT_EQ(Matches::InviteLink("p1", "m1"), "https://l.example/i/p1?match=m1");
  EXPECT_EQ(Matches::ParseInviteLink("https://l.example/i/p1?match=m1"), "p1");
  // The same link gives a player code but no invite, because an invite takes a t parameter as
  // well.
  EXPECT_EQ(Matches::ParseInvite("https://l.example/i/p1?match=m1"), std::nullopt) << "no token, no invite";
  // The code is brought to its plain form: "ab-cd" loses its dash and becomes upper case.
  EXPECT_EQ(Matches::ParseJoinCodeLink("https://l.example/i/ab-cd"), "ABCD");
}

TEST_F(MatchesFacadeTest, SendingUntilAnsweredOutlastsLostAnswersAndAMatchesPushReadsTheMatch) {
  UseScript();
  // Two empty responses stand for lost answers; the third attempt gets the match.
  transport->Then(MatchesHttpResponse{});
  transport->Then(MatchesHttpResponse{});
  transport->Then(ScriptedTransport::Json(200, MatchJson("m1", 3)));
  std::vector<bool> sending;
  // The call is passed as a function because each attempt has to start a new request. The last
  // argument hears of the sending as a whole: true once and false once for three attempts, not a
  // pair for each.
  const Task<MatchResult> read = Matches::SendUntilAnsweredAsync<MatchResult>(
      [](CancellationToken token) { return Matches::Client()->GetAsync("m1", std::nullopt, {}, token); }, nullptr,
      [] { return true; }, [&sending](bool on) { sending.push_back(on); });
  RunUntil([&] { return read.IsDone(); }, 120);
  EXPECT_EQ(read.Result().match->version, 3);
  EXPECT_EQ(transport->requests.size(), 3U);
  EXPECT_EQ(sending, (std::vector<bool>{true, false}));

  // The last answer, with version 3, is still in place and would be given before the new one.
  transport->answers.clear();
  transport->Then(ScriptedTransport::Json(200, MatchJson("m1", 5)));
  int pushes = 0;
  Matches::OnMatchPush().Add(Delegate<MatchPushHint>(this, [&pushes] { ++pushes; }));
  const Pelm::Push::Logic::PushMessage push{.KindName = "match_turn", .Ref = "m1", .Data = {{"version", "5"}}};
  EXPECT_TRUE(Matches::HandlePush(&push));
  // HandlePush returns before its read is finished, so a few frames pass before the new version is
  // looked for.
  RunFrames(2);
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(Matches::Latest("m1")->version, 5);
  const Pelm::Push::Logic::PushMessage friendPush{.KindName = "friend_request", .Ref = "p2"};
  // A push of another kind is left for others to handle and causes no read: 3 requests before and
  // 1 for the match make 4.
  EXPECT_FALSE(Matches::HandlePush(&friendPush));
  EXPECT_EQ(transport->requests.size(), 4U);
}

TEST_F(MatchesFacadeTest, TheFailureJudgeResendsWhatMaySucceed) {
  // Builds the failure as a caller would catch it, with the status and the server's wait, and
  // answers the judgement; an empty one means that sending again is no use.
  const auto judge = [](MatchesFailure failure, std::int64_t status, std::optional<int> retryAfter) {
    return Matches::JudgeFailure(
        std::make_exception_ptr(MatchesException("x", MatchesOperation::Move, failure, status, retryAfter)));
  };
  EXPECT_EQ(judge(MatchesFailure::TooManyRequests, 429, 5)->RetryAfterSeconds(), 5);
  // A 500 is worth another try, but its wait of 30 s is not passed on, unlike the 5 s of the 429
  // above.
  const auto serverError = judge(MatchesFailure::InvalidResponse, 500, 30);
  // The judgement may be empty, so it is tested before it is asked.
  ASSERT_TRUE(serverError && serverError->Again());
  EXPECT_EQ(serverError->RetryAfterSeconds(), std::nullopt);
  // Status 0: no server has answered, and the call may succeed once the player is ready.
  EXPECT_TRUE(judge(MatchesFailure::NotReady, 0, std::nullopt)->Again());
  EXPECT_FALSE(judge(MatchesFailure::NotFound, 404, std::nullopt));
}

TEST_F(MatchesFacadeTest, StoppedPushesComeBackWithTheNextSuccessfulCall) {
  UseScript();
  Matches::StopPushes();
  // The stop is kept in the prefs, and the mark that the player uses matches is gone with it.
  EXPECT_EQ(Prefs::GetInt(Matches::PushesStoppedKey), 1);
  EXPECT_FALSE(Prefs::HasKey(Matches::UsesMatchesKey));
  transport->Then(ScriptedTransport::Json(200, MatchJson("m1", 1)));
  Await(Matches::GetAsync("m1"));
  // One successful call of any use of matches is enough here: a plain read clears the stop and
  // sets the mark again.
  EXPECT_FALSE(Prefs::HasKey(Matches::PushesStoppedKey));
  EXPECT_EQ(Prefs::GetInt(Matches::UsesMatchesKey), 1);
  const auto groups = Pelm::Push::Logic::PushProtocol::Groups();
  // Groups is read once and kept, because find's result can be compared just with the end of the
  // same container.
  EXPECT_NE(std::ranges::find(*groups, Pelm::Push::Logic::PushGroup::Matches), groups->end());
}

TEST_F(MatchesFacadeTest, WatchLoopsTickUntilTheirPollerStopsOrItsOwnerGoes) {
  SignIn();
  UseScript();
  transport->Then(ScriptedTransport::Json(200, MatchJson("m1", 1)));
  const auto first = Matches::Watch("m1", MatchPresence::Watching);
  const auto second = Matches::Watch("m1", MatchPresence::Watching);
  // A match has one poller at a time: watching it again stops the earlier one at once, though its
  // loop leaves the list later.
  EXPECT_TRUE(first->Stopped());
  EXPECT_EQ(Matches::Watching("m1"), second);
  RunFor(0.5);
  EXPECT_EQ(Matches::Pollers().size(), 1U) << "the older poller left at its loop's next pass";
  EXPECT_GE(transport->requests.size(), 1U);

  // The owner is handed over as a plain pointer and destroyed below while its poller is still
  // watching; the loop has to notice that and stop.
  auto owner = std::make_unique<Object>();
  const auto owned = Matches::Watch("m2", MatchPresence::Unknown, owner.get());
  const auto lobby = Matches::WatchLobby("word_duel");
  owner.reset();
  RunFor(0.5);
  EXPECT_TRUE(owned->Stopped());
  // The end of one owner leaves the pollers that were started without it running.
  EXPECT_FALSE(second->Stopped());

  Matches::OnUserFilled(true);
  EXPECT_TRUE(second->Stopped());
  EXPECT_TRUE(lobby->Stopped());
  // All are stopped already, but each loop needs one more pass to take itself off its list.
  RunFor(0.5);
  EXPECT_TRUE(Matches::Pollers().empty());
  EXPECT_TRUE(Matches::Refreshers().empty());
  EXPECT_EQ(Matches::Latest("m1"), nullptr);
}

TEST_F(MatchesFacadeTest, AWaitForTheNetworkEndsWhenItComesBack) {
  // The network has to be down before the wait starts, as the wait at the end of this test shows:
  // one begun online does not end early.
  Http::SetOnline(false);
  const Task<> wait = Matches::WaitOrOnline(10);
  RunFor(1);
  EXPECT_TRUE(wait.IsRunning());
  Http::SetOnline(true);
  // The wait is over 1.3 s after it began instead of 10 s.
  RunFor(0.3);
  EXPECT_TRUE(wait.IsDone());
  const Task<> online = Matches::WaitOrOnline(10);
  RunFor(9.5);
  EXPECT_TRUE(online.IsRunning()) << "started online it takes its whole time";
}

TEST_F(MatchesFacadeTest, TheEngineTransportSignsItsRequestsAndHandsEveryStatusUp) {
  SignIn();
  Pelm::Matches::EngineMatchesTransport engine;
  // The empty IfNoneMatch and the empty header below must both be left out of the request instead
  // of going out without a value.
  MatchesHttpRequest request{.Method = "GET", .Path = "matches/v1/", .IfNoneMatch = ""};
  request.Headers["X-Pelm-SDK-Version"] = "2.13.1";
  request.Headers["X-Empty"] = "";
  const MatchesHttpResponse response = Await(engine.SendAsync(request, {}));
  EXPECT_NE(response.Status, 0);
  const auto seen = backend.Seen("matches/v1/");
  ASSERT_EQ(seen.size(), 1U);
  const HttpHeaders& headers = seen[0].request.headers;
  EXPECT_TRUE(headers.Find("Authorization").value_or("").starts_with("Bearer "));
  EXPECT_EQ(headers.Find("X-Pelm-SDK-Version"), "2.13.1");
  EXPECT_EQ(headers.Find("Accept"), "application/json");
  EXPECT_FALSE(headers.Find("Content-Type")) << "no body, no content type";
  EXPECT_FALSE(headers.Find("X-Empty"));
  EXPECT_FALSE(headers.Find("If-None-Match"));

  // Body is optional: unset above, it brought no content type, while an empty string counts as a
  // body and does.
  request.Body = "";
  Await(engine.SendAsync(request, {}));
  EXPECT_EQ(backend.Seen("matches/v1/").back().request.headers.Find("Content-Type"), "application/json")
      << "an empty body is a body";

  using Code = Pelm::Core::PelmExceptionErrorCode;
  // Wraps a code in the exception that a failed sign-in would hand over, to see which ones count
  // as a refusal.
  const auto refusal = [](Code code) {
    return Pelm::Matches::EngineMatchesTransport::IsSignInRefusal(
        std::make_exception_ptr(Pelm::Core::PelmException("x", code)));
  };
  EXPECT_TRUE(refusal(Code::InvalidToken));
  EXPECT_TRUE(refusal(Code::PlayerPolicyAccessDenied));
  EXPECT_FALSE(refusal(Code::NotFound));
  EXPECT_FALSE(refusal(Code::TooManyRequests));
  // No exception at all is not a refusal either.
  EXPECT_FALSE(Pelm::Matches::EngineMatchesTransport::IsSignInRefusal(nullptr));
}

TEST_F(MatchesFacadeTest, ATokenThatTheServersClockSawExpireIsRenewedAndTheRequestGoesOnceMore) {
  SignIn();
  Pelm::Matches::EngineMatchesTransport engine;
  MatchesHttpRequest list{.Method = "GET", .Path = "matches/v1/", .IfNoneMatch = ""};
  list.Headers["X-Pelm-SDK-Version"] = "2.13.1";
  // The server's clock passes the token's end while the phone's reading of it, taken at the token's issue, does not.
  backend.Server().Run("advance-time", {"7200"});
  // The first send is turned away with 401, the token is renewed and the same request goes again;
  // the caller sees just the 200.
  EXPECT_EQ(Await(engine.SendAsync(list, {})).Status, 200);
  const auto seen = backend.Seen("matches/v1/");
  ASSERT_EQ(seen.size(), 2U);
  EXPECT_EQ(seen[0].reply.status, 401);
  // Different headers show that the second send carried a new token and was no mere repeat.
  EXPECT_NE(seen[0].request.headers.Find("Authorization"), seen[1].request.headers.Find("Authorization"));

  backend.Inject("matches/v1/", Faults::Answer(401, R"({"detail":"Token is invalid or expired","code":"BAD_TOKEN"})"),
                 TestBackend::kAlways);
  // Two more sends, one with the token at hand and one after renewing it, bring the count from 2
  // to 4.
  EXPECT_EQ(Await(engine.SendAsync(list, {})).Status, 401) << "a token turned away again is the answer";
  EXPECT_EQ(backend.Count("matches/v1/"), 4) << "once more, and no further";
  backend.ClearFaults();
  // This 401 has no code in its body that blames the token, so it is handed up after a single send
  // and the count goes from 4 to 5.
  backend.Inject("matches/v1/", Faults::Answer(401, R"({"detail":"Not allowed"})"));
  EXPECT_EQ(Await(engine.SendAsync(list, {})).Status, 401);
  EXPECT_EQ(backend.Count("matches/v1/"), 5) << "a refusal that leaves the token alone is not sent again";
}

TEST_F(MatchesFacadeTest, TheFeeMemoryIsKeptPerPlayer) {
  SignIn();
  Pelm::Matches::PrefsFeeStore store;
  const std::string key = *Pelm::Matches::PrefsFeeStore::Key();
  // The player's uuid ends the key, so players on one device do not share remembered fees.
  EXPECT_EQ(key, Pelm::Core::UserPrefs::GetKeysPrefix() + "matches_fees_" + Pelm::Core::PelmServices::UserInfo().uuid);
  store.Save(R"({"paid":["m1"],"settled":[]})");
  EXPECT_EQ(store.Load(), R"({"paid":["m1"],"settled":[]})");
  // Saving two empty lists removes the entry instead of writing them.
  store.Save(R"({"paid":[],"settled":[]})");
  EXPECT_FALSE(Prefs::HasKey(key)) << "an empty memory leaves no entry";
}

}  // namespace
}  // namespace Brackenhold::Testing
