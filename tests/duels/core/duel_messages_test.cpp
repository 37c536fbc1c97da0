/*
 * Covers the short texts a duel shows: the term for a result code, the toast that carries a term
 * to the screen, and the compliment earned by a guess row or a won match. The toast sink is shared
 * state, so the toast test installs its own and removes it again. The compliment tests keep one
 * round and rewrite its guesses, so the order of their expectations matters.
 */
#include "duels/core/duel_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duels/core/duel_compliments.h"

namespace Brackenhold::Duels::Core {
namespace {

TEST(DuelMessagesTest, EveryCodeHasItsWordOrNone) {
  // A nullopt entry is a code for which no message is shown. CodeExpired gets only the general
  // term here; the specific one comes from ForJoinCode below.
  const std::pair<DuelCode, std::optional<std::string_view>> table[] = {
      {DuelCode::Ok, std::nullopt},
      {DuelCode::VersionConflict, std::nullopt},
      {DuelCode::AccountChanged, std::nullopt},
      {DuelCode::QuotaExceeded, "Duels/Msg/Throttled"},
      {DuelCode::MatchesBanned, "ContentManager/CommingSoon"},
      {DuelCode::WordNotOffered, "Duels/Msg/WordsChanged"},
      {DuelCode::NotReady, "Duels/Home/Connecting"},
      {DuelCode::Offline, "Duels/Msg/Offline"},
      {DuelCode::CodeExpired, "Msg/SomeThingWentWrong"},
      {DuelCode::Unknown, "Msg/SomeThingWentWrong"},
  };
  for (const auto& [code, term] : table) EXPECT_EQ(DuelMessages::For(code), term) << EnumName(code);
  EXPECT_EQ(DuelMessages::ForInvite(DuelCode::NotFound), "Duels/Msg/InviteExpired");
  EXPECT_EQ(DuelMessages::ForJoinCode(DuelCode::CodeExpired), "Duels/Msg/CodeExpired");
  EXPECT_EQ(DuelMessages::ForJoinCode(DuelCode::NotFound), "Duels/Msg/CodeNotFound");
  EXPECT_EQ(DuelMessages::WrongLetter("fa"), "Duels/Msg/OnlyPersianLetters");
}

TEST(DuelToastTest, AToastReachesTheInstalledSinkAndAnEmptyOneNothing) {
  std::vector<std::string> shown;
  // The sink holds a reference to a local vector, so it has to be uninstalled before this test
  // returns. Doing that before the last Show also proves that a toast without a sink is dropped.
  DuelToast::SetSink([&shown](std::string_view term) { shown.emplace_back(term); });
  DuelToast::Show("");
  DuelToast::Show("Duels/Msg/NudgeSent");
  DuelToast::SetSink(nullptr);
  DuelToast::Show("Duels/Msg/Offline");
  EXPECT_THAT(shown, testing::ElementsAre("Duels/Msg/NudgeSent"));
}

TEST(DuelComplimentsTest, ARowEarnsItsMomentByWhenAndHowItWasSolved) {
  const DuelMatch match{.MySeat = 1, .MaxGuesses = 6};
  DuelRound round{.SetterSeat = 0, .GuesserSeat = 1, .Status = DuelRoundStatus::Guessing};
  // Replaces the guesses with one per pattern and asks about the last of them. Rows count from 1,
  // so the number of guesses is also the number of the last row.
  const auto at = [&](std::vector<std::string> patterns) {
    round.Guesses.clear();
    for (std::string& pattern : patterns) round.Guesses.push_back({"WORDS", std::move(pattern)});
    return DuelCompliments::ForRow(&match, DuelRoundMode::Guess, &round, static_cast<int>(round.Guesses.size()));
  };
  // The row number grades a solve: row 1 is quick, row 3 is good, and row 6 equals MaxGuesses and
  // is the last chance.
  EXPECT_EQ(at({"22222"}), DuelComplimentMoment::QuickSolve);
  EXPECT_EQ(at({"0", "0", "22222"}), DuelComplimentMoment::GoodGuess);
  EXPECT_EQ(at({"0", "0", "0", "0", "0", "22222"}), DuelComplimentMoment::LastGuessSolve);
  // An unsolved row can earn a moment too: three nonzero marks are enough, two are not.
  EXPECT_EQ(at({"11200"}), DuelComplimentMoment::GoodGuess);
  EXPECT_EQ(at({"11000"}), std::nullopt);
  // The pattern that earned praise on row 1 earns none when it closes a missed round.
  round.Status = DuelRoundStatus::Missed;
  EXPECT_EQ(at({"0", "0", "0", "0", "0", "11200"}), std::nullopt) << "the last row of a missed round";

  // The round still holds the six guesses of the call above. Seen from the setter's seat, the
  // moment belongs to the closing row 6 and not to row 5; row 7 lies beyond the guesses and yields
  // nothing.
  const DuelMatch setter{.MySeat = 0};
  EXPECT_EQ(DuelCompliments::ForRow(&setter, DuelRoundMode::Watch, &round, 6), DuelComplimentMoment::OpponentMissed);
  EXPECT_EQ(DuelCompliments::ForRow(&setter, DuelRoundMode::Watch, &round, 5), std::nullopt);
  EXPECT_EQ(DuelCompliments::ForRow(&match, DuelRoundMode::Guess, &round, 7), std::nullopt);
  EXPECT_EQ(DuelCompliments::ForRow(nullptr, DuelRoundMode::Guess, &round, 1), std::nullopt);
}

TEST(DuelComplimentsTest, AWonMatchEarnsItsCompliment) {
  DuelMatch match{.Status = DuelStatus::Ended, .MySeat = 0, .HasResult = true, .WinnerSeat = 0};
  EXPECT_EQ(DuelCompliments::ForMatch(&match), DuelComplimentMoment::MatchWon);
  // The same finished match earns nothing once the winner is not MySeat.
  match.WinnerSeat = 1;
  EXPECT_EQ(DuelCompliments::ForMatch(&match), std::nullopt);
  EXPECT_EQ(DuelCompliments::TermsFor(DuelComplimentMoment::MatchWon).size(), 4U);
}

}  // namespace
}  // namespace Brackenhold::Duels::Core
