/*
 * Exercises the duel records and the small rule helpers around them: who sits where, how a match
 * ended, what a round scored, and how patterns, languages and prices are read. Two builders supply
 * seats and finished matches, always seen from seat 0. Many cases probe the edge of a rule, such
 * as a missing seat, a score no longer kept or the exact second a deadline passes, because callers
 * depend on the answer given there.
 */
#include "duels/core/duel_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Brackenhold::Duels::Core {
namespace {

// Passing false leaves Player unset, which is how a seat that nobody has taken is represented.
DuelSeat SeatOf(int index, bool withPlayer = true) {
  DuelSeat seat{.Index = index};
  if (withPlayer) seat.Player = DuelPlayer{.Uuid = "u" + std::to_string(index)};
  return seat;
}

// The player is seat 0, so a winner or forfeit of 0 means the player and 1 means the opponent.
// Both may be absent, which leaves a result without a winner.
DuelMatch Ended(std::optional<int> winner, std::optional<int> forfeit) {
  DuelMatch match{
      .Status = DuelStatus::Ended, .MySeat = 0, .HasResult = true, .WinnerSeat = winner, .ForfeitSeat = forfeit};
  match.Seats = {SeatOf(0), SeatOf(1)};
  match.EndedAt = DateTime::FromUnixSeconds(1'800'000'000);
  return match;
}

TEST(DuelMatchTest, AMatchWithoutSeatsAnswersNobodyAndAnEndedOneWithoutAnOpponentHadNobodyJoin) {
  DuelMatch match{.Status = DuelStatus::Ended};
  EXPECT_EQ(match.Me(), nullptr);
  EXPECT_EQ(match.Opponent(), nullptr);
  EXPECT_EQ(match.SeatAt(0), nullptr);
  EXPECT_FALSE(match.OpponentIsBot());
  EXPECT_TRUE(match.NobodyJoined());
  match.Seats = {SeatOf(0), SeatOf(1, false)};
  EXPECT_TRUE(match.NobodyJoined());
  // A default player without an id is enough: the presence of Player decides whether somebody
  // joined, not its contents.
  match.Seats[1].Player = DuelPlayer{};
  EXPECT_FALSE(match.NobodyJoined());
}

TEST(DuelMatchTest, ResultsReadAsDrawsForfeitsAndWhoLeft) {
  const DuelMatch draw = Ended(std::nullopt, std::nullopt);
  EXPECT_TRUE(draw.IsDraw());
  EXPECT_FALSE(draw.IsForfeit());
  // The forfeiting seat tells who left: 0 is the player, 1 the opponent.
  const DuelMatch left = Ended(1, 0);
  EXPECT_TRUE(left.ILeft());
  EXPECT_FALSE(left.TheyLeft());
  EXPECT_TRUE(Ended(0, 1).TheyLeft());
  EXPECT_FALSE(Ended(0, std::nullopt).IsDraw());
}

TEST(DuelMatchTest, LeavingLosesOnlyAgainstSomebodyOnceAGuessIsMade) {
  DuelMatch match{.Status = DuelStatus::Active, .MySeat = 0};
  match.Seats = {SeatOf(0), SeatOf(1, false)};
  // One guess is already made here, so only the empty seat keeps leaving free of charge. The next
  // step fills the seat and removes the guess, to show that each condition is needed by itself.
  match.Current = DuelRound{.Guesses = {{"PLANE", "20000"}}};
  EXPECT_FALSE(match.LeavingLoses()) << "the opponent's seat is empty";
  match.Seats[1] = SeatOf(1);
  match.Current->Guesses.clear();
  EXPECT_FALSE(match.LeavingLoses()) << "before the first guess";
  match.Current->Guesses.push_back({"PLANE", "20000"});
  EXPECT_TRUE(match.LeavingLoses());
}

TEST(DuelMatchTest, ARematchCanBeAskedForUntilADayAfterTheEnd) {
  const DuelMatch match = Ended(0, std::nullopt);
  // The limit is exclusive: one second before 24 hours a rematch is still possible, at exactly 24
  // hours it is not.
  EXPECT_TRUE(match.CanRematchAt(*match.EndedAt + TimeSpan::FromHours(24) - TimeSpan::FromSeconds(1)));
  EXPECT_FALSE(match.CanRematchAt(*match.EndedAt + TimeSpan::FromHours(24)));
}

TEST(DuelMatchTest, ACopyIsIndependentAndKeepsTheRulesDefaults) {
  DuelMatch match{.Id = "m"};
  match.Seats = {SeatOf(0)};
  match.Current = DuelRound{.Darts = {"X"}};
  DuelMatch copy = match.Clone();
  // Changes go into nested vectors of the copy, since those would show up in the original if Clone
  // shared them.
  copy.Seats[0].RoundScores.push_back(6);
  copy.Current->Darts.push_back("Y");
  EXPECT_TRUE(match.Seats[0].RoundScores.empty());
  EXPECT_EQ(match.Current->Darts.size(), 1U);
  // Nothing above sets unlocks or prices, so these are the defaults a match carries when no others
  // are given.
  EXPECT_EQ(copy.Unlocks.VeryHardAfter, 4);
  EXPECT_EQ(copy.Unlocks.CustomAfter, 6);
  EXPECT_EQ(copy.Prices.VeryHard, 100);
  EXPECT_EQ(copy.Prices.Custom, 150);
  EXPECT_EQ(copy.Prices.Refresh, 50);
}

TEST(DuelSeatTest, ARoundsScoreIsFoundWhileItIsKept) {
  // Only the latest scores are kept: with 5 rounds played and 3 scores, they belong to rounds 3, 4
  // and 5. Round 5 therefore reads 6 and round 3 reads 4, while round 2 has dropped out and round
  // 6 has not been played.
  const DuelSeat seat{.RoundsPlayed = 5, .RoundScores = {4, 5, 6}};
  EXPECT_EQ(seat.RoundScore(5), 6);
  EXPECT_EQ(seat.RoundScore(3), 4);
  EXPECT_EQ(seat.RoundScore(2), std::nullopt);
  EXPECT_EQ(seat.RoundScore(6), std::nullopt);
  EXPECT_EQ(seat.RoundScore(0), std::nullopt);
}

TEST(DuelRecordsTest, OffersFeesAndResultsReadAsTheDuelNeeds) {
  const DuelOffers offers{.Easy = "SALT", .Hard = "QUART"};
  // Tiers without a word are skipped, and the rest keep their order from easy to hard.
  EXPECT_THAT(offers.All(), testing::ElementsAre("SALT", "QUART"));
  EXPECT_EQ(offers.For(DuelTier::Custom), std::nullopt);
  EXPECT_EQ(offers.For(DuelTier::Hard), "QUART");

  // A fee that names no item counts as a heart.
  EXPECT_TRUE(DuelFee{}.IsHeart());
  EXPECT_TRUE(DuelFee{.Item = "heart"}.IsHeart());
  EXPECT_FALSE(DuelFee{.Item = "Heart"}.IsHeart()) << "case matters";

  // Success is wider than Ok, and NotReady counts as no answer from the service.
  EXPECT_TRUE(DuelResult{.Code = DuelCode::NudgeSent}.Succeeded());
  EXPECT_TRUE(DuelResult{.Code = DuelCode::NotReady}.Unanswered());
  // Fail builds the requested result type with the code set and no match attached.
  const auto failed = DuelResult::Fail<DuelGuessResult>(DuelCode::NotAWord);
  EXPECT_EQ(failed.Code, DuelCode::NotAWord);
  EXPECT_FALSE(failed.Match.has_value());
  EXPECT_EQ(EnumName(DuelCode::AccountChanged), "AccountChanged");
}

TEST(DuelPatternTest, PatternsReadAndWriteAsLetterFeedbackAndSquares) {
  EXPECT_TRUE(DuelPattern::IsSolved("22222"));
  EXPECT_FALSE(DuelPattern::IsSolved(""));
  EXPECT_FALSE(DuelPattern::IsSolved("22212"));
  EXPECT_FALSE(DuelPattern::IsSolved("22220"));

  // The word sets the length, not the pattern: "2" over three letters marks C correct and fills A
  // and T in as wrong.
  const Game::GuessFeedback feedback = DuelPattern::ToValidation(u"CAT", "2");
  ASSERT_EQ(feedback.size(), 3U);
  EXPECT_EQ(feedback[0].letterStatus, Game::LetterStatus::Correct);
  EXPECT_EQ(feedback[1].letterStatus, Game::LetterStatus::Wrong);
  EXPECT_EQ(feedback[2].letter, u'T');
  EXPECT_EQ(DuelPattern::FromValidation(DuelPattern::ToValidation(u"PLANE", "21021")), "21021");
  EXPECT_TRUE(DuelPattern::ToValidation(u"", "222").empty());

  // Right-to-left output is wrapped in an embedding mark, U+202B, and its closing mark, U+202C.
  // Between them 2, 1 and 0 become a green, an orange and a black square.
  EXPECT_EQ(DuelPattern::ToEmoji("210", true), "\u202B\U0001F7E9\U0001F7E7\u2B1B\uFE0F\u202C");
  EXPECT_EQ(DuelPattern::ToEmoji("", true), "");
  EXPECT_EQ(DuelPattern::ToEmoji("2", false), "\U0001F7E9");
}

TEST(DuelLanguageTest, TheTwoDuelLanguagesAndTheirWords) {
  EXPECT_EQ(DuelLanguage::ToCode("PERSIAN"), "fa");
  EXPECT_EQ(DuelLanguage::ToCode("Fa"), "fa");
  EXPECT_EQ(DuelLanguage::ToCode("English"), "en");
  // Any language other than Persian falls back to English, and case is ignored here, unlike in
  // ToGameName.
  EXPECT_EQ(DuelLanguage::ToCode("Turkish"), "en");
  EXPECT_EQ(DuelLanguage::ToGameName("fa"), "Persian");
  EXPECT_EQ(DuelLanguage::ToGameName("FA"), "English") << "the code is taken exactly";
  EXPECT_TRUE(DuelLanguage::IsRtl("fa"));
  EXPECT_EQ(DuelLanguage::Normalize("", "fa"), "");
  EXPECT_EQ(DuelLanguage::Normalize("plane", "en"), DuelLanguage::Normalize("PLANE", "en"));
  // The two words look alike but differ in their first letter: U+0643 in one, U+06A9 in the other.
  // Typing both with the same letter would leave the folding untested.
  EXPECT_EQ(DuelLanguage::Normalize("كتاب", "fa"), DuelLanguage::Normalize("کتاب", "fa")) << "the Arabic kaf folds";
}

TEST(DuelRulesTest, ScoresUnlocksAndPrices) {
  // A solved round scores the guesses left plus one: row 1 of 6 gives 6 and row 6 gives 1. Past
  // the limit, or unsolved, it gives 0.
  EXPECT_EQ(DuelRules::Score(true, 1, 6), 6);
  EXPECT_EQ(DuelRules::Score(true, 6, 6), 1);
  EXPECT_EQ(DuelRules::Score(true, 7, 6), 0);
  EXPECT_EQ(DuelRules::Score(false, 2, 6), 0);
  EXPECT_EQ(DuelRules::RoundsUntil(5, 4), 0);
  EXPECT_EQ(DuelRules::RoundsUntil(1, 4), 3);
  EXPECT_TRUE(DuelRules::VeryHardUnlocked(4, 4));
  EXPECT_FALSE(DuelRules::CustomUnlocked(5, 6));
  const DuelPrices prices{.VeryHard = 80};
  // The hard tier costs nothing whatever the prices say, and a null price list falls back to the
  // default prices.
  EXPECT_EQ(DuelRules::PriceOf(DuelTier::Hard, &prices), 0);
  EXPECT_EQ(DuelRules::PriceOf(DuelTier::VeryHard, &prices), 80);
  EXPECT_EQ(DuelRules::PriceOf(DuelTier::Custom, nullptr), 150);
}

}  // namespace
}  // namespace Brackenhold::Duels::Core
