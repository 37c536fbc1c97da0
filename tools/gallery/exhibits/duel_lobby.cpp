// The duels lobby with a card in every state a player meets, and empty.
#include "duels/core/duel_gate.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_ui_config.h"
#include "duels/ui/views/duels_lobby_view.h"
#include "engine/core/date_time.h"
#include "gallery/exhibit.h"

namespace Brackenhold::Gallery {
namespace {

using Duels::Core::DuelMatch;
using Duels::Core::DuelPhase;
using Duels::Core::DuelPlayer;
using Duels::Core::DuelStatus;

// The common ground of the cards: a friend's match in round 3, with the player in seat 0 leading 7
// to 4 after one round each. Callers then change what sets their card apart.
DuelMatch Sample(const Studio& studio, std::string id, std::string name, DuelStatus status, double hoursAgo) {
  const DateTime now = DateTime::UtcNow();
  DuelMatch match{.Id = std::move(id), .Language = studio.IsPersian() ? "fa" : "en", .Status = status, .Version = 3};
  match.Origin = Duels::Core::DuelOrigin::Friend;
  // Counted back from the present, so the card's age holds whenever the picture is taken: 0.2 is
  // 12 minutes, 2.4 is 2 hours 24 minutes.
  match.UpdatedAt = now - TimeSpan::FromHours(hoursAgo);
  match.Round = 3;
  match.WordsEach = 3;
  match.Seats = {{.Index = 0, .Player = DuelPlayer{.Uuid = "me", .Name = "Me"}, .IsMe = true},
                 {.Index = 1, .Player = DuelPlayer{.Uuid = "them", .Name = std::move(name)}}};
  match.Seats[0].Score = 7;
  match.Seats[0].RoundsPlayed = 1;
  match.Seats[0].RoundScores = {7};
  match.Seats[1].Score = 4;
  match.Seats[1].RoundsPlayed = 1;
  match.Seats[1].RoundScores = {4};
  match.OpponentPresence = Duels::Core::DuelPresence::Online;
  return match;
}

std::vector<DuelMatch> Lobby(const Studio& studio) {
  DuelMatch mine = Sample(studio, "mine", studio.Pick("Shirin_7", "شیرین"), DuelStatus::Active, 0.2);
  // The flag and the seat must agree: seat 0 is the player's own in each sample.
  mine.IsMyTurn = true;
  mine.Phase = DuelPhase::Pick;
  mine.TurnSeat = 0;
  // The name carries markup tags, so the picture shows what the card makes of them.
  DuelMatch theirs = Sample(studio, "theirs", studio.Pick("<b><size=300%>Zed", "<b>زهره"), DuelStatus::Active, 2.4);
  theirs.Phase = DuelPhase::Guess;
  theirs.TurnSeat = 1;
  // The player set this word and seat 1 guesses it, in line with the turn seat above and with the
  // round number from Sample.
  theirs.Current = Duels::Core::DuelRound{
      .Number = 3, .SetterSeat = 0, .GuesserSeat = 1, .Status = Duels::Core::DuelRoundStatus::Guessing};
  // A nudge becomes possible in 1 hour 40 minutes, whereas the bot's card below allows one at
  // once.
  theirs.NudgeNextAt = DateTime::UtcNow() + TimeSpan::FromMinutes(100);
  DuelMatch bot = Sample(studio, "bot", studio.Pick("Robin", "رابین"), DuelStatus::Active, 0.05);
  bot.Origin = Duels::Core::DuelOrigin::Random;
  bot.Seats[1].IsBot = true;
  bot.Phase = DuelPhase::Pick;
  bot.TurnSeat = 1;
  bot.NudgeAllowed = true;
  DuelMatch room = Sample(studio, "room", "", DuelStatus::Open, 0.5);
  // Nobody has joined, so the opponent's seat goes, and with it the empty name passed above.
  room.Seats.pop_back();
  room.Round = 0;
  DuelMatch won = Sample(studio, "won", studio.Pick("Dara", "دارا"), DuelStatus::Ended, 30);
  won.HasResult = true;
  won.WinnerSeat = 0;
  // Both have played all three words, as an ended match needs; the 7 to 4 score agrees with seat 0
  // as winner.
  won.Seats[0].RoundsPlayed = 3;
  won.Seats[1].RoundsPlayed = 3;
  return {mine, theirs, bot, room, won};
}

/// As the game has it at a start: the duels on, the screens' record installed, the duel language the game's.
void Prepare(const Studio& studio) {
  // These assign through references to shared state, so the switches stay on after this function
  // returns.
  Duels::Core::DuelGate::SwitchedOnOverride() = true;
  Duels::Core::DuelGate::UnlockedOverride() = true;
  // Captures the language as a bool, not the studio, so the hub can call this later without
  // depending on the studio's lifetime.
  Duels::DuelHub::SetLanguage([persian = studio.IsPersian()] { return persian ? "fa" : "en"; });
  Duels::Ui::DuelUiConfig::Install(Duels::Ui::DuelUiConfig{.avatars = &Social::Friends::ShippedAvatars()});
}

// The hub first accepts a default answer, then gets the cards. An empty list takes the same path,
// which is how the empty lobby is posed.
void Fill(const std::vector<DuelMatch>& matches) {
  Duels::Core::DuelLobbyResult answer;
  Duels::DuelHub::Accept(&answer);
  Duels::DuelHub::Refill(matches, 0);
}

// The hub is prepared and filled before the panel opens, so that it has its cards from the start.
void LobbyView(Studio& studio) {
  Prepare(studio);
  Fill(Lobby(studio));
  studio.ShowPanel(LurbinPanelIds::DUELSLOBBYVIEW, Duels::Ui::DuelsLobbyView::OpenedByRoute{});
}

/// A friend's request arriving, and the toast of a friend action, while the lobby is open: both below its title bar.
void LobbyWithMessages(Studio& studio) {
  LobbyView(studio);
  ShowFriendBannerAndToast(studio);
}

// Still needs Prepare: without it the duels would not be switched on here.
void EmptyLobby(Studio& studio) {
  Prepare(studio);
  Fill({});
  studio.ShowPanel(LurbinPanelIds::DUELSLOBBYVIEW, Duels::Ui::DuelsLobbyView::OpenedByRoute{});
}

const Exhibits kDuelLobbyScreens{
    {"DuelsLobbyView", LobbyView},
    {"DuelsLobbyWithMessages", LobbyWithMessages},
    {"DuelsLobbyEmpty", EmptyLobby},
};

}  // namespace
}  // namespace Brackenhold::Gallery
