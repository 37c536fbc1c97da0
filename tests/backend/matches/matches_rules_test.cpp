/*
 * Runs the matches client, the lobby refresher, the word duel and the resend loop through their
 * rules for retries, pending ids, fees and refresh times. A scripted transport takes the server's
 * place: a test queues answers with `Then`, makes a call, then checks the recorded `requests` and
 * what the client kept. While `held` is set, a request stays in `waits` until the test completes
 * it, so a change can happen while a read is out. One queued answer can serve several requests.
 */
#include <fmt/format.h>

#include <cmath>

#include "backend/matches/logic/lobby_refresher.h"
#include "backend/matches/logic/word_duel.h"
#include "backend/matches/matches.h"
#include "backend/matches/scripted_transport.h"
#include "backend/matches/word_duel/word_duel_moves.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::Matches::Logic;

std::shared_ptr<Match> MatchOf(std::string_view text) { return MatchesProtocol::ParseMatch(Json::Parse(text)); }

class MatchesRulesTest : public EngineTest {
 protected:
  std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
  // Waits end at once whatever their length, so an attempt after a `Retry-After` of 20 costs the
  // test no real time.
  std::shared_ptr<MatchesClient> client =
      std::make_shared<MatchesClient>(transport, [](double, CancellationToken) { return Delay(0); }, "");
  double now = 0;
  // Reads `now` through `this` at each call, so assigning `now` moves time for a refresher that
  // already holds the clock.
  ClockFunc clock = [this] { return now; };
};

TEST_F(MatchesRulesTest, TheResendLoopTellsWhenItSendsAndStopsWhenNoLongerWanted) {
  std::vector<bool> sending;
  int sends = 0;
  // The first callback says whether resending is still wanted. Send 1 throws, send 2 answers 2 and
  // is judged worth repeating, and send 3 answers 3 and makes `sends < 3` false, so the loop ends
  // although the judge still asks for more.
  auto options = std::make_shared<ResendOptions>(
      ResendOptions::UntilAnswered([&sends] { return sends < 3; }, [&sending](bool on) { sending.push_back(on); }));
  options->Delay = [](double, CancellationToken) { return Delay(0); };
  const MatchResend::SendFunc<int> send = [&sends](CancellationToken) -> Task<int> {
    ++sends;
    if (sends == 1) throw MatchesRequestException("lost", MatchesFailure::NoConnection);
    // The value goes in as a parameter because a coroutine keeps its parameters in its own frame.
    // A capture would live in the temporary lambda, which may be gone when the body resumes.
    return [](int value) -> Task<int> { co_return value; }(sends);
  };
  const auto judge = [](const int&) { return ResendAdvice::SendAgain(std::nullopt); };
  const auto [result, attempts] = Await(MatchResend::SendAsync<int>(
      send, judge, [](const std::exception_ptr& error) { return MatchResend::Judge(error, false); }, options, {}));
  EXPECT_EQ(result, 3) << "the answer after an error counts; the error is forgotten";
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(sending, (std::vector<bool>{true, false}));

  const MatchResend::SendFunc<int> inner = [](CancellationToken) -> Task<int> {
    co_return MatchResend::InsideResendLoop() ? 1 : 0;
  };
  // `sends` is still 3, so resending is unwanted from the start, yet the first send takes place.
  // With no judge given, its answer is final.
  EXPECT_EQ(Await(MatchResend::SendAsync<int>(inner, nullptr, nullptr, options, {})).first, 1);
  EXPECT_FALSE(MatchResend::InsideResendLoop()) << "the flag never reaches the caller";
}

TEST_F(MatchesRulesTest, AHeldListIsAskedForConditionallyAndANotModifiedAnswerGivesTheStoredCopies) {
  transport->Then(ScriptedTransport::Json(
      200,
      R"({"detail": {"code": 0}, "etag": "e1", "matches": [{"id": "a", "version": 1}, {"id": "b", "version": 1}]})"));
  // The client holds no list yet, so the offered etag is withheld: a 304 would leave it with no
  // copies to return.
  const MatchListResult first = Await(client->ListAsync("word_duel", "e1"));
  EXPECT_FALSE(transport->requests[0].IfNoneMatch) << "an etag the client does not hold is not sent";
  EXPECT_TRUE(client->SeenOnlyInLobby("a"));
  // Makes the stored `b` newer than the listed one, so version 2 below proves that a 304 is
  // answered from the current copies.
  client->Observe(MatchOf(R"({"id": "b", "version": 2})"));
  transport->answers.clear();
  transport->Then(MatchesHttpResponse{.Status = 304});
  const MatchListResult again = Await(client->ListAsync("word_duel", first.etag));
  EXPECT_EQ(transport->requests[1].IfNoneMatch, "e1");
  EXPECT_TRUE(again.NotModified);
  ASSERT_EQ(again.matches.size(), 2U);
  EXPECT_EQ(again.matches[1]->version, 2);
  // The 304 is still in the script, but without an etag the request is unconditional, so that
  // answer has to count as a failure.
  EXPECT_THROW(Await(client->ListAsync("word_duel")), MatchesRequestException) << "a 304 nobody asked for";
}

TEST_F(MatchesRulesTest, ASeenAnswerSettlesTheFeesItCarried) {
  client->Observe(MatchOf(R"({"id": "m1", "version": 3, "unseen": true, "fee": {"status": "waived"}})"));
  client->FeePaid("m1");
  client->FeeSettled("m1");
  // The answer carries no match, so the settled status and the cleared `unseen` come from the
  // client applying its own request to the stored copy.
  transport->Then(ScriptedTransport::Json(200, R"({"detail": {"code": 0}})"));
  Await(client->SeenAsync("m1", 3));
  EXPECT_EQ(transport->requests[0].Body, R"({"version":3,"fee_paid":true,"fee_settled":true})");
  EXPECT_EQ(client->Latest("m1")->fee->status, "settled");
  EXPECT_FALSE(client->Latest("m1")->unseen);
  EXPECT_FALSE(client->FeeConfirmationPending("m1"));
}

TEST_F(MatchesRulesTest, APaidConfirmationFollowsACarriedFee) {
  client->FeePaid("old");
  // `carried` together with `moved_to` shifts the record from `old` to `new`, and a payment
  // reported for `old` later follows the same way.
  client->Observe(MatchOf(R"({"id": "old", "version": 2, "moved_to": "new", "fee": {"status": "carried"}})"));
  EXPECT_FALSE(client->FeeConfirmationPending("old"));
  EXPECT_TRUE(client->FeeConfirmationPending("new"));
  client->FeePaid("old");
  EXPECT_FALSE(client->FeeConfirmationPending("old")) << "recorded under the match the fee moved to";
}

TEST_F(MatchesRulesTest, ARefusalBeforeTheMoveIsReadDropsItUnlessAnAttemptMayHaveLanded) {
  const MatchesHttpResponse throttled{.Status = 429, .Body = R"({"detail": {"code": 17}})", .RetryAfter = "30"};
  transport->Then(throttled);
  const MatchMoveResult refused = Await(client->MoveAsync("m1", 1, "dart", std::nullopt));
  EXPECT_EQ(refused.Code(), MatchCode::Throttled);
  EXPECT_EQ(client->PendingMoveId("m1", "dart", std::nullopt), std::nullopt);

  transport->answers.clear();
  // A 500 leaves open whether the move was applied, and the refusal of the second attempt does not
  // settle it. The id is kept so that a later try can be recognised as the same move.
  transport->Then(MatchesHttpResponse{.Status = 500, .Body = R"({"detail": {"code": 24}})", .RetryAfter = "20"});
  transport->Then(throttled);
  const MatchMoveResult landed = Await(client->MoveAsync("m1", 1, "dart", std::nullopt));
  EXPECT_EQ(landed.Attempts, 2);
  EXPECT_EQ(client->PendingMoveId("m1", "dart", std::nullopt), landed.ClientMoveId);
}

TEST_F(MatchesRulesTest, ATurnIsCommittedWholeAndResentUnderItsOneId) {
  transport->Then(MatchesHttpResponse{.Status = 503});
  transport->Then(ScriptedTransport::Json(200, R"({"detail": {"code": 0}, "match": {"id": "m1", "version": 8}})"));
  // Placements are written in order: the group of one seat as a bare `2`, the tie of seats 0 and 1
  // as an array, the empty group not at all, which gives `[2,[0,1]]`.
  TurnCommit commit{.PublicState = Json::Object({{"board", "x"}}),
                    .NextSeat = 1,
                    .End = MatchEnd::Placements({{2}, {0, 1}, {}}),
                    .ClientTurnId = "t1"};
  const MatchResult committed = Await(client->CommitTurnAsync("m1", 7, commit));
  EXPECT_EQ(committed.match->version, 8);
  ASSERT_EQ(transport->requests.size(), 2U);
  EXPECT_EQ(transport->requests[0].Path, "matches/v1/m1/turn/");
  EXPECT_EQ(transport->requests[1].Body,
            R"({"expected_version":7,"client_turn_id":"t1","public_state":{"board":"x"},"next_seat":1,)"
            R"("end":{"placements":[2,[0,1]]}})");
}

TEST_F(MatchesRulesTest, ChecksRefuseBadArgumentsBeforeSending) {
  const auto message = [](auto task) {
    try {
      task.Result();
    } catch (const MatchesRequestException& failure) {
      EXPECT_EQ(failure.Failure, MatchesFailure::InvalidRequest);
      return std::string(failure.what());
    }
    return std::string("no failure");
  };
  // The caller takes a seat too, so three friends need four.
  EXPECT_EQ(message(client->CreateWithFriendsAsync({"a", "b", "c"}, "word_duel", "en", 3)),
            "3 friends do not fit in 3 seats");
  EXPECT_EQ(message(client->CreateWithFriendsAsync({}, "word_duel", "en")), "friends cannot be null or empty");
  EXPECT_EQ(message(client->CreateRandomAsync("word_duel", "en", 9)), "seats must be 2 to 8, not 9");
  EXPECT_EQ(message(client->CreateJoinCodeAsync("word_duel", "en", {}, {}, 1001)),
            "maxJoins must be 1 to 1000, not 1001");
  EXPECT_EQ(message(client->CreateRandomAsync("word_duel", "en", {}, "Pool")),
            "pool must be up to 32 of a-z, 0-9, '_' and '-'");
  EXPECT_EQ(message(client->JoinByCodeAsync("ab1c")), "Not a join code");
  EXPECT_EQ(message(client->MoveAsync("m1", 1, "guess", std::nullopt, std::string(65, 'x'))),
            "clientMoveId must be 1 to 64 characters");
  EXPECT_EQ(message(client->NudgeAsync("..")), "\"..\" is not a match id");
  EXPECT_TRUE(transport->requests.empty());
  // Each emoji is four bytes in UTF-8, so 64 of them are 256 bytes. The limit counts code points,
  // and the 65th goes over it.
  std::string emoji;
  for (int count = 0; count < 64; ++count) emoji += "😀";
  EXPECT_TRUE(MatchesClient::IsValidClientId(emoji)) << "a surrogate pair counts as one character";
  EXPECT_FALSE(MatchesClient::IsValidClientId(emoji + "😀"));
}

TEST_F(MatchesRulesTest, AGuessIsKeyedByItsWordInLowerCaseAndSentAsTyped) {
  const auto duel = std::make_shared<WordDuelClient>(client, MatchOf(R"({"id": "m1", "version": 5, "round": 2,
      "ruleset": "word_duel"})"));
  transport->Then(MatchesHttpResponse{.Status = 503});
  // The word is trimmed for sending but keeps its capital, while its pending id is filed in lower
  // case, so `SALAM` finds it below. The 503s leave open whether the guess arrived, so giving up
  // keeps the id.
  EXPECT_THROW(Await(duel->GuessAsync(" Salam ")), MatchesRequestException);
  EXPECT_EQ(*Json::Parse(*transport->requests.front().Body)["word"].AsString(), "Salam");
  const std::optional<std::string> pending = duel->PendingGuessId("SALAM");
  ASSERT_TRUE(pending);
  client->Observe(MatchOf(R"({"id": "m1", "version": 6, "round": 3})"));
  EXPECT_EQ(duel->Match()->version, 6);
  EXPECT_EQ(duel->PendingGuessId("salam"), std::nullopt) << "a new round forgets the pending guess";
  EXPECT_THROW(Await(duel->SetWordAsync("  ", WordTier::Easy)), MatchesRequestException);
  EXPECT_THROW(Await(duel->SetWordAsync("salam", WordTier::Unknown)), MatchesRequestException);
}

TEST_F(MatchesRulesTest, ALobbyReadDuringAChangeThatItDoesNotShowIsFollowedByAnother) {
  const auto refresher = std::make_shared<LobbyRefresher>(client, "word_duel", clock, nullptr, 10);
  int lists = 0;
  refresher->OnLobbyChanged.Add(Delegate<MatchListResult>(this, [&lists] { ++lists; }));
  transport->held = true;
  ASSERT_TRUE(refresher->Update());
  const Task<bool> shared = refresher->RefreshAsync();
  // The client now knows version 5 of `a`, while the answer below still says 4 and so predates the
  // change. That is why the next read comes at 2 seconds and not after the usual 10.
  client->Observe(MatchOf(R"({"id": "a", "version": 5})"));
  transport->waits.front().SetResult(
      ScriptedTransport::Json(200, R"({"detail": {"code": 0}, "etag": "e1", "matches": [{"id": "a", "version": 4}]})"));
  EXPECT_TRUE(Await(shared));
  EXPECT_EQ(transport->requests.size(), 1U) << "both callers waited for one read";
  EXPECT_EQ(lists, 1);
  EXPECT_DOUBLE_EQ(refresher->DueAt(), 2) << "the next read follows two seconds after this one";

  transport->held = false;
  transport->Then(MatchesHttpResponse{.Status = 304});
  now = 2;
  ASSERT_TRUE(refresher->Update());
  RunFrames();
  EXPECT_EQ(lists, 1) << "not modified raises nothing";
  EXPECT_EQ(refresher->Latest()->etag, "e1");
  EXPECT_EQ(transport->requests.back().IfNoneMatch, "e1");
}

// Its driver ticks it only when `SecondsUntilDue` says and whenever it hears that the next read may have come sooner:
// a match changed by the other phone is read within the shortest gap, paused or hidden it asks for nothing.
TEST_F(MatchesRulesTest, ALobbySaysWhenItsNextReadIsDueAndWhenThatComesSooner) {
  const auto refresher = std::make_shared<LobbyRefresher>(client, "word_duel", clock, nullptr, 10);
  int told = 0;
  refresher->OnDueChanged.Add(Delegate<>(this, [&told] { ++told; }));
  EXPECT_EQ(refresher->SecondsUntilDue(), 0) << "the first read at once";
  transport->held = true;
  // An infinite wait tells the driver to set no timer; the end of the read raises `OnDueChanged`
  // and gives it a new time.
  ASSERT_TRUE(refresher->Update());
  EXPECT_TRUE(std::isinf(refresher->SecondsUntilDue())) << "nothing while the read is out";
  transport->waits.front().SetResult(
      ScriptedTransport::Json(200, R"({"detail": {"code": 0}, "etag": "e1", "matches": []})"));
  RunFrames();
  EXPECT_EQ(told, 1) << "the answer set the next read";
  EXPECT_DOUBLE_EQ(refresher->SecondsUntilDue(), refresher->DueAt());

  now = 4;
  // Four seconds after the read at 0, the shortest gap of two seconds is already over, so the new
  // version makes the next read due at once.
  client->Observe(MatchOf(R"({"id": "a", "version": 2})"));
  EXPECT_EQ(told, 2) << "a changed match brings the read forward";
  EXPECT_EQ(refresher->SecondsUntilDue(), 0);

  refresher->SetPaused(true);
  EXPECT_TRUE(std::isinf(refresher->SecondsUntilDue()));
  refresher->SetPaused(false);
  // One more for the pair of calls: pausing is silent and resuming is announced.
  EXPECT_EQ(told, 3) << "back in front";
  refresher->SetShown(false);
  EXPECT_TRUE(std::isinf(refresher->SecondsUntilDue())) << "hidden, it reads only when asked";
  now = 700;  // An empty lobby's copy gone stale.
  EXPECT_TRUE(refresher->RefreshIfStale());
  EXPECT_EQ(refresher->SecondsUntilDue(), 0) << "asked while hidden";
}

TEST_F(MatchesRulesTest, AWordDuelMoveBeforeTheBackendIsReadyFailsAsAMove) {
  Pelm::Matches::Matches::ResetState();
  EXPECT_THROW(Pelm::Matches::WordDuel::WordDuels::Moves(MatchOf(R"({"version": 1})")), ArgumentError);
  auto moves = Pelm::Matches::WordDuel::WordDuels::Moves(MatchOf(R"({"id": "m1", "version": 1})"));
  // The guess gets an id even though nothing can be sent yet, and the failure leaves that id
  // pending. The exception comes out of `Result`, where its fields can be checked.
  const Task<WordGuessResult> guess = moves.GuessAsync("salam");
  RunUntil([&] { return guess.IsDone(); });
  try {
    guess.Result();
    ADD_FAILURE();
  } catch (const Pelm::Matches::Data::MatchesException& failure) {
    EXPECT_EQ(failure.Operation, Pelm::Matches::Data::MatchesOperation::Move);
    EXPECT_EQ(failure.Failure, MatchesFailure::NotReady);
  }
  EXPECT_TRUE(moves.PendingGuessId("salam")) << "the guess waits to be sent again under its id";
}

}  // namespace
}  // namespace Brackenhold::Testing
