/*
 * Pins the text exchanged with the server, and the values read from links, join codes and push
 * data, by calling the conversion functions directly with literals. Nothing is sent and the tests
 * share no state. Outgoing text is compared to the character, member order included; for incoming
 * text the tests show which bad values are dropped alone and which fail the whole answer. The last
 * test covers the arithmetic of waits between attempts.
 */
#include "backend/matches/logic/join_codes.h"
#include "backend/matches/logic/matches_client.h"
#include "backend/matches/logic/matches_protocol.h"
#include "backend/matches/logic/matches_timing.h"
#include "backend/matches/logic/word_duel.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::Matches::Logic;
namespace Protocol = Pelm::Matches::Logic::MatchesProtocol;

using MatchesWireTest = EngineTest;

TEST_F(MatchesWireTest, BodiesKeepTheirOrderAndWriteTextUnescaped) {
  // `bots` is written when it is false and left out when it is true.
  EXPECT_EQ(Protocol::CreateRandomBody({.ruleset = "word_duel", .language = "fa"}, true),
            R"({"ruleset":"word_duel","language":"fa","random":true})");
  EXPECT_EQ(Protocol::CreateRandomBody({.ruleset = "word_duel", .language = "fa"}, false),
            R"({"ruleset":"word_duel","language":"fa","random":true,"bots":false})");
  // The move's own fields come first and the common members follow. The word stays plain UTF-8,
  // without escapes.
  EXPECT_EQ(Protocol::MoveBody(3, "guess", Json::Object({{"word", "سلام"}}), "m1"),
            R"({"word":"سلام","expected_version":3,"type":"guess","client_move_id":"m1"})");
  // A field named like a common member is overwritten in its place, and an empty id removes one from the fields.
  EXPECT_EQ(Protocol::MoveBody(4, "hint", Json::Object({{"type", "x"}, {"client_move_id", "old"}}), ""),
            R"({"type":"hint","expected_version":4})");
  EXPECT_EQ(Protocol::InviteBody(""), "{}");
  const std::string seen = Protocol::SeenBody(2);
  EXPECT_EQ(Protocol::WithFee(seen, false, false), seen);
  EXPECT_EQ(Protocol::WithFee("{}", true, true), R"({"fee_paid":true,"fee_settled":true})");
  EXPECT_EQ(WordDuelProtocol::SetWordBody(12, "salam", WordTier::VeryHard, "m1"),
            R"({"word":"salam","tier":"very_hard","expected_version":12,"type":"set_word","client_move_id":"m1"})");
  // The repeated `a`, the empty string and the number are dropped one by one, and the absent
  // `settled` reads as empty, so a bad entry does not cost the others.
  const Protocol::FeeLists fees = Protocol::ParseFees(R"({"paid": ["a", "a", "", 3, "b"]})");
  EXPECT_EQ(fees.paid, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(fees.settled.empty());
}

TEST_F(MatchesWireTest, PathsEscapeIdsAndRefuseDotSegments) {
  EXPECT_EQ(Protocol::ListPath("word_duel", ""), "matches/v1/?ruleset=word_duel");
  EXPECT_EQ(Protocol::ListPath("", ""), "matches/v1/");
  // `Online` is left out of the query, unlike `Playing` below.
  EXPECT_EQ(Protocol::GetPath("a b", 7, MatchPresence::Online), "matches/v1/a%20b/?version=7");
  EXPECT_EQ(Protocol::GetPath("m", std::nullopt, MatchPresence::Playing), "matches/v1/m/?presence=playing");
  // URL handling resolves `.` and `..` as path steps, even when escaped, so such ids are refused
  // outright. `...` has no such meaning and passes.
  for (const char* id : {".", ".."}) {
    try {
      Protocol::ActionPath(id, "move");
      ADD_FAILURE() << id << " reached a path";
    } catch (const MatchesRequestException& failure) {
      EXPECT_EQ(failure.Failure, MatchesFailure::InvalidRequest);
    }
  }
  EXPECT_EQ(Protocol::MatchPath("..."), "matches/v1/.../");
}

TEST_F(MatchesWireTest, HeadersAreReadStrictly) {
  EXPECT_EQ(Protocol::RetryAfter(" 120 "), 120);
  // Only a plain run of digits in range counts: `99999999999` is more than a 32-bit integer holds,
  // and a date, which HTTP also allows here, reads as no value.
  for (const char* bad : {"-5", "1.5", "+3", "Sun, 06 Nov 1994 08:49:37 GMT", "soon", "99999999999"}) {
    EXPECT_EQ(Protocol::RetryAfter(bad), std::nullopt) << bad;
  }
  // Entries are judged one at a time: `bad` has no `=` and `2=` has no value, so both are skipped,
  // while the others are trimmed and put in lower case.
  EXPECT_EQ(Protocol::ParseSeatPresence("0=Playing, 1 = online,bad,2="),
            (std::map<int, std::string>{{0, "playing"}, {1, "online"}}));
}

TEST_F(MatchesWireTest, AnEnvelopeIsAResultWhateverItsStatusAndAnythingElseFails) {
  const auto conflict = Protocol::Parse<MatchResult>(409, R"({"detail": {"code": 4, "message": "x"}})", {});
  // The code inside `detail` makes an answer a result, so even a 409 reaches the caller as one,
  // with the conflict in `Code()`.
  ASSERT_TRUE(conflict);
  EXPECT_EQ(conflict->Code(), MatchCode::VersionConflict);
  EXPECT_FALSE(conflict->Succeeded());
  EXPECT_FALSE(conflict->IsResendable());
  // Whether to resend depends on status and code together: 17 counts with 429 but not with 503,
  // where 24 does.
  EXPECT_TRUE(Protocol::Parse<MatchesResult>(429, R"({"detail": {"code": 17}})", {})->IsResendable());
  EXPECT_FALSE(Protocol::Parse<MatchesResult>(503, R"({"detail": {"code": 17}})", {})->IsResendable());
  EXPECT_TRUE(Protocol::Parse<MatchesResult>(503, R"({"detail": {"code": 24}})", {})->IsResendable());

  EXPECT_FALSE(Protocol::Parse<MatchResult>(200, R"({"match": {"id": "m"}})", {}));
  EXPECT_FALSE(Protocol::Parse<MatchResult>(204, std::nullopt, {}));
  EXPECT_FALSE(Protocol::Parse<MatchResult>(200, "<html>hello</html>", {}));
  const MatchesHttpResponse page{.Status = 200, .Body = "<html>hello</html>"};
  const MatchesRequestException failure = Protocol::Failure(&page, "Reading a match");
  EXPECT_EQ(failure.Failure, MatchesFailure::InvalidResponse);
  // The page is not quoted, only measured: 6 + 5 + 7 = 18 characters.
  EXPECT_STREQ(failure.what(), "Reading a match failed (200): (not JSON, 18 characters)");
  const MatchesHttpResponse lost{.TimedOut = true, .Error = "x"};
  EXPECT_STREQ(Protocol::Failure(&lost, "Reading a match").what(), "Reading a match: timed out (x)");
  EXPECT_EQ(Protocol::Failure(nullptr, "Nudging").Failure, MatchesFailure::NoConnection);
  // The body has 302 characters. The cut comes after 300, which are the bracket and 299 letters,
  // and the ellipsis marks it.
  const MatchesHttpResponse long_body{.Status = 500, .Body = "[" + std::string(300, 'a') + "]"};
  EXPECT_TRUE(std::string(Protocol::Failure(&long_body, "x").what()).ends_with(std::string(299, 'a') + "…"));
}

TEST_F(MatchesWireTest, OneUnreadableMatchCostsOnlyItselfInAList) {
  // Four entries are skipped: `b` has text for a version, `c` a score too large for an integer,
  // `d` a fractional version, and `7` is no object.
  const auto list = Protocol::Parse<MatchListResult>(200, R"({"detail": {"code": 0}, "your_turn_count": 1, "matches": [
      {"id": "a", "version": 3},
      {"id": "b", "version": "4"},
      {"id": "c", "version": 5, "seats": [{"index": 0, "score": 1e20}]},
      {"id": "d", "version": 2.5},
      7,
      {"id": "e", "version": 6}]})",
                                                     {});
  ASSERT_TRUE(list);
  ASSERT_EQ(list->matches.size(), 2U);
  EXPECT_EQ(list->matches[0]->id, "a");
  EXPECT_EQ(list->matches[1]->id, "e");
  EXPECT_EQ(list->SkippedMatches, 4);
  EXPECT_FALSE(Protocol::Parse<MatchListResult>(200, R"({"detail": {"code": 0}, "matches": 3})", {}));
}

TEST_F(MatchesWireTest, AMatchReadsItsSeatAndItsBlocks) {
  // A null `my_seat` means no seat, so all three seats are others, whereas a match without the
  // member counts as seat 0. The `max_seats` of 0 gives way to the three seats listed, and the one
  // without a player is free.
  const auto match = Protocol::ParseMatch(Json::Parse(R"({"id": "m", "my_seat": null, "max_seats": 0,
      "seats": [{"index": 0, "player": {"uuid": "a"}, "presence": "Playing"}, {"index": 1, "player": {"uuid": "b"}},
                {"index": 2}],
      "result": {"placements": [[0, 1]]},
      "word_duel": {"word_length": 5, "words_each": 3, "current": {"status": "guessing", "guesses": [
          {"word": "salam", "pattern": "20120"}]}}, "ruleset": "word_duel"})"));
  ASSERT_TRUE(match);
  EXPECT_FALSE(match->HasSeat);
  EXPECT_EQ(match->Me(), nullptr);
  EXPECT_EQ(match->Others().size(), 3U);
  EXPECT_EQ(match->MaxSeats(), 3);
  EXPECT_EQ(match->FreeSeats(), 1);
  EXPECT_TRUE(match->Outcome()->IsDraw());
  const auto duel = WordDuelMatch::WordDuel(match.get());
  ASSERT_TRUE(duel);
  EXPECT_EQ(duel, WordDuelMatch::WordDuel(match.get())) << "the block is read once";
  // Twice `words_each`; multiplying by the three listed seats would give 9.
  EXPECT_EQ(duel->RoundsInMatch(), 6);
  // In the pattern `2` is correct, `1` present and `0` absent, letter by letter.
  EXPECT_EQ(duel->current->guesses[0].Letters(),
            (std::vector<LetterResult>{LetterResult::Correct, LetterResult::Absent, LetterResult::Present,
                                       LetterResult::Correct, LetterResult::Absent}));
  EXPECT_EQ(Protocol::ParseMatch(Json::Parse(R"({"id": "m"})"))->my_seat, 0);
  EXPECT_TRUE(Protocol::ParseMatch(Json::Parse(R"({"id": "m"})"))->HasSeat);

  MatchSeatStats stats;
  // The fraction and the quoted number are not converted but read as 0. In a list the bad items
  // become 0 in place, so later ones keep their index. A null counts as absent.
  stats.ReadFrom(Json::Parse(R"({"guess_total": 12, "x": 1.5, "y": "3", "r": [1, 2.5, "a", 4], "n": null})"));
  EXPECT_EQ(stats.Count("guess_total"), 12);
  EXPECT_EQ(stats.Count("x"), 0);
  EXPECT_EQ(stats.Count("y"), 0);
  EXPECT_EQ(stats.Numbers("r"), (std::vector<int>{1, 0, 0, 4}));
  EXPECT_FALSE(stats.Has("n"));
}

TEST_F(MatchesWireTest, JoinCodesForgiveWhatAPlayerTypes) {
  // Spaces, dashes and the zero-width non-joiner are removed, and Persian and Arabic digits become
  // ASCII. `0` and `i` are refused and not swapped for a look-alike, and 4 to 10 characters must
  // remain.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"abcd", "ABCD"},       {" ab-cd ", "ABCD"},          {"ab\u2212cd", "ABCD"},
      {"ab\u2013cd", "ABCD"}, {"ab\u200ccd", "ABCD"},       {"۲۳۴۵", "2345"},
      {"٢٣٤٥", "2345"},       {"ab0c", std::nullopt},       {"abi c", std::nullopt},
      {"ABC", std::nullopt},  {"ABCDEFGHJK", "ABCDEFGHJK"}, {"ABCDEFGHJKM", std::nullopt},
      {"  ", std::nullopt}};
  for (const auto& [typed, code] : cases) EXPECT_EQ(JoinCodes::Normalize(typed), code) << typed;
  EXPECT_EQ(JoinCodes::Link("r", "ab cd"), "r/ABCD");
  EXPECT_EQ(JoinCodes::ParseLink("https://l.example/d/ABCD", "https://l.example/d/"), "ABCD");
  EXPECT_EQ(JoinCodes::ParseLink("https://l.example/d/ABCD?t=", "https://l.example/d/"), std::nullopt);
  // A raw `+` in a query is often read as a space, so the one in the token is escaped.
  EXPECT_EQ(MatchInviteLinks::Build("B/", "p1", "m1", "a+b"), "B/p1?t=a%2Bb&match=m1");
  const auto invite = MatchInviteLinks::ParseInvite("https://l.example/i/p1?match=m1&t=tok", "https://l.example/i");
  ASSERT_TRUE(invite);
  EXPECT_EQ(invite->MatchId, "m1");
  EXPECT_EQ(invite->Token, "tok");
  const std::map<std::string, std::string> data{{"group_key", "matches:abc"}, {"version", "7"}};
  // The match id is what follows `matches:` in `group_key`, and the version arrives as text.
  const auto hint = MatchPushHint::FromData("match_turn", std::nullopt, &data, false);
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->MatchId, "abc");
  EXPECT_EQ(hint->Version, 7);
  EXPECT_FALSE(MatchPushHint::FromData("friend_request", "x", nullptr, false));
}

TEST_F(MatchesWireTest, WaitsJitterAroundTheDelayAndNeverUndercutARetryAfter) {
  const auto fixed = [](double value) { return RandomFunc([value] { return value; }); };
  // The draw, from 0 to 1, spreads the delay by a fifth either way, so 5 becomes 4 or 6.
  EXPECT_DOUBLE_EQ(MatchesTiming::Wait(5, std::nullopt, 300, fixed(0)), 4);
  EXPECT_DOUBLE_EQ(MatchesTiming::Wait(5, std::nullopt, 300, fixed(1)), 6);
  // A draw of 0 would take a fifth off 20 and come back too early, so the fifth is added instead,
  // which gives 24. The middle draw leaves exactly 20.
  EXPECT_DOUBLE_EQ(MatchesTiming::Wait(5, 20, 300, fixed(0)), 24);
  EXPECT_DOUBLE_EQ(MatchesTiming::Wait(5, 20, 300, fixed(0.5)), 20);
  EXPECT_DOUBLE_EQ(MatchesTiming::Wait(400, std::nullopt, 300, fixed(0.5)), 300);
  // A NaN from the random source acts like the middle draw, and a `Retry-After` of 0 does not
  // shorten the normal delay.
  EXPECT_DOUBLE_EQ(MatchesTiming::Wait(5, 0, 300, fixed(std::nan(""))), 5);
  const ResendOptions inCall = ResendOptions::InCall();
  EXPECT_EQ(inCall.Backoff(0), inCall.Backoff(1));
  EXPECT_EQ(inCall.Backoff(3), 2);
  EXPECT_EQ(ResendOptions::UntilAnswered(nullptr, nullptr).Backoff(5), 15);
  EXPECT_EQ(MatchesClient::RetryBackoff(5), 8);
}

}  // namespace
}  // namespace Brackenhold::Testing
