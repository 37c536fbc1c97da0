// Two players on the local backend's matches service: the game through the facade, and a second device as a bare
// client with its own player's token.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "backend/core/user/user_api_handler.h"
#include "backend/core/user/user_prefs.h"
#include "backend/matches/engine_matches_transport.h"
#include "backend/matches/matches.h"
#include "backend/matches/other_device.h"
#include "backend/matches/word_duel/word_duel_moves.h"
#include "backend/push/push.h"
#include "engine/core/text.h"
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
namespace WordDuels = Pelm::Matches::WordDuel::WordDuels;

// The game's player acts through the static facade, the other through a client of its own whose
// device holds the second player's token. Both reach one backend but keep separate copies of a
// match, so after one side moves, the other reads the match before it uses Latest.
class MatchesDuelTest : public BackendTest {
 protected:
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    // The facade's state is static, so what came before this run is dropped before Boot sets it
    // up.
    Matches::ResetState();
    Matches::Boot();
  }

  void SetUp() override {
    BackendTest::SetUp();
    SignIn();
  }

  /// A room of the game's player that the other joins by its code, as typed.
  std::string RoomJoinedByTheOther() {
    const MatchResult room = Await(Matches::CreateRoomAsync("word_duel", 2, "en"));
    const JoinCodeResult code = Await(Matches::CreateRoomJoinCodeAsync(room.match->id));
    const MatchResult joined = Await(other->JoinByCodeAsync(code.code));
    // ASSERT macros need a void function, so a helper that returns a value uses EXPECT: a failed
    // join is reported with its raw answer and the test goes on.
    EXPECT_EQ(joined.HttpStatus, 200) << joined.Raw;
    return room.match->id;
  }

  /// A room of the other's that the game's player joins by its code.
  std::string RoomOfTheOther() {
    const MatchResult room = Await(other->CreateRoomAsync("word_duel", "en", 2));
    const JoinCodeResult code = Await(other->CreateRoomJoinCodeAsync(room.match->id));
    return Await(Matches::JoinByCodeAsync(code.code)).match->id;
  }

  /// The other player, as setter, takes its easy offer: answers the word.
  std::string TheOtherSetsAWord(const std::string& id) {
    // Latest answers from this client's own copy, so the read comes first: the copy may date from
    // before the join or the last guess, when there was no word to set.
    Await(other->GetAsync(id));
    WordDuelClient duel(other, other->Latest(id));
    const WordOffersResult offers = Await(duel.OffersAsync());
    EXPECT_TRUE(offers.Succeeded()) << offers.Raw;
    EXPECT_TRUE(Await(duel.SetWordAsync(offers.offers.easy, WordTier::Easy)).Succeeded());
    return offers.offers.easy;
  }

  /// The game's player, as setter, takes its easy offer: answers the word.
  std::string TheGameSetsAWord(const std::string& id) {
    Await(Matches::GetAsync(id));
    auto moves = WordDuels::Moves(Matches::Latest(id));
    const WordOffersResult offers = Await(moves.OffersAsync());
    EXPECT_TRUE(offers.Succeeded()) << offers.Raw;
    EXPECT_TRUE(Await(moves.SetWordAsync(offers.offers.easy, WordTier::Easy)).Succeeded());
    return offers.offers.easy;
  }

  // Reads of one match, in the order the backend saw them. The slash after the id keeps out a
  // longer id that begins with the same characters, and lists, whose query follows "/matches/v1/"
  // directly.
  std::vector<TestBackend::Exchange> ReadsOf(const std::string& id) const {
    std::vector<TestBackend::Exchange> reads;
    for (TestBackend::Exchange& exchange : backend.Seen("GET")) {
      if (exchange.request.url.find("/matches/v1/" + id + "/") != std::string::npos) reads.push_back(exchange);
    }
    return reads;
  }

  // Seconds between neighbouring reads that both lie within [from, to]. Reads at 10, 12.5, 15 and
  // 25 with the window 11 to 20 give just 2.5: the pairs that cross an edge are left out. Fewer
  // than two reads give an empty list.
  static std::vector<double> Gaps(const std::vector<TestBackend::Exchange>& reads, double from, double to) {
    std::vector<double> gaps;
    for (size_t index = 1; index < reads.size(); ++index) {
      if (reads[index - 1].at >= from && reads[index].at <= to) gaps.push_back(reads[index].at - reads[index - 1].at);
    }
    return gaps;
  }

  // These three are built in the order they are declared, each from the one before: the player,
  // then the device with its token, then the client over the device.
  TestBackend::Player second = backend.RegisterPlayer();
  std::shared_ptr<OtherDevice> device = std::make_shared<OtherDevice>(backend, second);
  std::shared_ptr<MatchesClient> other = std::make_shared<MatchesClient>(device, nullptr, "3.1.0+412");
};

TEST_F(MatchesDuelTest, ARoomIsJoinedByItsCodeAsTypedAndItsFirstWordIsGuessedRowByRow) {
  const MatchResult room = Await(Matches::CreateRoomAsync("word_duel", 2, "en"));
  const JoinCodeResult code = Await(Matches::CreateRoomJoinCodeAsync(room.match->id));
  ASSERT_EQ(code.code.size(), 6U);
  // A code ABCDEF becomes "ab cd-ef", so the join has to cope with lower case, a space and a dash.
  // The size check above keeps substr within the code.
  const std::string typed =
      Text::ToLower(code.code.substr(0, 2) + " " + code.code.substr(2, 2) + "-" + code.code.substr(4));
  const MatchResult joined = Await(other->JoinByCodeAsync(typed));
  ASSERT_TRUE(joined.Succeeded()) << joined.Raw;
  EXPECT_EQ(joined.match->my_seat, 1);

  // The other joined through its own client, so the game's copy still shows the room as it was
  // created. Whoever opened the room sets the first word, here the game.
  Await(Matches::GetAsync(room.match->id));
  auto moves = WordDuels::Moves(Matches::Latest(room.match->id));
  const WordOffersResult offers = Await(moves.OffersAsync());
  ASSERT_TRUE(offers.Succeeded()) << offers.Raw;
  const MatchMoveResult set = Await(moves.SetWordAsync(offers.offers.medium, WordTier::Medium));
  ASSERT_TRUE(set.Succeeded()) << set.Raw;

  Await(other->GetAsync(room.match->id));
  WordDuelClient guesser(other, other->Latest(room.match->id));
  EXPECT_TRUE(guesser.Match()->is_my_turn);
  // The guess must be a real word but not the one set, or the round would be solved at once and
  // the two refusals below could not be tried. Medium was set, so easy is guessed, or hard if easy
  // and medium are the same word.
  const std::string word = offers.offers.easy != offers.offers.medium ? offers.offers.easy : offers.offers.hard;
  const WordGuessResult first = Await(guesser.GuessAsync(word));
  ASSERT_TRUE(first.Succeeded()) << first.Raw;
  EXPECT_EQ(first.guess.pattern.size(), 5U);
  EXPECT_EQ(first.guess.pattern.find_first_not_of("012"), std::string::npos);

  const WordGuessResult notAWord = Await(guesser.GuessAsync("QQQQQ"));
  EXPECT_EQ(WordDuelNames::CodeOf(&notAWord), WordDuelCode::NotAWord);
  // A refused guess leaves the round as it was: the one row is still that of the first guess.
  EXPECT_EQ(WordDuelMatch::WordDuel(guesser.Match().get())->current->guesses.size(), 1U) << "no row was used";
  const WordGuessResult again = Await(guesser.GuessAsync(word));
  EXPECT_EQ(WordDuelNames::CodeOf(&again), WordDuelCode::AlreadyGuessed);

  const std::string build = Matches::GameBuild();
  EXPECT_NE(build.find('+'), std::string::npos);
  const auto seen = backend.Seen("/matches/v1/");
  // The loop below would pass over an empty list without checking anything.
  ASSERT_FALSE(seen.empty());
  for (const TestBackend::Exchange& exchange : seen) {
    EXPECT_EQ(exchange.request.headers.Find("X-Pelm-SDK-Version"), "2.13.1") << exchange.request.url;
    EXPECT_EQ(exchange.request.headers.Find("X-Game-Build"), build) << exchange.request.url;
  }
  // The second device's headers are checked from its own record, because its client was made with
  // another build string than the game's.
  for (const HttpHeaders& headers : device->sent) {
    EXPECT_EQ(headers.Find("X-Pelm-SDK-Version"), "2.13.1");
    EXPECT_EQ(headers.Find("X-Game-Build"), "3.1.0+412");
  }
}

TEST_F(MatchesDuelTest, AWatchedMatchIsPolledByWhatTheOtherSeatIsDoing) {
  const std::string id = RoomJoinedByTheOther();
  Matches::Watch(id, MatchPresence::Watching);
  RunFor(60);
  const double playingFrom = clock->MonotonicSeconds();
  // The other player plays for two minutes: their reads say so.
  for (int read = 0; read < 24; ++read) {
    // Sending the version it already holds makes this a mere check of the match, and the presence
    // sent along is what the game's poll is to react to. 24 reads 5 s apart make the two minutes.
    Await(other->GetAsync(id, other->Latest(id)->version, MatchPresence::Playing));
    RunFor(5);
  }
  const double playingTo = clock->MonotonicSeconds();
  RunFor(200);
  const double quietTo = clock->MonotonicSeconds();

  const auto reads = ReadsOf(id);
  ASSERT_GT(reads.size(), 10U);
  EXPECT_EQ(reads[0].reply.status, 200) << "the first read is a full read";
  // Nobody moves during the test, so the version stays the same and each later read is answered
  // 304.
  for (size_t index = 1; index < reads.size(); ++index) {
    EXPECT_NE(reads[index].request.url.find("version="), std::string::npos);
    EXPECT_EQ(reads[index].reply.status, 304);
  }
  // Counting starts at the second read, so the step from the full read to the first poll is left
  // out. In 60 s, gaps of at most 4 s make about 15, well above the 10 asked for.
  const auto fast = Gaps(reads, reads[1].at, playingFrom);
  // Each also accepts an empty list, so the number of gaps is checked before their length.
  ASSERT_GE(fast.size(), 10U);
  EXPECT_THAT(fast, Each(AllOf(Ge(2.4), Le(4.0))));
  // The poll learns of the other's playing from its next answer, up to 4 s later. The 12 s leave
  // room for that and for the change of pace.
  const auto playing = Gaps(reads, playingFrom + 12, playingTo);
  ASSERT_GE(playing.size(), 30U);
  EXPECT_THAT(playing, Each(AllOf(Ge(1.6), Le(2.7))));
  // The other seat fades from playing to online and then offline; a minute after the last change it is quiet.
  double lastChange = playingTo;
  // A change shows as two neighbouring replies with different presence headers. The maximum drops
  // changes from before playingTo, such as the one to playing: with playingTo at 180, changes at
  // 62, 215 and 240 give 240.
  for (size_t index = 1; index < reads.size(); ++index) {
    if (reads[index].reply.headers.Find("X-Seat-Presence") != reads[index - 1].reply.headers.Find("X-Seat-Presence")) {
      lastChange = std::max(lastChange, reads[index].at);
    }
  }
  // Two seconds more than the minute keep the switch to the slow pace out of the window.
  const auto quiet = Gaps(reads, lastChange + 62, quietTo);
  ASSERT_GE(quiet.size(), 3U);
  EXPECT_THAT(quiet, Each(AllOf(Ge(8), Le(12.5))));
}

TEST_F(MatchesDuelTest, AHintWhoseAnswerWasLostIsSentAgainWithItsIdAndIsAppliedOnce) {
  const std::string id = RoomOfTheOther();
  const std::string word = TheOtherSetsAWord(id);
  Await(Matches::GetAsync(id));
  auto moves = WordDuels::Moves(Matches::Latest(id));
  // The server applies the move but its answer is dropped, so the client cannot tell whether the
  // hint was taken and has to send it again.
  backend.Inject("/move/", Faults::DropAnswer());
  const WordHintResult hint = Await(moves.HintAsync());
  ASSERT_TRUE(hint.Succeeded()) << hint.Raw;
  EXPECT_EQ(hint.Attempts, 2);
  const auto sent = backend.Seen("/move/");
  // With fewer than two moves, size() - 2 below would wrap round to a huge index.
  ASSERT_GE(sent.size(), 2U);
  EXPECT_EQ(sent[sent.size() - 2].request.body, sent.back().request.body) << "the same id and first body";
  // Two requests arrived, yet one hint is in the round: the repeated id tells the server that it
  // has this move already.
  EXPECT_EQ(WordDuelMatch::WordDuel(hint.match.get())->current->hints.size(), 1U);

  // The round is won, the next is the game's to set, and in the one after the game guesses again.
  EXPECT_TRUE(Await(moves.GuessAsync(word)).guess.solved);
  // The seats swap after each solved round, so it takes one whole round in between before the game
  // is the guesser again.
  const std::string theirs = TheGameSetsAWord(id);
  Await(other->GetAsync(id));
  WordDuelClient guesser(other, other->Latest(id));
  EXPECT_TRUE(Await(guesser.GuessAsync(theirs)).guess.solved);
  TheOtherSetsAWord(id);
  Await(Matches::GetAsync(id));
  const WordHintResult next = Await(moves.HintAsync());
  ASSERT_TRUE(next.Succeeded()) << next.Raw;
  // A hint in a later round is a new move. With the earlier id it would pass for a resend of the
  // first hint.
  EXPECT_NE(next.ClientMoveId, hint.ClientMoveId);
}

TEST_F(MatchesDuelTest, AThrottledListWaitsItsRetryAfterAndALostMoveIsSentFourTimesAtMost) {
  const std::string id = RoomOfTheOther();
  TheOtherSetsAWord(id);
  backend.Inject("/matches/v1/?ruleset=word_duel",
                 Faults::Answer(429, R"({"detail": {"code": 17, "message": "slow down"}})",
                                {{"Content-Type", "application/json"}, {"Retry-After", "25"}}));
  const auto lobby = Matches::WatchLobby("word_duel", 10);
  RunFor(2);
  ASSERT_EQ(backend.Count("/matches/v1/?ruleset"), 1);
  // A refresh by hand keeps to the wait as well: it answers false and sends nothing, as the
  // unchanged count below shows.
  EXPECT_FALSE(Await(lobby->RefreshAsync()));
  // 2 s and 22 s make 24, just inside the 25 s; the next 10 s reach 34, past the wait but short of
  // another 10 s round after it.
  RunFor(22);
  EXPECT_EQ(backend.Count("/matches/v1/?ruleset"), 1) << "not read again for 25 s";
  RunFor(10);
  EXPECT_EQ(backend.Count("/matches/v1/?ruleset"), 2);

  Await(Matches::GetAsync(id));
  const int version = Matches::Latest(id)->version;
  backend.Inject("/move/", Faults::Answer(503, "", {}), TestBackend::kAlways);
  // The count is taken once and serves both failures: the first adds 4, one send and three
  // resends, and the second adds 1, which makes 5.
  const int before = backend.Count("/move/");
  EXPECT_THROW(Await(Matches::MoveAsync(id, version, "hint", std::nullopt)), MatchesException);
  EXPECT_EQ(backend.Count("/move/") - before, 4);
  // The first fault stands until it is cleared, and both are set on the same path.
  backend.ClearFaults();
  backend.Inject("/move/", Faults::Answer(503, "", {{"Retry-After", "12"}}), TestBackend::kAlways);
  EXPECT_THROW(Await(Matches::MoveAsync(id, version, "dart", std::nullopt)), MatchesException);
  EXPECT_EQ(backend.Count("/move/") - before, 5) << "a long Retry-After is left to the caller";
}

TEST_F(MatchesDuelTest, AnotherPlayerSigningInEndsAMoveThatWaitsAndStopsAllWatching) {
  const std::string id = RoomOfTheOther();
  TheOtherSetsAWord(id);
  Await(Matches::GetAsync(id));
  const auto poller = Matches::Watch(id, MatchPresence::Playing);
  const auto lobby = Matches::WatchLobby("word_duel");
  backend.Inject("/move/", Faults::Hang());
  const Task<MatchMoveResult> move = Matches::MoveAsync(id, Matches::Latest(id)->version, "hint", std::nullopt);
  // A few frames let the move go out and hang before the player changes; otherwise it would not be
  // waiting for an answer.
  RunFrames(3);
  Pelm::Core::UserApiHandler::OnUserFilled->Raise(true);
  RunUntil([&] { return move.IsDone(); }, 60);
  // Result throws what the task failed with. If it returns instead, the old player's answer came
  // through, which is the failure this test looks for.
  try {
    move.Result();
    ADD_FAILURE() << "the answer reached the next player";
  } catch (const MatchesException& failure) {
    EXPECT_EQ(failure.Failure, MatchesFailure::AccountChanged);
  }
  EXPECT_EQ(Matches::Latest(id), nullptr);
  EXPECT_TRUE(poller->Stopped());
  EXPECT_TRUE(lobby->Stopped());
  // Stopped is set at once, but a poller leaves the list when its loop next runs.
  RunFor(1);
  EXPECT_TRUE(Matches::Pollers().empty());
}

TEST_F(MatchesDuelTest, APaidFeeIsRememberedAcrossARestartUntilTheServiceShowsItPaid) {
  const MatchResult search = Await(Matches::CreateRandomAsync("word_duel", "en"));
  ASSERT_TRUE(search.match->fee);
  EXPECT_EQ(search.match->fee->Status(), MatchFeeStatus::Due);
  Matches::FeePaid(search.match->id);
  const std::string key = *Pelm::Matches::PrefsFeeStore::Key();
  // The doubled braces are format's way to write single ones: the entry reads
  // {"paid":["<id>"],"settled":[]}.
  EXPECT_EQ(Prefs::GetString(key), fmt::format(R"({{"paid":["{}"],"settled":[]}})", search.match->id));

  Restart();
  // The entry's key contains the player's id, so the same player must be signed in for the fee to
  // be found.
  SignIn();
  const MatchResult read = Await(Matches::GetAsync(search.match->id));
  Await(Matches::SeenAsync(search.match->id, read.match->version));
  // A missing or mistyped field counts as false here, so it fails the check.
  EXPECT_TRUE(Json::Parse(backend.Seen("/seen/").back().request.body)["fee_paid"].AsBool().value_or(false));
  EXPECT_EQ(Await(Matches::GetAsync(search.match->id)).match->fee->Status(), MatchFeeStatus::Paid);
  // The entry goes once the service itself reports the fee as paid, not when the fee is sent with
  // the seen call.
  EXPECT_FALSE(Prefs::HasKey(key));
}

TEST_F(MatchesDuelTest, HostileAnswersAreRefusedOrPassedOverWithoutACrash) {
  const std::string id = RoomJoinedByTheOther();
  // The list handler below changes matches[0] and matches[1], so a second match has to exist.
  Await(Matches::CreateRoomAsync("word_duel", 2, "en"));
  backend.Inject("GET", Faults::Answer(200, "<html><body>Welcome</body></html>", {{"Content-Type", "text/html"}}));
  const MatchesException page = [&] {
    try {
      Await(Matches::GetAsync(id));
    } catch (const MatchesException& failure) {
      return failure;
    }
    throw std::runtime_error("The page was read as a match");
  }();
  EXPECT_EQ(page.Failure, MatchesFailure::InvalidResponse);

  // The real server answers first and its reply is then altered, so everything but the spoilt
  // fields is what the client normally gets.
  backend.Inject("/matches/v1/?ruleset", [](const HttpRequest& request, LocalBackend::Backend& server) {
    HttpReply reply = server.Handle(request);
    Json body = Json::Parse(reply.body);
    Json matches = body["matches"];
    Json first = matches[0];
    // One match gets its version as a string, the next a score of 1e20, beyond the 64-bit
    // integers, which end near 9.2e18. The added third has just an id and a version, and is the
    // one that must survive.
    first.Set("version", "7");
    Json second = matches[1];
    std::vector<Json> seats = second["seats"].Items();
    seats.at(0).Set("score", 1e20);
    second.Set("seats", Json::Array(std::move(seats)));
    body.Set("matches", Json::Array({first, second, Json::Object({{"id", "extra"}, {"version", 1}})}));
    reply.body = body.Dump();
    return reply;
  });
  const MatchListResult list = Await(Matches::ListAsync("word_duel"));
  ASSERT_EQ(list.matches.size(), 1U);
  EXPECT_EQ(list.matches[0]->id, "extra");
  EXPECT_EQ(CountLogged("Pelm-Matches: Listing matches: skipped 2 match(es) this SDK could not read"), 1);

  // Retry-After is not a number here, so the failure carries no wait at all instead of a zero or
  // an error of its own.
  backend.Inject("GET", Faults::Answer(503, "", {{"Retry-After", "soon"}}));
  try {
    Await(Matches::GetAsync(id));
    ADD_FAILURE();
  } catch (const MatchesException& failure) {
    EXPECT_EQ(failure.RetryAfterSeconds, std::nullopt);
  }

  const int reads = backend.Count();
  // As a path segment ".." means the parent, so a request built from it would go to another
  // address than a match's.
  Pelm::Push::Push::OnMessageReceived().Raise({.KindName = "match_turn", .Ref = ".."});
  RunFrames(3);
  EXPECT_EQ(backend.Count(), reads) << "no request for \"..\"";
  EXPECT_EQ(CountLogged("Pelm-Matches: \"..\" is not a match id"), 1);

  // A search paired into an earlier one is followed to it with one full read.
  const MatchResult earlier = Await(other->CreateRandomAsync("word_duel", "en"));
  const MatchResult later = Await(Matches::CreateRandomAsync("word_duel", "en"));
  Matches::Watch(later.match->id, MatchPresence::Watching);
  RunFor(10);
  const auto followed = ReadsOf(earlier.match->id);
  ASSERT_GE(followed.size(), 2U);
  // The client holds no copy of the match it is led to, so it has no version to send yet; the
  // reads after it do.
  EXPECT_EQ(followed[0].request.url.find("version="), std::string::npos);
  for (size_t index = 1; index < followed.size(); ++index) {
    EXPECT_NE(followed[index].request.url.find("version="), std::string::npos);
  }
  EXPECT_EQ(Matches::Watching(earlier.match->id)->MovedFrom(), later.match->id);
}

}  // namespace
}  // namespace Brackenhold::Testing
