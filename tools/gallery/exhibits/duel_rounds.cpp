// The duel's round screens: the word picker and its typing, the round and waiting summaries, and the match-over
// screen won and lost, posed with a sample duel and words drawn by a posing service.
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_panel_data.h"
#include "duels/ui/duel_ui_config.h"
#include "gallery/exhibit.h"
#include "gallery/exhibits/duel_exhibit_service.h"
#include "social/friends/avatar_database.h"

namespace Brackenhold::Gallery {
namespace {

using Duels::Core::DuelMatch;

/// A duel in its pick phase against Bita, in the studio's language, with the harder tiers half open.
DuelMatch SampleMatch(const Studio& studio) {
  DuelMatch match;
  match.Id = "sample";
  match.Language = studio.IsPersian() ? "fa" : "en";
  match.Status = Duels::Core::DuelStatus::Active;
  match.IsMyTurn = true;
  match.Phase = Duels::Core::DuelPhase::Pick;
  match.Round = 3;
  match.RoundsTogether = 4;
  match.Seats = {{.Index = 0, .Player = Duels::Core::DuelPlayer{.Name = studio.Pick("Sam", "سام")}, .IsMe = true},
                 {.Index = 1, .Player = Duels::Core::DuelPlayer{.Uuid = "b", .Name = studio.Pick("Bita", "بیتا")}}};
  match.Unlocks = {.VeryHard = true, .Custom = false, .VeryHardAfter = 4, .CustomAfter = 6};
  return match;
}

void InstallSampleService(const Studio& studio) {
  Duels::Ui::DuelUiConfig::Install(Duels::Ui::DuelUiConfig{.avatars = &Social::Friends::ShippedAvatars()});
  Duels::DuelHub::SetService(std::make_shared<ExhibitDuelService>(
      studio.IsPersian()
          ? Duels::Core::DuelOffers{.Easy = "آسمان", .Medium = "ستاره", .Hard = "پنجره", .VeryHard = "گنجشک"}
          : Duels::Core::DuelOffers{.Easy = "CLOUD", .Medium = "PLATE", .Hard = "QUIRK", .VeryHard = "JAZZY"}));
  Duels::DuelHub::SetLanguage([persian = studio.IsPersian()] { return std::string(persian ? "fa" : "en"); });
}

void Picker(Studio& studio) {
  InstallSampleService(studio);
  studio.ShowPanel(LurbinPanelIds::DUELPICKERVIEW, Duels::Ui::DuelPickerRequest{.Match = SampleMatch(studio)});
}

/// The player types a word of their own: the Custom row stands over the dimmed picker.
void PickerTyping(Studio& studio) {
  InstallSampleService(studio);
  DuelMatch match = SampleMatch(studio);
  match.RoundsTogether = 6;
  match.Unlocks.Custom = true;
  studio.ShowPanel(LurbinPanelIds::DUELPICKERVIEW, Duels::Ui::DuelPickerRequest{.Match = match});
  studio.Tap("CustomWordField");
  studio.Wait(0.5);
  studio.Type(studio.Pick("sto", "ستا"));
  studio.Wait(0.5);
}

/// The same duel after A found B's word on row 2, five points ahead.
Duels::Ui::DuelSummaryRequest SummaryOf(const Studio& studio, Duels::Ui::DuelSummaryContext context) {
  DuelMatch match = SampleMatch(studio);
  match.Seats[0].Score = 11;
  match.Seats[0].GuessTotal = 5;
  match.Seats[0].RoundsPlayed = 2;
  match.Seats[0].RoundScores = {6, 5};
  match.Seats[1].Score = 6;
  match.Seats[1].GuessTotal = 7;
  match.Seats[1].RoundsPlayed = 1;
  match.Seats[1].RoundScores = {6};
  match.Seats[1].Player->AvatarAsset = "camel";
  match.OpponentPresence = Duels::Core::DuelPresence::Online;
  Duels::Core::DuelRound round{.Number = 3,
                               .SetterSeat = 1,
                               .GuesserSeat = 0,
                               .Status = Duels::Core::DuelRoundStatus::Solved,
                               .Word = studio.Pick("PLATE", "ستاره"),
                               .Guesses = {{.Pattern = "01200"}, {.Pattern = "22222"}},
                               .Score = 5};
  match.LastRound = round;
  match.IsMyTurn = context != Duels::Ui::DuelSummaryContext::Waiting;
  match.NudgeAllowed = context == Duels::Ui::DuelSummaryContext::Waiting;
  return {.Match = match, .Round = round, .Context = context};
}

void RoundSummary(Studio& studio) {
  InstallSampleService(studio);
  studio.ShowPanel(LurbinPanelIds::DUELROUNDSUMMARYVIEW,
                   SummaryOf(studio, Duels::Ui::DuelSummaryContext::AfterMyGuess));
  studio.Wait(4);
}

void WaitingSummary(Studio& studio) {
  InstallSampleService(studio);
  studio.ShowPanel(LurbinPanelIds::DUELWAITINGSUMMARYVIEW, SummaryOf(studio, Duels::Ui::DuelSummaryContext::Waiting));
  studio.Wait(4);
}

/// A rematch that the opponent picks first opens on the waiting summary, with the pair's record coming down over it.
void WaitingSummaryWithRecord(Studio& studio) {
  InstallSampleService(studio);
  Duels::Ui::DuelSummaryRequest request = SummaryOf(studio, Duels::Ui::DuelSummaryContext::Waiting);
  studio.ShowMessage(MessagePopupIds::DUELMATCHRECORDHEADSUP,
                     Duels::Ui::DuelMatchRecordHeadsUpData{
                         .Record = Duels::Core::DuelPairRecord{.MyWins = 4, .TheirWins = 2, .Draws = 1},
                         .OpponentName = request.Match->OpponentPlayer()->Name},
                     0);
  studio.ShowPanel(LurbinPanelIds::DUELWAITINGSUMMARYVIEW, request);
  studio.Wait(1.2);
}

/// The duel after its six rounds, won by one side; it ended an hour ago, so a rematch is open.
Duels::Ui::DuelSummaryRequest MatchOverOf(const Studio& studio, bool won) {
  Duels::Ui::DuelSummaryRequest request = SummaryOf(studio, Duels::Ui::DuelSummaryContext::MatchOver);
  DuelMatch& match = *request.Match;
  match.Status = Duels::Core::DuelStatus::Ended;
  match.EndReason = Duels::Core::DuelEndReason::Finished;
  match.HasResult = true;
  match.WinnerSeat = won ? 0 : 1;
  match.EndedAt = DateTime::UtcNow() - TimeSpan::FromHours(1);
  match.Seats[0].RoundsPlayed = 3;
  match.Seats[0].RoundScores = {6, 5, 4};
  match.Seats[0].Score = won ? 15 : 9;
  match.Seats[1].RoundsPlayed = 3;
  match.Seats[1].RoundScores = {6, 0, 4};
  match.Seats[1].Score = won ? 10 : 14;
  return request;
}

void MatchOverWon(Studio& studio) {
  InstallSampleService(studio);
  studio.ShowPanel(LurbinPanelIds::DUELMATCHOVERVIEW, MatchOverOf(studio, true));
  studio.Wait(4);
}

void MatchOverLost(Studio& studio) {
  InstallSampleService(studio);
  studio.ShowPanel(LurbinPanelIds::DUELMATCHOVERVIEW, MatchOverOf(studio, false));
  studio.Wait(4);
}

/// A draw that ended two days ago, past the rematch's window: Back stands alone.
void MatchOverPastRematch(Studio& studio) {
  InstallSampleService(studio);
  Duels::Ui::DuelSummaryRequest request = MatchOverOf(studio, true);
  DuelMatch& match = *request.Match;
  match.WinnerSeat.reset();
  match.Seats[1].Score = match.Seats[0].Score;
  match.EndedAt = DateTime::UtcNow() - TimeSpan::FromHours(48);
  studio.ShowPanel(LurbinPanelIds::DUELMATCHOVERVIEW, request);
  studio.Wait(4);
}

const Exhibits kDuelRounds{
    {"DuelMatchOverView", MatchOverWon},
    {"DuelMatchOverLost", MatchOverLost},
    {"DuelMatchOverPastRematch", MatchOverPastRematch},
    {"DuelRoundSummaryView", RoundSummary},
    {"DuelWaitingSummaryView", WaitingSummary},
    {"DuelWaitingSummaryWithRecord", WaitingSummaryWithRecord},
    {"DuelPickerView", Picker},
    {"DuelPickerTyping", PickerTyping},
};

}  // namespace
}  // namespace Brackenhold::Gallery
