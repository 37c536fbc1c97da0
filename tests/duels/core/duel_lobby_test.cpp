/*
 * Pins down how a DuelMatch becomes a lobby card: its place in the list, its phase, its closing
 * term, its leader, its badge and its age. Each test builds matches by hand, changes a field or
 * two and asks DuelLobby again, so later expectations in a test rest on the changes made above
 * them. Times are counted back from the fixed kNow, which keeps the ages independent of the real
 * clock. Terms are compared as localization keys, not as displayed text.
 */
#include "duels/core/duel_lobby.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Brackenhold::Duels::Core {
namespace {

const DateTime kNow = DateTime::FromUnixSeconds(1'800'000'000);

DateTime HoursAgo(double hours) { return kNow - TimeSpan::FromHours(hours); }

// Both seats hold a player, so these matches have an opponent, and the local player sits in seat
// 0. Without an update time the match needs another time to be ordered by, which the sorting test
// supplies.
DuelMatch Live(std::string id, bool myTurn, std::optional<DateTime> updated) {
  DuelMatch match{.Id = std::move(id), .Status = DuelStatus::Active, .MySeat = 0, .IsMyTurn = myTurn};
  match.UpdatedAt = updated;
  match.Seats = {DuelSeat{.Index = 0, .Player = DuelPlayer{}}, DuelSeat{.Index = 1, .Player = DuelPlayer{}}};
  return match;
}

std::vector<std::string> IdsOf(const std::vector<DuelMatch>& matches) {
  std::vector<std::string> ids;
  for (const DuelMatch& match : matches) ids.push_back(match.Id);
  return ids;
}

TEST(DuelLobbyTest, TheLobbyPutsThePlayersTurnsFirstThenTheOtherLiveMatchesThenTheEndedNewestFirst) {
  DuelMatch ended{.Id = "e", .Status = DuelStatus::Ended};
  ended.EndedAt = HoursAgo(24);
  DuelMatch byTurnStart = Live("t", true, std::nullopt);
  byTurnStart.TurnStartedAt = HoursAgo(2);
  // Section outranks age: "old" is 900 hours old yet precedes "e", which ended 24 hours ago. Among
  // the player's turns the newest comes first, and "t", lacking UpdatedAt, is placed by its turn
  // start two hours ago. The three matches updated one hour ago tie and fall back to the id by
  // character code, which puts "B" before "a".
  const std::vector<DuelMatch> sorted =
      DuelLobby::Sort({ended, Live("old", false, HoursAgo(900)), Live("b", true, HoursAgo(1)), byTurnStart,
                       Live("a", true, HoursAgo(1)), Live("B", true, HoursAgo(1))});
  EXPECT_THAT(IdsOf(sorted), testing::ElementsAre("B", "a", "b", "t", "old", "e"));
  EXPECT_EQ(DuelLobby::YourTurnCount(sorted), 4);
  // Index 4 is "old", the live match in which the player is not to move.
  EXPECT_EQ(DuelLobby::SectionOf(&sorted[4]), DuelLobbySection::TheirTurn);
  EXPECT_EQ(DuelLobby::SectionOf(nullptr), DuelLobbySection::Finished);
}

TEST(DuelLobbyTest, ACardsPhaseFollowsTheTurnTheOpponentAndTheReplay) {
  DuelMatch waiting = Live("w", false, kNow);
  waiting.Status = DuelStatus::Open;
  waiting.Seats.pop_back();
  EXPECT_EQ(DuelLobby::PhaseOf(&waiting), DuelCardPhase::WaitingForOpponent);
  // The player's own turn outranks the missing opponent, although the second seat is still absent.
  waiting.IsMyTurn = true;
  EXPECT_EQ(DuelLobby::PhaseOf(&waiting), DuelCardPhase::YourTurn);

  DuelMatch picking = Live("p", false, kNow);
  picking.Phase = DuelPhase::Pick;
  EXPECT_EQ(DuelLobby::PhaseOf(&picking), DuelCardPhase::PickingWord);
  picking.Phase = DuelPhase::Guess;
  EXPECT_EQ(DuelLobby::PhaseOf(&picking), DuelCardPhase::IsGuessing);

  DuelMatch replay = Live("r", true, kNow);
  replay.Unseen = true;
  // An unseen last round takes precedence over the player's turn, so the card offers the results
  // first.
  replay.LastRound = DuelRound{.Number = 3, .SetterSeat = 0, .GuesserSeat = 1, .Status = DuelRoundStatus::Missed};
  EXPECT_EQ(DuelLobby::PhaseOf(&replay), DuelCardPhase::SeeResults);
  // The predicate reports round 3 of this match as already replayed. That alone moves the card on
  // to the turn, while Unseen stays true.
  const auto replayed = [](const std::string& id, int round) { return id == "r" && round == 3; };
  EXPECT_EQ(DuelLobby::PhaseOf(&replay, replayed), DuelCardPhase::YourTurn);
}

TEST(DuelLobbyTest, AFinishedCardSaysHowTheMatchEnded) {
  DuelMatch match{.Status = DuelStatus::Ended, .MySeat = 1};
  // Without a result the end reason alone selects the term.
  const std::pair<DuelEndReason, std::string_view> withoutResult[] = {
      {DuelEndReason::Deleted, "Duels/Phase/TheyEnded"},
      {DuelEndReason::Redundant, "Duels/Phase/NoResult"},
      {DuelEndReason::Expired, "Duels/Phase/Expired"},
      {DuelEndReason::Declined, "Duels/Phase/Declined"}};
  for (const auto& [reason, term] : withoutResult) {
    match.EndReason = reason;
    EXPECT_EQ(DuelLobby::PhaseTerm(DuelCardPhase::Finished, &match), term);
  }
  // EndReason still holds Declined from the last pass of the loop, but once there is a result the
  // winner decides: seat 1 is the player's own.
  match.HasResult = true;
  match.WinnerSeat = 1;
  EXPECT_EQ(DuelLobby::EndTerm(&match), "Duels/Phase/Won");
  // A forfeit by the other seat replaces the plain win with the more specific term.
  match.ForfeitSeat = 0;
  EXPECT_EQ(DuelLobby::EndTerm(&match), "Duels/Phase/TheyResigned");
  // The service gives up a match for the seat whose turn ran out: nobody resigned.
  match.Status = DuelStatus::Expired;
  match.EndReason = DuelEndReason::Expired;
  EXPECT_EQ(DuelLobby::EndTerm(&match), "Duels/Phase/TheyTimedOut");
  match.ForfeitSeat = 1;
  match.WinnerSeat = 0;
  EXPECT_EQ(DuelLobby::EndTerm(&match), "Duels/Phase/YouTimedOut");
  // HasResult is still true, so a missing winner and a missing forfeit read as a draw, even under
  // the Expired status and reason.
  match.ForfeitSeat.reset();
  match.WinnerSeat.reset();
  EXPECT_EQ(DuelLobby::EndTerm(&match), "Duels/Phase/Draw");
  EXPECT_EQ(DuelLobby::LeaderSeat(&match), std::nullopt) << "nobody leads a draw";
}

TEST(DuelLobbyTest, TheLeaderBadgesAndTimesOfACard) {
  DuelMatch match = Live("m", true, kNow);
  match.Seats[1].Score = 4;
  EXPECT_EQ(DuelLobby::LeaderSeat(&match), 1);
  match.Seats[0].Score = 4;
  EXPECT_EQ(DuelLobby::LeaderSeat(&match), std::nullopt);

  EXPECT_EQ(DuelLobby::BadgeText(0), "");
  EXPECT_EQ(DuelLobby::BadgeText(99), "99");
  EXPECT_EQ(DuelLobby::BadgeText(100), "99+");

  // Ages are in hours and round down to whole units: 61 minutes give 1 hour, 25 hours give 1 day
  // and 49 hours give 2 days. Anything under an hour has the value 0, and so does a time three
  // hours in the future.
  const std::tuple<double, std::string_view, int> ages[] = {
      {59.0 / 60, "Duels/Time/JustNow", 0}, {61.0 / 60, "Duels/Time/HourAgo", 1}, {5, "Duels/Time/HoursAgo", 5},
      {25, "Duels/Time/DayAgo", 1},         {49, "Duels/Time/DaysAgo", 2},        {-3, "Duels/Time/JustNow", 0}};
  for (const auto& [hours, term, value] : ages) {
    const DuelTimeAgo::Label label = DuelTimeAgo::Format(HoursAgo(hours), kNow);
    EXPECT_EQ(label.term, term) << hours;
    EXPECT_EQ(label.value, value) << hours;
  }
  EXPECT_EQ(DuelTimeAgo::Format(std::nullopt, kNow).term, "Duels/Time/JustNow");
}

}  // namespace
}  // namespace Brackenhold::Duels::Core
