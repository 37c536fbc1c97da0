// The matches service as two phones on one backend meet it: a room joined by a code typed as a player types it, a
// round's guesses judged by the service, which keeps a log of every request it saw, the watched duel's reads, a hint
// whose answer was lost, a throttled lobby and failed guesses, and a paid fee that outlives a kill.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "backend/matches/engine_matches_transport.h"
#include "backend/matches/matches.h"
#include "duels/hub/duel_hub.h"
#include "engine/core/text.h"
#include "journeys/duel_journey.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

namespace DuelHub = Duels::DuelHub;

/// One request of the service's log: time, method, path, status, SDK version and game build.
struct Logged {
  std::int64_t time = 0;
  std::string method;
  std::string path;
  int status = 0;
  std::string sdk;
  std::string build;
};

class MatchesJourneyTest : public DuelJourneyTest {
 protected:
  MatchesJourneyTest() { ReadyToDuel(); }

  /// Every request of a player that the service saw, oldest first.
  std::vector<Logged> LogOf(const std::string& player) const {
    std::vector<Logged> rows;
    for (const std::string& line :
         Text::Split(this->player->device.Backend().Run("matches-log", {player}), "\n", {.skipEmpty = true})) {
      const std::vector<std::string> fields = Text::Split(line, " ");
      if (fields.size() < 6) {
        ADD_FAILURE() << "a request without its versions: " << line;
        continue;
      }
      rows.push_back({.time = Text::ParseInt64(fields[0]).value_or(0),
                      .method = fields[1],
                      .path = fields[2],
                      .status = Text::ParseInt(fields[3]).value_or(0),
                      .sdk = fields[4],
                      .build = fields[5]});
    }
    return rows;
  }

  /// Both phones play on for that many seconds, a second at a time, so that each sees the other's presence.
  void BothPlayFor(SecondPhone& other, int seconds) {
    for (int second = 0; second < seconds; ++second) {
      player->Wait(1);
      other.Run("wait 1");
    }
  }

  /// This phone's reads of one match, from that row of its log on.
  std::vector<Logged> ReadsOf(const std::string& matchId, std::size_t from = 0) const {
    std::vector<Logged> reads;
    const std::vector<Logged> log = LogOf(Pelm::Core::PelmServices::UserInfo().uuid);
    for (std::size_t row = from; row < log.size(); ++row) {
      if (log[row].method == "GET" && log[row].path.starts_with("/api/matches/v1/" + matchId + "/")) {
        reads.push_back(log[row]);
      }
    }
    return reads;
  }

  std::size_t LogSize() const { return LogOf(Pelm::Core::PelmServices::UserInfo().uuid).size(); }

  /// The seconds between reads, as the service's log counts them.
  static std::vector<std::int64_t> Gaps(const std::vector<Logged>& reads) {
    std::vector<std::int64_t> gaps;
    for (std::size_t index = 1; index < reads.size(); ++index)
      gaps.push_back(reads[index].time - reads[index - 1].time);
    return gaps;
  }

  /// B opens a room, which A joins by its code; B picks its medium word, and A is on the board to guess it.
  void AGuessesInARoomOf(SecondPhone& other) {
    StartANewDuelOn(other);
    other.Run("press InviteButton");
    other.Run("wait 1");
    JoinHere(RoomCodeIn(SharedOn(other)));
    player->Wait(3);
    other.Run("wait 3");
    other.Run("press RefreshButton");
    other.Run("press OpenButton");
    other.Run("press MediumButton");
    other.Run("wait 3");
    player->Until("Main", 10);
    player->Wait(2);
  }

  /// The answer of the duel's round in play, as the service holds it.
  std::string CurrentWord() const { return RoundWord(LiveDuel()); }
  Json LiveDuel() const { return LiveDuelOf(*player, Pelm::Core::PelmServices::UserInfo().uuid); }

  /// B opens the duel, passes the replay and the summary of the round it missed, finds the word A set and sets its
  /// medium word for A.
  void BFindsTheWordAndSetsTheNext(SecondPhone& other) const {
    other.Run("press RefreshButton");
    other.Run("press OpenButton");
    other.Run("until Main 10");
    other.Run("wait 2");
    if (Lists(other.Run("screen")["buttons"], "SkipReplayButton")) other.Run("press SkipReplayButton");
    other.Run("wait 2");
    if (Lists(other.Run("screen")["panels"], "DuelRoundSummaryView")) other.Run("press NextButton");
    other.Run("wait 2");
    other.Run("guess " + CurrentWord());
    other.Run("press BackToDuelsButton");
    other.Run("until DuelsLobbyView");
    other.Run("press RefreshButton");
    other.Run("press OpenButton");
    other.Run("press MediumButton");
    other.Run("wait 2");
  }

  /// A finds the word of its round and sets the next, which B finds; B sets the third, and A opens the duel on it.
  void AFindsTheWordAndBTheNext(SecondPhone& other) {
    player->Guess(CurrentWord());
    player->TapWhenReady("NextButton", 10);
    player->TapWhenReady("MediumButton", 10);
    player->Wait(2);
    BFindsTheWordAndSetsTheNext(other);
    player->TapWhenReady("RefreshButton");
    player->TapWhenReady("OpenButton");
    player->Until("Main", 10);
  }

  static std::vector<int> MoveStatuses(const std::vector<Logged>& log) {
    std::vector<int> statuses;
    for (const Logged& row : log) {
      if (row.method == "POST" && row.path.ends_with("/move/")) statuses.push_back(row.status);
    }
    return statuses;
  }
};

// B types A's code in small letters with a blank and a dash; A sets the offered medium word; B's first guess gets its
// pattern, a word outside the dictionary is refused without using a row, and the same guess again is refused too.
TEST_F(MatchesJourneyTest, ARoomJoinedByALooselyTypedCodeIsGuessedAsTheServiceJudges) {
  SecondPhone& other = OpenSecondPhone();
  const std::string code = InviteFromTheLobby();
  ASSERT_EQ(code.size(), 6U);
  JoinOn(other, Text::ToLower(code.substr(0, 2) + " " + code.substr(2, 2) + "-" + code.substr(4)));
  const std::string word = SetTheMediumWord();
  OpenTheDuelOn(other);
  const std::string first = word == "CRANE" ? "SLATE" : "CRANE";
  other.Run("guess " + first);
  other.Run("guess QQQQQ");
  other.Run("type " + first);
  other.Run("tap SubmitButton");
  other.Run("wait 1");
  EXPECT_TRUE(ShowsOn(other, "You already guessed that"));
  other.Run("wait 2");

  const std::vector<Logged> theirs = LogOf(OtherPlayer());
  EXPECT_THAT(MoveStatuses(theirs), testing::ElementsAre(200, 400, 400))
      << "the guess, the word outside the dictionary and the same guess again";
  const std::string matches = player->device.Backend().Run("matches", {Pelm::Core::PelmServices::UserInfo().uuid});
  EXPECT_EQ(Text::Split(Text::ToUpper(matches), first).size(), 2U) << "one row, of the first guess: " << matches;
  EXPECT_FALSE(Text::Contains(Text::ToUpper(matches), "QQQQQ"));

  const std::string build = Pelm::Matches::Matches::GameBuild();
  EXPECT_TRUE(Text::Contains(build, "+")) << build;
  const std::vector<Logged> mine = LogOf(Pelm::Core::PelmServices::UserInfo().uuid);
  ASSERT_FALSE(mine.empty());
  ASSERT_FALSE(theirs.empty());
  for (const std::vector<Logged>* log : {&mine, &theirs}) {
    for (const Logged& row : *log) {
      EXPECT_EQ(row.sdk, "2.13.1") << row.method << " " << row.path;
      EXPECT_EQ(row.build, build) << row.method << " " << row.path;
    }
  }
}

// A watches its duel while B is away, then while B plays its round for two minutes, then once B has gone: A reads
// only what changed, as often as what the other seat does asks. The phones' clocks each run their own frames, so the
// reads are counted in A's own time rather than timed by the service's clock.
TEST_F(MatchesJourneyTest, AWatchedDuelIsReadAsOftenAsTheOtherSeatPlays) {
  SecondPhone& other = OpenSecondPhone();
  JoinOn(other, InviteFromTheLobby());
  SetTheMediumWord();
  const std::string matchId = DuelHub::Lobby().front().Id;
  // B is taken to the board by the turn; it goes home, and its presence fades.
  other.Run("wait 2");
  if (other.Run("screen")["scene"].ToString() == "Main") {
    other.Run("press PauseButton");
    other.Run("press HomeButton");
  }
  other.Run("until Menu");
  BothPlayFor(other, 40);

  player->TapWhenReady("OpenButton");
  player->Until("Main", 10);
  BothPlayFor(other, 5);
  const std::size_t aloneFrom = LogSize();
  BothPlayFor(other, 60);
  const std::size_t playingFrom = LogSize();
  if (!Lists(other.Run("screen")["panels"], "DuelsLobbyView")) other.Run("press DuelsButton");
  other.Run("until DuelsLobbyView");
  other.Run("press OpenButton");
  other.Run("until Main 10");
  BothPlayFor(other, 10);
  const std::size_t boardFrom = LogSize();
  BothPlayFor(other, 100);
  const std::size_t goneFrom = LogSize();
  other.Run("press PauseButton");
  other.Run("press HomeButton");
  other.Run("until Menu");
  // B's seat turns from playing to online 10 s after its last read from the board; a minute later A is quiet.
  BothPlayFor(other, 80);
  const std::size_t quietFrom = LogSize();
  BothPlayFor(other, 60);

  const std::vector<Logged> watched = ReadsOf(matchId, aloneFrom);
  ASSERT_FALSE(watched.empty());
  for (const Logged& read : watched) {
    EXPECT_TRUE(Text::Contains(read.path, "version=")) << "only what changed: " << read.path;
    EXPECT_EQ(read.status, 304) << read.path;
  }
  const auto readsBetween = [&](std::size_t from, std::size_t to) {
    return ReadsOf(matchId, from).size() - ReadsOf(matchId, to).size();
  };
  // A read every 3 to 4 s alone, every 2 to 2.7 s while B plays, about every 10 s once quiet.
  EXPECT_THAT(readsBetween(aloneFrom, playingFrom), testing::AllOf(testing::Ge(14U), testing::Le(21U)));
  EXPECT_THAT(readsBetween(boardFrom, goneFrom), testing::AllOf(testing::Ge(36U), testing::Le(51U)));
  EXPECT_THAT(ReadsOf(matchId, quietFrom).size(), testing::AllOf(testing::Ge(5U), testing::Le(7U)));
}

// B opens a room that A joins by its code. A's hint is applied by the service and its answer lost: the game sends it
// again, the same move under the same id, and the round holds one hint; two rounds on, A's next hint is a new move.
TEST_F(MatchesJourneyTest, AHintWhoseAnswerWasLostIsSentAgainUnderItsIdAndCountsOnce) {
  SecondPhone& other = OpenSecondPhone();
  AGuessesInARoomOf(other);

  // The service applies the hint and its answer is lost on the way; the game sends it again within the same tap.
  std::vector<std::string> hints;
  const auto serve = player->device.server;
  player->device.server = [&hints, serve](const HttpRequest& request) {
    if (request.method != "POST" || !request.url.ends_with("/move/") ||
        !Text::Contains(request.body, R"("type":"hint")")) {
      return serve(request);
    }
    hints.push_back(request.body);
    HttpReply reply = serve(request);
    return hints.size() == 1 ? HttpReply::Failing(HttpFailure::Interrupted) : reply;
  };
  player->TapWhenReady("LampButton");
  player->Until([&] { return hints.size() >= 2; }, "the hint sent again", 20);
  player->Wait(3);
  ASSERT_EQ(hints.size(), 2U);
  EXPECT_EQ(hints[0], hints[1]) << "the same id and the same body";
  const Json round = LiveDuel()["rounds"][0];
  EXPECT_TRUE(round["hint_index"].AsInt().has_value()) << "the round holds its hint";
  // A wins the round and sets the next, which B finds, and B sets the third, in which A asks for a hint again.
  AFindsTheWordAndBTheNext(other);
  // The round A missed comes first: its replay, then its summary.
  player->Until(
      [this] {
        for (const char* past : {"SkipReplayButton", "NextButton"}) {
          if (OnScreen::Reaches(past)) player->Tap(past);
        }
        return OnScreen::Reaches("LampButton");
      },
      "the third round's board", 20);
  player->Wait(2);
  player->Tap("LampButton");
  player->Until([&] { return hints.size() == 3; }, "the next round's hint", 20);
  const auto moveId = [](const std::string& body) { return Json::Parse(body)["client_move_id"].ToString(); };
  EXPECT_NE(moveId(hints[2]), moveId(hints[0])) << "a new move, a new id";
}

// A finds B's word and sets the next, which B finds; A skips the replay of the round B won and goes on to its own
// turn, where a first guess that misses leaves the keys and the tools working for the next guess.
TEST_F(MatchesJourneyTest, AfterASkippedReplayOfAWonRoundAMissStillLeavesTheBoardToTypeOn) {
  SecondPhone& other = OpenSecondPhone();
  AGuessesInARoomOf(other);
  AFindsTheWordAndBTheNext(other);
  player->TapWhenReady("SkipReplayButton", 10);
  player->TapWhenReady("NextButton", 10);
  player->Until([] { return OnScreen::Reaches("LampButton"); }, "the next round's board", 20);
  player->Wait(2);
  const std::string word = CurrentWord();
  player->Guess(word == "CRANE" ? "SLATE" : "CRANE");
  EXPECT_TRUE(OnScreen::Reaches("LampButton")) << "the tools after a miss";
  player->Guess(word);
  player->Until("DuelRoundSummaryView", 10);
}

// The service holds A back: a lobby list answered 429 with "Retry-After: 25" and code 17 is not read again for 25 s.
// A guess answered 503 without a body goes through the board's own resends, each a single send of the matches call
// inside them: sent again within the tap as the same move, four times at most, and one row once the service answers.
// A guess answered 503 with "Retry-After: 12" is not sent again.
TEST_F(MatchesJourneyTest, AThrottledLobbyWaitsItsRetryAfterAndAGuessTheServiceFailsLandsAsOneRow) {
  SecondPhone& other = OpenSecondPhone();
  std::vector<double> lists;
  std::vector<std::string> guesses;
  bool throttleTheNextList = false;
  std::optional<HttpReply> guessAnswer;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    const std::string path = Text::Split(request.url, "?").front();
    if (request.method == "GET" && path.ends_with("/api/matches/v1/")) {
      lists.push_back(player->device.Clock().MonotonicSeconds());
      if (std::exchange(throttleTheNextList, false)) {
        return HttpReply{.status = 429,
                         .headers = {{"Content-Type", "application/json"}, {"Retry-After", "25"}},
                         .body = R"({"detail":{"code":17,"message":"Too many requests"}})"};
      }
    }
    if (request.method == "POST" && path.ends_with("/move/") && Json::Parse(request.body)["type"] == "guess") {
      guesses.push_back(request.body);
      if (guessAnswer) return *guessAnswer;
    }
    return serve(request);
  };

  OpenTheLobby();
  player->Wait(12);
  throttleTheNextList = true;
  player->Until([&] { return !throttleTheNextList; }, "the throttled read", 15);
  const double throttled = lists.back();
  player->Wait(40);
  const std::vector<double> after(std::ranges::upper_bound(lists, throttled), lists.end());
  ASSERT_FALSE(after.empty()) << "the lobby is read again";
  EXPECT_GE(after.front() - throttled, 25);
  EXPECT_LE(after.front() - throttled, 31) << "the Retry-After, lengthened by its jitter only";
  player->TapWhenReady("CloseButton");

  AGuessesInARoomOf(other);
  const auto round = [this] { return LiveDuel()["rounds"].Items().back(); };
  const auto rows = [&] { return round()["guesses"].Items().size(); };
  std::vector<std::string> misses;
  for (const char* miss : {"CRANE", "SLATE", "MOIST"}) {
    if (miss != CurrentWord()) misses.emplace_back(miss);
  }
  const auto sameMove = [&](std::size_t from) {
    return std::all_of(guesses.begin() + static_cast<std::ptrdiff_t>(from), guesses.end(),
                       [&](const std::string& body) { return body == guesses[from]; });
  };

  guessAnswer = HttpReply{.status = 503};
  player->Type(misses[0]);
  player->Tap("SubmitButton");
  player->Wait(20);
  EXPECT_THAT(guesses.size(), testing::AllOf(testing::Ge(2U), testing::Le(4U)))
      << "sent again within the tap, four times at most";
  EXPECT_TRUE(sameMove(0)) << "the same move under the same id";
  guessAnswer.reset();
  const std::size_t unanswered = guesses.size();
  player->Tap("SubmitButton");
  player->Until([&] { return rows() == 1; }, "the guess landed", 10);
  player->Wait(3);
  EXPECT_EQ(guesses.size(), unanswered + 1);
  EXPECT_EQ(rows(), 1U);

  guessAnswer = HttpReply{.status = 503, .headers = {{"Retry-After", "12"}}};
  const std::size_t before = guesses.size();
  player->Type(misses[1]);
  player->Tap("SubmitButton");
  player->Wait(20);
  EXPECT_EQ(guesses.size(), before + 1) << "a Retry-After of 12 s is not waited for";
  guessAnswer.reset();
  player->Tap("SubmitButton");
  player->Until([&] { return rows() == 2; }, "the second guess landed", 10);
  EXPECT_EQ(guesses.size(), before + 2);
  EXPECT_TRUE(sameMove(before));
}

// A pays its room's heart and the game is killed before the paid mark reaches the service: the fee memory's key
// outlives the kill with the room in it, the game's next seen or move of the room carries "fee_paid": true (the lobby
// tells it as soon as it lists the room again), and once the service's answer shows the fee paid the key is gone.
TEST_F(MatchesJourneyTest, AFeePaidRightBeforeAKillIsToldWithTheNextSeenOrMove) {
  using Pelm::Matches::PrefsFeeStore;
  player->device.server = [serve = player->device.server](const HttpRequest& request) {
    // The paid mark's seen never reaches the service, as if the game had died before sending it.
    return request.method == "POST" && request.url.ends_with("/seen/") ? HttpReply::Hanging() : serve(request);
  };
  StartANewDuel();
  player->TapWhenReady("InviteButton");
  std::string key;
  KillWhen(
      [&] {
        key = PrefsFeeStore::Key().value_or("");
        return !key.empty() && Prefs::HasKey(key);
      },
      "killed-paid");
  const std::string uuid = key.substr(key.rfind('_') + 1);
  const Json stored = DuelsOf(*player, uuid).at(0);
  const std::string room = stored["id"].ToString();
  EXPECT_EQ(stored["seats"][0]["fee_status"], "due") << "the service never heard of the payment";
  ASSERT_TRUE(Prefs::HasKey(key)) << "the fee memory outlives the kill";
  EXPECT_TRUE(Text::Contains(Prefs::GetString(key), room)) << Prefs::GetString(key);

  std::vector<std::string> marks;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    if (request.method == "POST" && (request.url.ends_with("/seen/") || request.url.ends_with("/move/"))) {
      marks.push_back(request.url + " " + request.body);
    }
    return serve(request);
  };
  OpenTheLobby();
  player->Until([&] { return !marks.empty(); }, "the room's next seen or move", 20);
  EXPECT_TRUE(Text::Contains(marks.front(), room)) << marks.front();
  EXPECT_TRUE(Text::Contains(marks.front(), R"("fee_paid":true)")) << marks.front();
  player->Until([&] { return !Prefs::HasKey(key); }, "the fee memory let go", 10);
  EXPECT_EQ(DuelsOf(*player, uuid).at(0)["seats"][0]["fee_status"], "paid");
}

// The service answers as it never should: a list in which one duel's version is a text and another's score 1e20, a
// web page with status 200, "Retry-After: soon", and a turn push about the duel "..". The game lists the duel it can
// read with one warning, asks nothing for "..", and plays on.
TEST_F(MatchesJourneyTest, HostileAnswersCostOnlyWhatTheyBreak) {
  namespace Facade = Pelm::Matches::Matches;
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  std::vector<std::string> rooms;
  for (int room = 0; room < 3; ++room) {
    rooms.push_back(Await(Facade::CreateRoomAsync("word_duel", 2, "en"), "a room").match->id);
  }
  std::vector<std::string> lists;
  std::vector<std::string> urls;
  const auto serve = player->device.server;
  player->device.server = [&](const HttpRequest& request) {
    urls.push_back(request.url);
    if (request.method != "GET" || !Text::Contains(request.url, "/matches/v1/?ruleset=")) return serve(request);
    lists.push_back(request.url);
    if (lists.size() == 2) {
      return HttpReply{.headers = {{"Content-Type", "text/html"}}, .body = "<html><body>Welcome</body></html>"};
    }
    if (lists.size() == 3) return HttpReply{.status = 503, .headers = {{"Retry-After", "soon"}}};
    HttpReply reply = serve(request);
    Json body = Json::Parse(reply.body);
    std::vector<Json> listed = body["matches"].Items();
    for (Json& match : listed) {
      if (match["id"] == rooms[0]) match.Set("version", "7");
      if (match["id"] != rooms[1]) continue;
      std::vector<Json> seats = match["seats"].Items();
      seats.at(0).Set("score", 1e20);
      match.Set("seats", Json::Array(std::move(seats)));
    }
    body.Set("matches", Json::Array(std::move(listed)));
    reply.body = body.Dump();
    reply.status = 200;
    return reply;
  };
  const auto logged = [this](std::string_view line) {
    return std::ranges::count_if(log, [line](const std::string& text) { return Text::Contains(text, line); });
  };
  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
  player->Wait(3);
  EXPECT_EQ(logged("Pelm-Matches: Listing matches: skipped 2 match(es)"), 1) << "one warning for the two";
  EXPECT_EQ(std::ranges::count(OnScreen::Buttons(), std::string("DeleteButton")), 1) << "the readable room's card";

  for (int refresh = 0; refresh < 2; ++refresh) {
    player->TapWhenReady("RefreshButton");
    player->Wait(5);
  }
  EXPECT_EQ(lists.size(), 3U) << "the page and the refusal were both asked for";

  player->device.Backend().Run("push", {Pelm::Core::PelmServices::UserInfo().uuid, "match_turn", ".."});
  player->Wait(5);
  EXPECT_TRUE(std::ranges::none_of(urls, [](const std::string& url) { return Text::Contains(url, "/../"); }))
      << "nothing asked for \"..\"";
  EXPECT_EQ(logged("Pelm-Matches: \"..\" is not a match id"), 1);
  player->Back();
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
}

// B's phone links the Google account of another player while one of its duel moves waits for an answer: the move
// ends as the account's change, the duel copies of the player it was are gone, and the fee memory is the account's
// player's.
TEST_F(MatchesJourneyTest, ALinkToAnotherPlayersAccountEndsAWaitingMoveAndForgetsThePlayerItWas) {
  namespace Facade = Pelm::Matches::Matches;
  using Pelm::Matches::PrefsFeeStore;
  const std::string accountPlayer = AnAccountPlayedOnAnotherPhone();
  AtJourneyLevel(6);
  Prefs::SetInt("Profile.NameChosen", 1);
  SetBalance("Heart", 4);
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  const std::string room = Await(Facade::CreateRoomAsync("word_duel", 2, "en"), "a room").match->id;
  Facade::FeePaid(room);
  const std::optional<std::string> feesBefore = PrefsFeeStore::Key();
  ASSERT_TRUE(feesBefore && Prefs::HasKey(*feesBefore));
  ASSERT_TRUE(Facade::Client()->FeeConfirmationPending(room));
  const auto serve = player->device.server;
  player->device.server = [serve](const HttpRequest& request) {
    return request.url.ends_with("/move/") ? HttpReply::Hanging() : serve(request);
  };
  const Task<Pelm::Matches::Logic::MatchMoveResult> move =
      Facade::MoveAsync(room, Facade::Latest(room)->version, "offers", std::nullopt);
  player->Wait(1);
  ASSERT_FALSE(move.IsDone());
  Pelm::Core::Authentication::AuthenticationManager::RegisterNewService(
      Pelm::Core::Authentication::AuthenticationManager::AuthType::Google);
  player->Until([&] { return Pelm::Core::PelmServices::UserInfo().uuid == accountPlayer; }, "the account's player");
  player->Until([&] { return move.IsDone(); }, "the waiting move's end", 10);
  try {
    move.Result();
    ADD_FAILURE() << "the answer reached the next player";
  } catch (const Pelm::Matches::Data::MatchesException& failure) {
    EXPECT_EQ(failure.Failure, Pelm::Matches::Logic::MatchesFailure::AccountChanged);
  }
  EXPECT_EQ(Facade::Latest(room), nullptr);
  EXPECT_FALSE(Facade::Client()->FeeConfirmationPending(room)) << "the paid fee was the other player's";
  EXPECT_NE(PrefsFeeStore::Key(), feesBefore);
  EXPECT_TRUE(Text::Contains(PrefsFeeStore::Key().value_or(""), accountPlayer)) << "the fee memory is the new player's";
}

}  // namespace
}  // namespace Brackenhold::Testing
