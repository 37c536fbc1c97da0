/*
 * Plays word duels through the match routes, from creating and joining to moves, fees, presence,
 * nudges, blocks and expiry. The fixture's Ask builds the request and parses the reply into an
 * Answer; Move and Read go through it, and Move takes the match id and the expected version from
 * an earlier Answer. Answers therefore form a chain: a guess needs one as new as the match, and a
 * test of stale versions keeps an old one on purpose. Time moves by the shared clock, and its
 * effects are checked with a later request.
 */
#include <fmt/format.h>

#include <set>

#include "engine/core/text.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

struct Answer {
  int status = 0;
  Json body;
  HttpHeaders headers;

  // Gives -1 when the answer has no code, which keeps a missing code apart from 0, the code of a
  // move that succeeded.
  int Code() const { return body["detail"]["code"].AsInt().value_or(-1); }
  // The result points into body, so keep the Answer in a variable when the match is needed beyond
  // the same expression.
  const Json& Match() const { return body["match"]; }
  std::string Id() const { return Match()["id"].ToString(); }
  int Version() const { return Match()["version"].AsInt().value_or(-1); }
};

class MatchesRoutesTest : public BackendTest {
 protected:
  using Player = TestBackend::Player;

  // Sends a request with the player's token. The SDK version is filled in when the caller passed
  // none; a header passed with empty text counts as present and stays, which is how a test sends a
  // blank version.
  Answer Ask(const Player& player, const std::string& method, const std::string& route, const Json& body = Json(),
             HttpHeaders headers = {}) {
    headers.Set("Authorization", "Bearer " + player.accessToken);
    if (!headers.Find("X-Pelm-SDK-Version")) headers.Set("X-Pelm-SDK-Version", "2.13.1");
    const HttpReply reply = backend.Server().Handle({.method = method,
                                                     .url = "https://elsewhere.test/api/matches/v1/" + route,
                                                     .headers = headers,
                                                     .body = body.IsNull() ? "" : body.Dump()});
    // A body that is not JSON, such as that of a 304, becomes a null Json, so the status and
    // headers can still be checked.
    return {reply.status, Json::TryParse(reply.body).value_or(Json()), reply.headers};
  }

  // Sends a move on the match as the caller last saw it: id and version come from read, not from
  // the server. Passing an older Answer makes the move stale. Without a moveId the field is left
  // out, and the server can't recognise a repeat.
  Answer Move(const Player& player, const Answer& read, const std::string& type, Json fields = Json::Object(),
              const std::string& moveId = "") {
    fields.Set("expected_version", read.Version());
    fields.Set("type", type);
    if (!moveId.empty()) fields.Set("client_move_id", moveId);
    return Ask(player, "POST", read.Id() + "/move/", fields);
  }

  Answer Read(const Player& player, const std::string& id) { return Ask(player, "GET", id + "/"); }

  // Answers -1 when the summary doesn't list the currency, so that a balance of 0 means it is
  // listed and empty.
  int DuelCoins(const Player& player) {
    const Json summary = Json::Parse(backend.Ask(player, "GET", "/economy/summary/").body);
    for (const Json& currency : summary["virtual_currencies"].Items()) {
      if (currency["identifier"].AsString() == "DuelCoin") return currency["balance"].AsInt().value_or(-1);
    }
    return -1;
  }

  /// Lets time pass on the service's clock; the players' tokens are renewed as their apps would.
  void Pass(double seconds) {
    // The clock goes first: tokens renewed before the jump would have aged by the whole of it.
    // Only a and b are renewed, so other players need a token that lasts.
    clock->Advance(seconds);
    backend.Renew(a);
    backend.Renew(b);
  }

  // The fields a new duel needs; the tests add random, friend or an empty friends list to choose
  // how the opponent is found.
  static Json Creation(std::string language = "en") {
    return Json::Object({{"ruleset", "word_duel"}, {"language", std::move(language)}});
  }

  /// A room of A's that B joins by its code: A sits first and sets the first word.
  Answer RoomJoinedBy(const Player& owner, const Player& joiner) {
    // The empty friends list opens the room without inviting anyone, and the code is then made for
    // that match. The result is the joiner's view, so my_seat is 1 in it; use Read for the
    // owner's.
    Json room = Creation();
    room.Set("friends", Json::Array());
    const Answer created = Ask(owner, "POST", "", room);
    const Answer code = Ask(owner, "POST", "codes/", Json::Object({{"match", created.Id()}}));
    return Ask(joiner, "POST", fmt::format("codes/{}/join/", code.body["code"].ToString()), Json::Object());
  }

  /// The setter takes the offered easy word: answers the word and the match after it.
  std::pair<std::string, Answer> SetEasyWord(const Player& setter, const std::string& id) {
    // Works while it is the setter's turn to choose a word. The offers have to be asked for first,
    // since a word outside them is refused, and their answer supplies the version for set_word.
    const Answer offers = Move(setter, Read(setter, id), "offers");
    const std::string word = offers.body["offers"]["easy"].ToString();
    return {word, Move(setter, offers, "set_word", Json::Object({{"word", word}, {"tier", "easy"}}))};
  }

  // Every test gets its own fixture, so both players start without matches, friends or coins from
  // another test.
  Player a = backend.RegisterPlayer();
  Player b = backend.RegisterPlayer();
};

TEST_F(MatchesRoutesTest, ARoomJoinedByItsCodeIsPlayedWordForWordAndRefusalsUseNoRow) {
  const Answer joined = RoomJoinedBy(a, b);
  ASSERT_EQ(joined.status, 200) << joined.body;
  EXPECT_EQ(joined.Match()["status"].ToString(), "active");
  EXPECT_EQ(joined.Match()["my_seat"].AsInt(), 1);
  EXPECT_FALSE(joined.Match().Has("fee") && !joined.Match()["fee"].IsNull()) << "a room joiner owes nothing";
  EXPECT_EQ(Read(a, joined.Id()).Match()["fee"]["status"].ToString(), "due");

  // The word is random, so the tests take it from here; the guesser's view keeps it hidden.
  const auto [word, set] = SetEasyWord(a, joined.Id());
  ASSERT_EQ(set.Code(), 0) << set.body;
  EXPECT_EQ(set.Match()["word_duel"]["current"]["word"].ToString(), word) << "the setter sees the word";
  const Answer guesser = Read(b, joined.Id());
  EXPECT_TRUE(guesser.Match()["word_duel"]["current"]["word"].IsNull()) << "the guesser does not";
  EXPECT_TRUE(guesser.Match()["is_my_turn"].AsBool().value_or(false));

  // The refusal leaves the version alone, so the same guesser answer still serves for the valid
  // guess that follows.
  const Answer notAWord = Move(b, guesser, "guess", Json::Object({{"word", "QQQQQ"}}));
  EXPECT_EQ(notAWord.status, 400);
  EXPECT_EQ(notAWord.Code(), 1000);
  EXPECT_EQ(notAWord.Match()["version"].AsInt(), guesser.Version()) << "a refusal carries the match, unchanged";

  // The first guess must miss, or the round would be over before the repeat is tried. PLANE does
  // unless it is the word itself, and then HOUSE is used.
  const std::string other = word == "PLANE" ? "HOUSE" : "PLANE";
  const Answer first = Move(b, guesser, "guess", Json::Object({{"word", Text::ToLower(other)}}));
  ASSERT_EQ(first.Code(), 0) << first.body;
  EXPECT_EQ(first.body["guess"]["pattern"].ToString().size(), 5U);
  EXPECT_EQ(first.Match()["word_duel"]["current"]["guesses"].Size(), 1U);
  // The guess went in lower case before and comes in capitals now; it is still the same word and
  // is refused as a repeat.
  EXPECT_EQ(Move(b, first, "guess", Json::Object({{"word", other}})).Code(), 1004);
  EXPECT_EQ(Move(a, first, "guess", Json::Object({{"word", word}})).Code(), 3) << "not the setter's move";
}

TEST_F(MatchesRoutesTest, EveryRequestNeedsItsTokenAndTheClientsVersionAndEveryAnswerHasTheEnvelope) {
  EXPECT_EQ(Ask({.accessToken = "nope"}, "GET", "").status, 401);
  // The token is valid here, so the 400 comes from the blank version alone.
  const Answer noVersion = Ask(a, "GET", "", Json(), {{"X-Pelm-SDK-Version", ""}});
  EXPECT_EQ(noVersion.status, 400);
  EXPECT_EQ(noVersion.Code(), 5);

  // No ruleset and an unknown one share code 15, while a language of the wrong type is a malformed
  // request with code 5. The tests below go by these positions.
  const Json refused[] = {Json::Object({{"language", "en"}, {"random", true}}),
                          Json::Object({{"ruleset", "chess"}, {"language", "en"}, {"random", true}}),
                          Json::Object({{"ruleset", "word_duel"}, {"language", 7}, {"random", true}})};
  EXPECT_EQ(Ask(a, "POST", "", refused[0]).Code(), 15);
  EXPECT_EQ(Ask(a, "POST", "", refused[1]).Code(), 15);
  EXPECT_EQ(Ask(a, "POST", "", refused[2]).Code(), 5);
  EXPECT_EQ(Ask(a, "GET", "nothing/").status, 404);
  EXPECT_EQ(Ask(a, "GET", "nothing/").Code(), 2);

  const Answer joined = RoomJoinedBy(a, b);
  const Player stranger = backend.RegisterPlayer();
  // The code is the one an id that does not exist gets, so the answer doesn't reveal that the
  // match is there.
  EXPECT_EQ(Read(stranger, joined.Id()).Code(), 2) << "only a seat reads a match";
  const Answer deleted = Ask(b, "DELETE", joined.Id() + "/");
  EXPECT_EQ(deleted.status, 200) << "never 204";
  EXPECT_EQ(deleted.Match()["end_reason"].ToString(), "deleted");

  // The ban is checked on the list, which a could read before; it answers 403 with code 30.
  backend.Server().Run("ban-matches", {a.publicId, "on"});
  EXPECT_EQ(Ask(a, "GET", "").Code(), 30);
  EXPECT_EQ(Ask(a, "GET", "").status, 403);
}

TEST_F(MatchesRoutesTest, AStaleVersionIsRefusedAndARepeatedMoveIdGetsItsFirstSuccessBeforeAnyCheck) {
  const Answer joined = RoomJoinedBy(a, b);
  const auto [word, set] = SetEasyWord(a, joined.Id());
  // This one answer serves for all of B's moves below. Hint and dart leave the version as it is,
  // so it stays current until the guess goes through.
  const Answer read = Read(b, joined.Id());

  const Answer hint = Move(b, read, "hint", Json::Object(), "h1");
  ASSERT_EQ(hint.Code(), 0) << hint.body;
  EXPECT_EQ(hint.body["hint"]["index"].AsInt(), 0);
  EXPECT_EQ(hint.body["hint"]["letter"].ToString(), word.substr(0, 1));
  EXPECT_EQ(hint.Version(), read.Version()) << "hints change a match at the same version";
  // The same move id gets the stored answer back. The new id h2 counts as a new move and runs into
  // the limit of one hint.
  const Answer again = Move(b, read, "hint", Json::Object(), "h1");
  EXPECT_EQ(again.Code(), 0);
  EXPECT_EQ(again.body["hint"], hint.body["hint"]);
  EXPECT_EQ(Move(b, read, "hint", Json::Object(), "h2").Code(), 1003) << "one hint a round";

  // The dart names three letters that the word does not contain.
  const Answer dart = Move(b, read, "dart");
  ASSERT_EQ(dart.body["dart"].Size(), 3U);
  for (const Json& letter : dart.body["dart"].Items()) {
    EXPECT_EQ(word.find(letter.ToString()), std::string::npos) << letter << " is in " << word;
  }

  // The solving guess raises the version, so read is stale from here on. With the new id g2 it is
  // refused with 409 and the current version; with g1 it gets its first answer back.
  const Answer guessed = Move(b, read, "guess", Json::Object({{"word", word}}), "g1");
  EXPECT_GT(guessed.Version(), read.Version());
  const Answer stale = Move(b, read, "guess", Json::Object({{"word", word}}), "g2");
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.Code(), 4);
  EXPECT_EQ(stale.Version(), guessed.Version());
  const Answer replayed = Move(b, read, "guess", Json::Object({{"word", word}}), "g1");
  EXPECT_EQ(replayed.Code(), 0) << "a replay comes before the version check";
  EXPECT_TRUE(replayed.body["guess"]["solved"].AsBool().value_or(false));
  // Solving at the first guess is worth 6.
  EXPECT_EQ(replayed.body["guess"]["score"].AsInt(), 6);
}

TEST_F(MatchesRoutesTest, ADuelOfSixRoundsEndsWithItsResultThePairsRecordAndTheWinnersCoins) {
  const Answer joined = RoomJoinedBy(a, b);
  const std::string id = joined.Id();
  const Player* seats[] = {&a, &b};
  // A sets the word in rounds 0, 2 and 4 and B in 1, 3 and 5, so each player guesses three times.
  for (int round = 0; round < 6; ++round) {
    const Player& setter = *seats[round % 2];
    const Player& guesser = *seats[1 - round % 2];
    const auto [word, set] = SetEasyWord(setter, id);
    ASSERT_EQ(set.Code(), 0) << "round " << round << set.body;
    // This can't be const: after B's miss it is replaced by the newer answer, whose version the
    // solving guess needs.
    Answer read = Read(guesser, id);
    // A solves at once, B needs a miss first.
    if (&guesser == &b) read = Move(b, read, "guess", Json::Object({{"word", word == "PLANE" ? "HOUSE" : "PLANE"}}));
    ASSERT_EQ(Move(guesser, read, "guess", Json::Object({{"word", word}})).Code(), 0);
  }
  const Answer ended = Read(a, id);
  EXPECT_EQ(ended.Match()["status"].ToString(), "ended");
  EXPECT_EQ(ended.Match()["end_reason"].ToString(), "finished");
  // A solves three words at the first try, 3 x 6 = 18. B misses once in each round, 3 x 5 = 15,
  // and has made 3 x 2 = 6 guesses.
  EXPECT_EQ(ended.Match()["result"]["winner_seat"].AsInt(), 0);
  EXPECT_EQ(ended.Match()["seats"][0]["score"].AsInt(), 18);
  EXPECT_EQ(ended.Match()["seats"][1]["score"].AsInt(), 15);
  EXPECT_EQ(ended.Match()["seats"][1]["stats"]["guess_total"].AsInt(), 6);
  EXPECT_EQ(ended.Match()["pair_record"]["seats"]["0"]["wins"].AsInt(), 1);
  EXPECT_EQ(ended.Match()["pair_record"]["rounds"].AsInt(), 6);
  EXPECT_EQ(ended.Match()["word_duel"]["unlocks"]["custom"].AsBool(), true) << "six rounds together";
  EXPECT_EQ(ended.Match()["fee"]["status"].ToString(), "due") << "a played duel owes its fee";
  // The winner's 20 coins arrive in the economy summary; the loser's balance is listed and stays
  // 0.
  EXPECT_EQ(DuelCoins(a), 20);
  EXPECT_EQ(DuelCoins(b), 0);

  // The rematch follows the old match, and B, asking, sits first and owes the fee.
  const Answer rematch = Ask(b, "POST", "", Json::Object({{"rematch", id}}));
  // Code 1 means that the duel has started: the rematch needs no consent from A, whose own request
  // for one then finds the pair already playing.
  ASSERT_EQ(rematch.Code(), 1) << rematch.body;
  EXPECT_EQ(rematch.Match()["follows"].ToString(), id);
  EXPECT_EQ(rematch.Match()["my_seat"].AsInt(), 0);
  EXPECT_EQ(Ask(a, "POST", "", Json::Object({{"rematch", id}})).Code(), 9) << "one live duel a pair";
}

TEST_F(MatchesRoutesTest, AWordTheMatchHasPlayedIsNotOfferedAgain) {
  const std::string id = RoomJoinedBy(a, b).Id();
  const Player* seats[] = {&a, &b};
  std::set<std::string> played;
  // Five rounds keep the match going, since a sixth would end it.
  for (int round = 0; round < 5; ++round) {
    const Player& setter = *seats[round % 2];
    // An easy tier holds a few hundred words: this many draws would meet a played one many times over.
    Answer offers = Move(setter, Read(setter, id), "offers");
    // Each draw checks all four tiers, 1200 offers a round. In the first round nothing has been
    // played yet, so the check has its effect from the second one on.
    for (int draw = 0; draw < 300; ++draw) {
      for (const char* tier : {"easy", "medium", "hard", "very_hard"}) {
        ASSERT_FALSE(played.contains(offers.body["offers"][tier].ToString()))
            << "round " << round << " offered " << offers.body["offers"][tier];
      }
      // The next refresh, and later set_word, take the version from this answer, so it replaces
      // the old one.
      offers = Move(setter, offers, "refresh");
    }
    const std::string word = offers.body["offers"]["easy"].ToString();
    played.insert(word);
    ASSERT_EQ(Move(setter, offers, "set_word", Json::Object({{"word", word}, {"tier", "easy"}})).Code(), 0);
    const Player& guesser = *seats[1 - round % 2];
    // A solve at the first guess closes the round, and the seats change places.
    ASSERT_EQ(Move(guesser, Read(guesser, id), "guess", Json::Object({{"word", word}})).Code(), 0);
  }
}

TEST_F(MatchesRoutesTest, TwoSearchesArePairedByTheNextRequestAndALoneOneGetsABotThatPlays) {
  // Both players search with the same ruleset and language, which lets them be paired.
  Json search = Creation();
  search.Set("random", true);
  const Answer first = Ask(a, "POST", "", search);
  const Answer second = Ask(b, "POST", "", search);
  EXPECT_EQ(second.Match()["status"].ToString(), "open") << "a create answers its own open seat";

  // B's request brings the pairing about. The older search survives: B's own match ends as
  // redundant and points to A's, and B's fee moves along with it, so B does not owe twice.
  const Answer moved = Read(b, second.Id());
  EXPECT_EQ(moved.Match()["end_reason"].ToString(), "redundant");
  EXPECT_EQ(moved.Match()["moved_to"].ToString(), first.Id());
  EXPECT_EQ(moved.Match()["fee"]["status"].ToString(), "carried");
  const Answer paired = Read(b, first.Id());
  EXPECT_EQ(paired.Match()["status"].ToString(), "active");
  EXPECT_EQ(paired.Match()["fee"]["carried_from"].ToString(), second.Id());

  const Player lonely = backend.RegisterPlayer();
  // The search of A and B is already paired, so nobody is waiting whom this one could meet.
  const Answer alone = Ask(lonely, "POST", "", search);
  // 21 seconds are enough for a bot to take the empty seat; the read that follows shows it there.
  clock->Advance(21);
  const Answer withBot = Read(lonely, alone.Id());
  ASSERT_EQ(withBot.Match()["status"].ToString(), "active");
  EXPECT_TRUE(withBot.Match()["seats"][1]["is_bot"].AsBool().value_or(false));
  EXPECT_FALSE(withBot.Match()["seats"][1]["player"]["name"].ToString().empty());

  // The player sets a word; the bot guesses every 4 s with words that fit what it learnt, and then sets its own.
  const auto [word, set] = SetEasyWord(lonely, alone.Id());
  // The reads in between give the bot its chances to act. At one guess every 4 s, 30 seconds have
  // room for seven.
  for (int tick = 0; tick < 30; ++tick) {
    clock->Advance(1);
    Read(lonely, alone.Id());
  }
  const Answer played = Read(lonely, alone.Id());
  // A reference into played, which stays alive to the end of the test.
  const Json& last = played.Match()["word_duel"]["last_round"];
  ASSERT_FALSE(last.IsNull()) << played.body;
  for (const Json& guess : last["guesses"].Items()) {
    EXPECT_EQ(guess["word"].ToString().size(), 5U);
  }
  // The first round is over and the second already has its word from the bot, so it is the
  // player's turn to guess.
  EXPECT_EQ(played.Match()["round"].AsInt(), 2);
  EXPECT_EQ(played.Match()["phase"].ToString(), "guess") << "the bot has set its word";
  EXPECT_TRUE(played.Match()["is_my_turn"].AsBool().value_or(false));
}

TEST_F(MatchesRoutesTest, FeesMoveByTheirFlagsAndAMatchEndedBeforeItsFirstGuessGivesThemBack) {
  Json search = Creation();
  search.Set("random", true);
  // Without this a bot would take the seat during the hour below, and the match could not be
  // deleted as an open one.
  search.Set("bots", false);
  const Answer open = Ask(a, "POST", "", search);
  // Version 0 marks nothing as seen, so the match stays unseen although the fee flag is taken.
  const Answer paid = Ask(a, "POST", open.Id() + "/seen/", Json::Object({{"version", 0}, {"fee_paid", true}}));
  EXPECT_EQ(paid.Match()["fee"]["status"].ToString(), "paid");
  EXPECT_EQ(paid.Version(), open.Version()) << "a fee changes the match at the same version";
  EXPECT_TRUE(paid.Match()["unseen"].AsBool().value_or(false)) << "version 0 carries only the flags";

  Pass(3600);
  EXPECT_EQ(Read(a, open.Id()).Match()["status"].ToString(), "open") << "no bot was allowed";
  const Answer deleted = Ask(a, "DELETE", open.Id() + "/");
  // The fee was paid and no guess was made, so it is owed back until the client reports with
  // fee_settled that it has been returned.
  EXPECT_EQ(deleted.Match()["fee"]["status"].ToString(), "refund_owed");
  const Answer settled = Ask(a, "POST", open.Id() + "/seen/", Json::Object({{"version", 0}, {"fee_settled", true}}));
  EXPECT_EQ(settled.Match()["fee"]["status"].ToString(), "settled");
  EXPECT_EQ(Ask(a, "GET", "").body["matches"].Size(), 0U) << "a deleted match leaves the list";

  // A personal code's joiner starts the duel and owes; its creator does not. A resignation after a guess stays listed.
  Json code = Creation();
  // No match is named, so this is a personal code: the duel comes into being when someone joins by
  // it.
  const Answer personal = Ask(a, "POST", "codes/", code);
  const Answer joined = Ask(b, "POST", fmt::format("codes/{}/join/", personal.body["code"].ToString()), Json::Object());
  ASSERT_EQ(joined.Code(), 1) << joined.body;
  EXPECT_EQ(joined.Match()["fee"]["status"].ToString(), "due");
  EXPECT_TRUE(Read(a, joined.Id()).Match()["fee"].IsNull());
  // The joiner B sits first here, unlike in a room, and so sets the first word.
  const auto [word, set] = SetEasyWord(b, joined.Id());
  // A guess that misses is enough to make the match a played one, and B's DELETE then counts as a
  // resignation. Seat 0 forfeits, seat 1 wins, and the match stays in B's list.
  Move(a, Read(a, joined.Id()), "guess", Json::Object({{"word", word == "PLANE" ? "HOUSE" : "PLANE"}}));
  const Answer resigned = Ask(b, "DELETE", joined.Id() + "/");
  EXPECT_EQ(resigned.Match()["result"]["forfeit"].AsInt(), 0);
  EXPECT_EQ(resigned.Match()["result"]["winner_seat"].AsInt(), 1);
  EXPECT_EQ(Ask(b, "GET", "").body["matches"].Size(), 1U);
}

TEST_F(MatchesRoutesTest, PresenceNudgesAndNotModifiedAnswersKeepTheVersion) {
  const Answer joined = RoomJoinedBy(a, b);
  // The presence travels with an ordinary read. A learns it from the headers, so even a 304
  // without a body can carry it.
  const Answer watching = Ask(b, "GET", joined.Id() + "/?presence=playing");
  const Answer notModified = Ask(a, "GET", fmt::format("{}/?version={}", joined.Id(), watching.Version()));
  EXPECT_EQ(notModified.status, 304);
  EXPECT_EQ(notModified.headers.Find("X-Opponent-Presence"), "playing");
  EXPECT_EQ(notModified.headers.Find("X-Seat-Presence"), "0=online,1=playing");

  const Answer list = Ask(a, "GET", "?ruleset=word_duel");
  ASSERT_EQ(list.body["matches"].Size(), 1U);
  // The list's etag is in its body; sent back as If-None-Match, it saves sending an unchanged
  // list.
  EXPECT_EQ(Ask(a, "GET", "?ruleset=word_duel", Json(), {{"If-None-Match", list.body["etag"].ToString()}}).status, 304);

  // A waits for B's guess: a nudge after four hours, then not again for twelve.
  SetEasyWord(a, joined.Id());
  // B has only just got the turn, so the nudge comes too early.
  EXPECT_EQ(Ask(a, "POST", joined.Id() + "/nudge/", Json::Object()).Code(), 13);
  Pass(4 * 3600);
  const Answer nudged = Ask(a, "POST", joined.Id() + "/nudge/", Json::Object());
  // Code 14 reports that the nudge went out, and next_at says when another is possible.
  EXPECT_EQ(nudged.Code(), 14);
  EXPECT_FALSE(nudged.body["next_at"].ToString().empty());
  Pass(3600);
  // Five hours into B's turn but one hour after the nudge: the pause between two nudges is what
  // refuses this one.
  EXPECT_EQ(Ask(a, "POST", joined.Id() + "/nudge/", Json::Object()).status, 409);

  // A week without a move ends the match; once a guess was made the idle seat forfeits.
  Pass(7 * 24 * 3600);
  const Answer expired = Read(a, joined.Id());
  EXPECT_EQ(expired.Match()["status"].ToString(), "expired");
  EXPECT_TRUE(expired.Match()["result"].IsNull()) << "no guess was made";
}

TEST_F(MatchesRoutesTest, AFriendIsChallengedOnceTheirAppPlaysAndABlockEndsTheirDuel) {
  Json challenge = Creation();
  challenge.Set("friend", b.uuid);
  // The refusals come one after the other: 12 while the two are no friends, then 28 while B's app
  // has not asked for matches. A single list request by B removes the second.
  EXPECT_EQ(Ask(a, "POST", "", challenge).Code(), 12);
  backend.Server().Run("befriend", {a.publicId, b.publicId});
  EXPECT_EQ(Ask(a, "POST", "", challenge).Code(), 28) << "B's app has not called the matches yet";
  Ask(b, "GET", "");
  const Answer started = Ask(a, "POST", "", challenge);
  ASSERT_EQ(started.Code(), 1) << started.body;
  EXPECT_EQ(started.Match()["status"].ToString(), "active");
  EXPECT_EQ(started.Match()["flow"].ToString(), "challenge");
  EXPECT_TRUE(Read(b, started.Id()).Match()["fee"].IsNull()) << "a challenged friend owes nothing";
  // Asked again while the duel is live, the challenge is refused like a second rematch.
  EXPECT_EQ(Ask(a, "POST", "", challenge).Code(), 9);

  // The block goes through the friends routes, not the match routes, and still ends the duel, as
  // A's next read shows.
  backend.Ask(b, "POST", "/socialization/friend-requests/block/", Json::Object({{"uuid", a.uuid}}));
  const Answer ended = Read(a, started.Id());
  EXPECT_EQ(ended.Match()["status"].ToString(), "ended");
  EXPECT_EQ(ended.Match()["end_reason"].ToString(), "blocked");

  // Joining by a code makes friends of two strangers.
  const Player c = backend.RegisterPlayer();
  const Answer code = Ask(c, "POST", "codes/", Creation());
  // Looking a code up does not join it. The default of true makes the test fail if the field is
  // missing.
  EXPECT_FALSE(Ask(a, "GET", fmt::format("codes/{}/", code.body["code"].ToString()))
                   .body["invite"]["is_friend"]
                   .AsBool()
                   .value_or(true));
  ASSERT_EQ(Ask(a, "POST", fmt::format("codes/{}/join/", code.body["code"].ToString()), Json::Object()).Code(), 1);
  Json rematchFriend = Creation();
  rematchFriend.Set("friend", c.publicId);
  // Code 9 instead of 12 proves the friendship: a stranger would have been refused before the
  // check for a live duel.
  EXPECT_EQ(Ask(a, "POST", "", rematchFriend).Code(), 9) << "friends now, and already playing";
}

TEST_F(MatchesRoutesTest, LockedTiersAndWordsThatWereNotOfferedAreRefused) {
  const Answer joined = RoomJoinedBy(a, b);
  const Answer offers = Move(a, Read(a, joined.Id()), "offers");
  // Asking again neither draws new words nor makes the first answer stale, so offers serves for
  // all the moves below.
  EXPECT_EQ(Move(a, offers, "offers").body["offers"], offers.body["offers"]) << "kept until a refresh";
  EXPECT_EQ(Move(a, offers, "set_word", Json::Object({{"word", "PLANE"}, {"tier", "custom"}})).Code(), 1002);
  // The word is one that was offered for this tier, so the refusal is about the tier: it is still
  // locked.
  EXPECT_EQ(
      Move(a, offers, "set_word", Json::Object({{"word", offers.body["offers"]["very_hard"]}, {"tier", "very_hard"}}))
          .Code(),
      1002);
  const std::string medium = offers.body["offers"]["medium"].ToString();
  // The word was offered, but as the medium one; word and tier have to match.
  EXPECT_EQ(Move(a, offers, "set_word", Json::Object({{"word", medium}, {"tier", "easy"}})).Code(), 1001);
  EXPECT_EQ(Move(a, offers, "set_word", Json::Object({{"word", medium}, {"tier", 3}})).Code(), 5);
  // The refused tries changed nothing, so the move still goes through, and the word is taken in
  // lower case.
  const Answer set = Move(a, offers, "set_word", Json::Object({{"word", Text::ToLower(medium)}, {"tier", "medium"}}));
  EXPECT_EQ(set.Code(), 0) << set.body;
  EXPECT_EQ(set.Match()["word_duel"]["unlocks"]["very_hard_after"].AsInt(), 4);
  EXPECT_EQ(set.Match()["word_duel"]["prices"]["refresh"].AsInt(), 50);
}

}  // namespace
}  // namespace Brackenhold::Testing
