/*
 * Turns a match record into what a lobby card needs: its place in the list, section, phase, result
 * term and age. Liveness is asked first nearly throughout, since a match that is not live counts
 * as finished whatever its turn flag says. PhaseOf builds on NeedsReplay, and PhaseTerm hands
 * finished cards on to EndTerm. The functions keep no state and the pointer versions accept null.
 */
#include "duels/core/duel_lobby.h"

#include <algorithm>
#include <tuple>

namespace Brackenhold::Duels::Core::DuelLobby {
namespace {

bool IsMyLiveTurn(const DuelMatch& match) { return match.IsLive() && match.IsMyTurn; }

int RankOf(const DuelMatch& match) { return IsMyLiveTurn(match) ? 0 : match.IsLive() ? 1 : 2; }

bool OpponentSeated(const DuelMatch& match) {
  const DuelSeat* opponent = match.Opponent();
  return opponent && opponent->Player;
}

}  // namespace

std::optional<DateTime> ActivityAt(const DuelMatch* match) {
  if (!match) return std::nullopt;
  // A finished match is dated by its end, so a later update does not move it up; UpdatedAt only
  // fills in when no end is recorded.
  if (!match->IsLive()) return match->EndedAt ? match->EndedAt : match->UpdatedAt;
  return match->UpdatedAt ? match->UpdatedAt : match->TurnStartedAt;
}

std::vector<DuelMatch> Sort(std::vector<DuelMatch> matches) {
  std::ranges::stable_sort(matches, [](const DuelMatch& left, const DuelMatch& right) {
    // A match without any time counts as the oldest and sinks to the end of its rank.
    const DateTime leftAt = ActivityAt(&left).value_or(DateTime::Min());
    const DateTime rightAt = ActivityAt(&right).value_or(DateTime::Min());
    // The two times are swapped between the tuples to put newer first, while rank and id still
    // ascend. With equal ranks, left at 10:00 and right at 09:00 compare as 09:00 < 10:00, so left
    // leads.
    return std::tuple(RankOf(left), rightAt, left.Id) < std::tuple(RankOf(right), leftAt, right.Id);
  });
  return matches;
}

int YourTurnCount(const std::vector<DuelMatch>& matches) {
  return static_cast<int>(std::ranges::count_if(matches, IsMyLiveTurn));
}

DuelLobbySection SectionOf(const DuelMatch* match) {
  if (!match || !match->IsLive()) return DuelLobbySection::Finished;
  return match->IsMyTurn ? DuelLobbySection::YourTurn : DuelLobbySection::TheirTurn;
}

std::string_view SectionTerm(DuelLobbySection section) {
  switch (section) {
    case DuelLobbySection::YourTurn: return "Duels/Section/YourTurn";
    case DuelLobbySection::TheirTurn: return "Duels/Section/TheirTurn";
    case DuelLobbySection::Finished: break;
  }
  return "Duels/Section/Finished";
}

bool NeedsReplay(const DuelMatch& match, const RoundReplayed& roundReplayed) {
  if (!IsMyLiveTurn(match) || !match.LastRound || !match.LastRound->IsFinished() || !match.Unseen) return false;
  if (match.LastRound->SetterSeat != match.MySeat) return false;
  // Without a callback the round counts as not replayed.
  return !roundReplayed || !roundReplayed(match.Id, match.LastRound->Number);
}

DuelCardPhase PhaseOf(const DuelMatch* match, const RoundReplayed& roundReplayed) {
  if (!match || !match->IsLive()) return DuelCardPhase::Finished;
  // An open match, or one whose opponent seat has no player, has nobody who could be picking or
  // guessing, so it can only be the player's turn or a wait.
  if (match->Status != DuelStatus::Open && OpponentSeated(*match)) {
    if (match->IsMyTurn)
      return NeedsReplay(*match, roundReplayed) ? DuelCardPhase::SeeResults : DuelCardPhase::YourTurn;
    return match->Phase == DuelPhase::Pick ? DuelCardPhase::PickingWord : DuelCardPhase::IsGuessing;
  }
  return match->IsMyTurn ? DuelCardPhase::YourTurn : DuelCardPhase::WaitingForOpponent;
}

std::string PhaseTerm(DuelCardPhase phase, const DuelMatch* match) {
  switch (phase) {
    case DuelCardPhase::YourTurn: return "Duels/Phase/YourTurn";
    case DuelCardPhase::SeeResults: return "Duels/Phase/SeeResults";
    case DuelCardPhase::IsGuessing: return "Duels/Phase/IsGuessing";
    case DuelCardPhase::PickingWord: return "Duels/Phase/Picking";
    case DuelCardPhase::WaitingForOpponent: return "Duels/Phase/Waiting";
    case DuelCardPhase::Finished: break;
  }
  return std::string(EndTerm(match));
}

std::string_view EndTerm(const DuelMatch* match) {
  if (!match) return "Duels/Phase/NoResult";
  if (match->HasResult) {
    // Leaving is checked before the winner, so a match lost by resigning reads as resigned and not
    // simply as lost.
    if (match->ILeft()) return match->TimedOut() ? "Duels/Phase/YouTimedOut" : "Duels/Phase/YouResigned";
    if (match->TheyLeft()) return match->TimedOut() ? "Duels/Phase/TheyTimedOut" : "Duels/Phase/TheyResigned";
    if (match->WinnerSeat) return *match->WinnerSeat == match->MySeat ? "Duels/Phase/Won" : "Duels/Phase/Lost";
    return "Duels/Phase/Draw";
  }
  switch (match->EndReason) {
    case DuelEndReason::Deleted: return "Duels/Phase/TheyEnded";
    case DuelEndReason::Expired: return "Duels/Phase/Expired";
    case DuelEndReason::Declined: return "Duels/Phase/Declined";
    default: return "Duels/Phase/NoResult";
  }
}

std::optional<int> LeaderSeat(const DuelMatch* match) {
  if (!match) return std::nullopt;
  // A recorded result outranks the scores, and its winner may be empty, as in a draw. Without one
  // the scores decide, and a tie has no leader.
  if (!match->IsLive() && match->HasResult) return match->WinnerSeat;
  const DuelSeat* me = match->Me();
  const DuelSeat* opponent = match->Opponent();
  if (!me || !opponent || me->Score == opponent->Score) return std::nullopt;
  return me->Score > opponent->Score ? me->Index : opponent->Index;
}

std::string BadgeText(int count) {
  if (count < 1) return "";
  return count > 99 ? "99+" : std::to_string(count);
}

}  // namespace Brackenhold::Duels::Core::DuelLobby

namespace Brackenhold::Duels::Core::DuelTimeAgo {

Label Format(std::optional<DateTime> at, DateTime now) {
  // A time later than now gives a negative span and also reads as just now.
  if (!at || now - *at < TimeSpan::FromHours(1)) return {"Duels/Time/JustNow", 0};
  const TimeSpan ago = now - *at;
  if (ago < TimeSpan::FromDays(1)) {
    // The cast drops the fraction, so 90 minutes shows as 1 hour and takes the singular term.
    const int hours = static_cast<int>(ago.TotalHours());
    return {hours == 1 ? "Duels/Time/HourAgo" : "Duels/Time/HoursAgo", hours};
  }
  const int days = ago.Days();
  return {days == 1 ? "Duels/Time/DayAgo" : "Duels/Time/DaysAgo", days};
}

}  // namespace Brackenhold::Duels::Core::DuelTimeAgo
