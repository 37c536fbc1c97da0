/*
 * Checks the translation between the matches service's wire types and the duel's own types.
 * Matches and results are parsed from JSON and then mapped, so both the reading and the mapping
 * are covered. Much of it is about odd input: values out of range, blocks that are null or left
 * out, unknown codes, and enumerators without a counterpart on the other side.
 */
#include "duels/service/pelm_duel_mapping.h"

#include <gtest/gtest.h>

namespace Brackenhold::Duels {
namespace {

using namespace Core;
namespace Wire = Pelm::Matches::Logic;

// Fills the wire type through its own reader, so fields that the JSON leaves out get whatever that
// reader gives them.
Wire::Match MatchOf(std::string_view json) {
  Wire::Match match;
  match.ReadFrom(Json::Parse(json));
  return match;
}

TEST(PelmDuelMappingTest, AWordDuelBecomesADuelMatchWithItsSeatsRoundsAndRecord) {
  const Wire::Match match = MatchOf(R"({
    "id": "m1", "ruleset": "word_duel", "language": "fa", "status": "invited", "end_reason": "finished",
    "origin": "friend", "flow": "room", "version": 7, "my_seat": 1, "turn_seat": 0, "phase": "guess",
    "is_my_turn": false, "updated_at": "2026-10-05T12:00:00Z", "round": 9, "opponent_presence": "playing",
    "nudge": {"allowed": true, "next_at": "2026-10-05T16:00:00Z"},
    "seats": [{"index": 0, "player": {"uuid": "a", "name": "Ava"}, "score": 4, "stats": {"guess_total": 3}},
              {"index": 1, "player": {"uuid": "b"}, "is_me": true,
               "stats": {"rounds_played": 2, "round_scores": [6, 2.5, 1]}}],
    "pair_record": {"seats": {"1": {"wins": 2, "forfeits": 1}}, "draws": 1, "rounds": 12},
    "fee": {"item": "heart", "amount": 1, "status": "refund_owed", "carried_from": ""},
    "word_duel": {"word_length": 0, "max_guesses": -1, "words_each": 0, "rounds_together": 5,
                  "current": {"number": 4, "setter_seat": 1, "guesser_seat": 0, "status": "guessing", "tier": "hard",
                              "guesses": [{"word": "SALAM", "pattern": "21000"}], "hints": [{"index": 0, "letter": "S"}]},
                  "prices": null}
  })");
  // A mapped match is optional, so it is asserted before the checks below dereference it.
  const std::optional<DuelMatch> duel = PelmDuelMapping::ToDuel(&match);
  ASSERT_TRUE(duel);
  EXPECT_EQ(duel->Language, "fa");
  EXPECT_EQ(duel->Status, DuelStatus::Invited) << "the two enumerations number them apart";
  EXPECT_EQ(duel->EndReason, DuelEndReason::Finished);
  EXPECT_EQ(duel->Flow, DuelStartFlow::Room);
  EXPECT_EQ(duel->Phase, DuelPhase::Guess);
  EXPECT_EQ(duel->OpponentPresence, DuelPresence::Playing);
  EXPECT_TRUE(duel->NudgeAllowed);
  ASSERT_EQ(duel->Seats.size(), 2U);
  EXPECT_EQ(duel->Seats[0].GuessTotal, 3);
  EXPECT_TRUE(duel->Seats[0].RoundScores.empty()) << "a seat without round scores keeps none";
  // The fractional 2.5 becomes 0 rather than being cut to 2, and it keeps its place, so the scores
  // around it still belong to their rounds.
  EXPECT_EQ(duel->Seats[1].RoundScores, (std::vector<int>{6, 0, 1}));
  // The record is keyed by seat number; `my_seat` is 1, so the entry under "1" is the player's
  // own.
  EXPECT_EQ(duel->Pair->MyWins, 2);
  EXPECT_EQ(duel->Pair->TheirWins, 0) << "the opponent's seat is not in the record";
  EXPECT_EQ(duel->Fee->Status, DuelFeeStatus::RefundOwed);
  EXPECT_TRUE(duel->Fee->CarriedFrom.empty());
  // A word length of 0 and a guess limit of -1 are replaced by the defaults 5 and 6, while
  // `words_each` of 0 is kept as sent.
  EXPECT_EQ(duel->WordLength, 5);
  EXPECT_EQ(duel->MaxGuesses, 6);
  EXPECT_EQ(duel->WordsEach, 0);
  EXPECT_EQ(duel->Round, 4) << "from the current round";
  EXPECT_EQ(duel->Current->Tier, DuelTier::Hard);
  EXPECT_EQ(duel->Current->Status, DuelRoundStatus::Guessing);
  EXPECT_EQ(duel->Current->Hints.at(0).Letter, "S");
  EXPECT_EQ(duel->Prices.Custom, 150) << "a null block keeps the defaults";
  EXPECT_EQ(duel->Unlocks.VeryHardAfter, 0) << "a left-out block carries zeros";
}

TEST(PelmDuelMappingTest, OutcomesReadAsResultsWinnersAndRewards) {
  // Both seats share one placement, which is a result without a winner: a draw.
  const Wire::Match shared = MatchOf(R"({"id": "m", "status": "ended", "result": {"placements": [[0, 1]]}})");
  const DuelMatch draw = *PelmDuelMapping::ToDuel(&shared);
  EXPECT_TRUE(draw.HasResult);
  EXPECT_FALSE(draw.WinnerSeat);
  const Wire::Match won = MatchOf(
      R"({"id": "m", "status": "ended", "my_seat": 0, "result": {"winner_seat": 0, "forfeit": 1, "rewards": {"0": 20}}})");
  const DuelMatch duel = *PelmDuelMapping::ToDuel(&won);
  EXPECT_EQ(duel.WinnerSeat, 0);
  EXPECT_EQ(duel.ForfeitSeat, 1);
  // Rewards are keyed by seat too; the player sits in seat 0 and so reads 20.
  EXPECT_EQ(duel.Reward, 20);
  EXPECT_EQ(duel.WordsEach, 3) << "another ruleset keeps the defaults";
  const Wire::Match languages = MatchOf(R"({"id": "m", "language": "Fa", "status": "open"})");
  // The language code is matched with case, so "Fa" is not Persian and falls back to English.
  EXPECT_EQ(PelmDuelMapping::ToDuel(&languages)->Language, "en");
  EXPECT_EQ(PelmDuelMapping::ToDuel(&languages)->Status, DuelStatus::Open);
  const Wire::Match nameless = MatchOf(R"({"id": ""})");
  // A match without an id maps to nothing, so callers must check before using it.
  EXPECT_FALSE(PelmDuelMapping::ToDuel(&nameless));
}

TEST(PelmDuelMappingTest, CodesPresenceTiersAndReasonsGoBothWays) {
  // The code sits under `detail`, so each case parses a whole result instead of passing a bare
  // number.
  const auto code = [](std::string_view json) {
    Wire::MatchResult result;
    result.ReadFrom(Json::Parse(json));
    return PelmDuelMapping::Code(&result);
  };
  EXPECT_EQ(code(R"({"detail": {"code": 1002}})"), DuelCode::NotUnlocked);
  EXPECT_EQ(code(R"({"detail": {"code": 30}})"), DuelCode::MatchesOff);
  EXPECT_EQ(code(R"({"detail": {"code": 7}})"), DuelCode::Unknown);
  EXPECT_EQ(code(R"({"detail": {"code": 99}})"), DuelCode::Unknown);
  EXPECT_EQ(code(R"({"detail": {"code": 0}})"), DuelCode::Ok);
  // A reply without a code, or no reply at all, must read as Unknown and never as Ok, or a failed
  // move would pass for a success.
  EXPECT_EQ(code(R"({})"), DuelCode::Unknown);
  EXPECT_EQ(PelmDuelMapping::Code(nullptr), DuelCode::Unknown);

  // The two directions are not inverses: a duel presence of Online goes out as Unknown, and
  // Unknown comes back as Offline.
  EXPECT_EQ(PelmDuelMapping::Presence(DuelPresence::Online), Wire::MatchPresence::Unknown);
  EXPECT_EQ(PelmDuelMapping::Presence(Wire::MatchPresence::Offline), DuelPresence::Offline);
  EXPECT_EQ(PelmDuelMapping::Presence(Wire::MatchPresence::Unknown), DuelPresence::Offline);
  // Nothing is returned for Online, unlike the plain mapping above, which always yields a value.
  EXPECT_EQ(PelmDuelMapping::Sent(Wire::MatchPresence::Online), std::nullopt);
  // None and Unknown are the "no tier" values of the two sides.
  EXPECT_EQ(PelmDuelMapping::Tier(DuelTier::None), Wire::WordTier::Unknown);
  EXPECT_EQ(PelmDuelMapping::Tier(Wire::WordTier::VeryHard), DuelTier::VeryHard);
  EXPECT_EQ(PelmDuelMapping::ReasonName(DuelReportReason::Word), "word");
  EXPECT_EQ(PelmDuelMapping::ReasonName(DuelReportReason::Behaviour), "behaviour");
}

}  // namespace
}  // namespace Brackenhold::Duels
