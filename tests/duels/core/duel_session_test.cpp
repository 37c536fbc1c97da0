/*
 * Follows a move and its round on the client: how long an unanswered move goes on waiting, what
 * its answer means, and which match the screen holds meanwhile. DuelMovePatience runs on a clock
 * passed in, so tests set the time by assigning a variable. DuelSession and DuelReplayStore are
 * shared state reached without an object, which makes the order of the calls part of each test.
 */
#include "duels/core/duel_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/engine_test.h"

namespace Brackenhold::Duels::Core {
namespace {

TEST(DuelMovePatienceTest, ABudgetOutlastsLostConnectionsAndEndsOnTimeOutsAndQuickServerFailures) {
  double now = 0;
  // The clock reads the local variable by reference, and the budget runs from construction: 15
  // seconds in all. At 14.9 a tenth of a second is left, at 14.96 only 0.04, which is too little
  // for another try.
  DuelMovePatience noConnection([&now] { return now; });
  const DuelResult offline{.Code = DuelCode::Offline, .NoAnswer = DuelNoAnswer::NoConnection};
  // Fourteen lost connections in a row do not shorten the budget; only the clock does.
  for (now = 1; now < 14.5; now += 1) noConnection.Saw(&offline, 0.1);
  now = 14.9;
  EXPECT_TRUE(noConnection.Waiting());
  now = 14.96;
  EXPECT_FALSE(noConnection.Waiting()) << "0.05 s or less are left";

  now = 0;
  DuelMovePatience server([&now] { return now; });
  const DuelResult failed{.Code = DuelCode::Offline, .NoAnswer = DuelNoAnswer::ServerFailed};
  now = 1;
  server.Saw(&failed, 0.2);
  // The first quick server failure cuts the time left to 3 seconds, and the second ends the wait
  // at once.
  EXPECT_NEAR(server.SecondsLeft(), 3, 1e-9);
  server.Saw(&failed, 0.2);
  EXPECT_FALSE(server.Waiting()) << "a second quick failure";

  DuelMovePatience slow([&now] { return now; });
  // A server failure that took 4 seconds to arrive ends the wait the first time, as a time-out
  // does.
  slow.Saw(&failed, 4);
  EXPECT_FALSE(slow.Waiting());
  DuelMovePatience timedOut([&now] { return now; });
  const DuelResult timeout{.Code = DuelCode::Offline, .NoAnswer = DuelNoAnswer::Timeout};
  timedOut.Saw(&timeout, 1);
  EXPECT_FALSE(timedOut.Waiting());
  DuelMovePatience answered([&now] { return now; });
  const DuelResult refused{.Code = DuelCode::NotAWord};
  // A refusal is an answer, so it leaves the budget alone. The 20 seconds passed in do not count
  // against it either, since the clock has not moved.
  answered.Saw(&refused, 20);
  EXPECT_TRUE(answered.Waiting());
}

TEST(DuelMovesTest, AnAnswerIsRetriedKeptPendingOrRefusedWithItsTerm) {
  DuelMatchResult conflict{{.Code = DuelCode::VersionConflict}};
  // The conflict brings the current match along, and that match decides about a retry: it is still
  // the player's turn to guess, so the guess may go out again, but a refresh may not.
  conflict.Match = DuelMatch{.Status = DuelStatus::Active, .IsMyTurn = true};
  conflict.Match->Phase = DuelPhase::Guess;
  EXPECT_TRUE(DuelMoves::ShouldRetryGuess(&conflict));
  EXPECT_FALSE(DuelMoves::ShouldRetryRefresh(&conflict));
  EXPECT_TRUE(DuelMoves::StaysPending(DuelCode::AccountChanged));
  EXPECT_FALSE(DuelMoves::IsRefusal(DuelCode::Offline));
  EXPECT_TRUE(DuelMoves::IsRefusal(DuelCode::NotAWord));

  EXPECT_EQ(DuelMoves::GuessRefusalTerm(&conflict), "Duels/Msg/Failed");
  conflict.Match->IsMyTurn = false;
  EXPECT_EQ(DuelMoves::GuessRefusalTerm(&conflict), "Duels/Msg/NotYourTurn");
  // IsMyTurn is still false here, so the ended match is shown to outrank the turn as the reason.
  conflict.Match->Status = DuelStatus::Ended;
  EXPECT_EQ(DuelMoves::GuessRefusalTerm(&conflict), "Duels/Msg/MatchEnded");
  const DuelMatchResult serverFailed{{.Code = DuelCode::Offline, .NoAnswer = DuelNoAnswer::ServerFailed}};
  EXPECT_EQ(DuelMoves::GuessRefusalTerm(&serverFailed), "Duels/Msg/Failed");
  EXPECT_EQ(DuelMoves::GuessRefusalTerm(nullptr), "Msg/SomeThingWentWrong");
  // One code has two terms, and the second argument selects between them: 1 reports the hint
  // limit, 0 that nothing is left to reveal.
  EXPECT_EQ(DuelMoves::HintRefusalTerm(DuelCode::NothingToReveal, 1), "Duels/Msg/HintLimit");
  EXPECT_EQ(DuelMoves::HintRefusalTerm(DuelCode::NothingToReveal, 0), "Duels/Msg/NothingToReveal");

  DuelMatch match;
  match.Current = DuelRound{.Number = 3, .Guesses = {{"A", "0"}, {"B", "0"}}};
  // The round holds two rows. A caller that knows of 1 is behind and gets a pointer into the match
  // itself, not a copy; a caller that knows of 2 gets null.
  EXPECT_EQ(DuelMoves::RowsBehind(&match, 3, 1), &*match.Current);
  EXPECT_EQ(DuelMoves::RowsBehind(&match, 3, 2), nullptr);
  EXPECT_EQ(DuelMoves::Round(&match, 2), nullptr);
}

TEST(DuelSessionTest, TheRoundOnScreenFollowsItsMatchAndALateScreenEndsNoNewerRound) {
  DuelSession::Begin(DuelMatch{.Id = "m", .Version = 4}, DuelRoundMode::Guess);
  const int first = DuelSession::Generation();
  // An older version of the same match is ignored, and so is a different match, even with a higher
  // version.
  DuelSession::Update(DuelMatch{.Id = "m", .Version = 3});
  DuelSession::Update(DuelMatch{.Id = "other", .Version = 9});
  EXPECT_EQ(DuelSession::Match()->Version, 4);
  DuelSession::Update(DuelMatch{.Id = "m", .Version = 5});
  EXPECT_EQ(DuelSession::Match()->Version, 5);
  DuelSession::Begin(DuelMatch{.Id = "n"}, DuelRoundMode::Watch);
  // Begin started a new generation, so the number kept from the first round no longer matches and
  // the newer round stays.
  DuelSession::EndIf(first);
  EXPECT_EQ(DuelSession::MatchId(), "n");
  DuelSession::EndIf(DuelSession::Generation());
  EXPECT_EQ(DuelSession::MatchId(), "");

  DuelMatch picking{.Status = DuelStatus::Active, .MySeat = 0, .IsMyTurn = true};
  picking.Phase = DuelPhase::Pick;
  picking.Seats = {DuelSeat{.Index = 0, .Player = DuelPlayer{}}, DuelSeat{.Index = 1, .Player = DuelPlayer{}}};
  EXPECT_EQ(DuelSession::RoundModeFor(&picking, {}), std::nullopt) << "the player picks a word first";
  DuelMatch watching = picking;
  watching.IsMyTurn = false;
  watching.Phase = DuelPhase::Guess;
  // Waiting alone does not make the player a watcher: the player must also be the setter, which
  // the change to seat 0 below brings about.
  watching.Current = DuelRound{.SetterSeat = 1, .GuesserSeat = 0};
  EXPECT_EQ(DuelSession::RoundModeFor(&watching, {}), std::nullopt) << "the opponent set this word";
  watching.Current->SetterSeat = 0;
  EXPECT_EQ(DuelSession::RoundModeFor(&watching, {}), DuelRoundMode::Watch);
}

class DuelStoresTest : public Testing::EngineTest {};

TEST_F(DuelStoresTest, RoundsReplayedAreRememberedTwoHundredAtMost) {
  for (int round = 1; round <= 201; ++round) DuelReplayStore::MarkReplayed("m", round);
  // Marking a round again must not take up another place, or round 2 would be pushed out as well.
  DuelReplayStore::MarkReplayed("m", 201);
  DuelReplayStore::MarkReplayed("", 3);
  EXPECT_FALSE(DuelReplayStore::Replayed("m", 1)) << "the 201st pushed the oldest out";
  EXPECT_TRUE(DuelReplayStore::Replayed("m", 2));
  // Drops what is held in memory, so the next question has to be answered from what was saved.
  DuelReplayStore::Forget();
  EXPECT_TRUE(DuelReplayStore::Replayed("m", 201)) << "read back from the store";
}

}  // namespace
}  // namespace Brackenhold::Duels::Core
