// A duel round on the board, played by the duel mode itself: the player guessing while the opponent watches, the
// player watching the opponent guess, and the replay of the opponent's round.
#include "duels/core/duel_session.h"
#include "duels/mode/duel_game_mode.h"
#include "duels/ui/duel_ui_config.h"
#include "gallery/exhibit.h"
#include "game/board/views/new_in_game_view.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/resources/resource_manager.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Duels::Core;

/// The third round of a match at 6 to 4: the player set the first word, the opponent the second.
DuelMatch SampleMatch(const Studio& studio, bool myGuess) {
  const bool persian = studio.IsPersian();
  DuelMatch match{.Id = "gallery",
                  .Language = persian ? "fa" : "en",
                  .Status = DuelStatus::Active,
                  .Version = 9,
                  .TurnSeat = myGuess ? 0 : 1,
                  .Phase = DuelPhase::Guess,
                  .IsMyTurn = myGuess,
                  .Round = 3,
                  .OpponentPresence = DuelPresence::Watching};
  match.Seats = {{.Index = 0,
                  .Player = DuelPlayer{.Uuid = "me", .Name = persian ? "آنا" : "Ana", .AvatarAsset = "owl"},
                  .Score = 6,
                  .RoundsPlayed = 1,
                  .RoundScores = {6},
                  .IsMe = true},
                 {.Index = 1,
                  .Player = DuelPlayer{.Uuid = "them", .Name = persian ? "زهره" : "Zed", .AvatarAsset = "fox"},
                  .Score = 4,
                  .RoundsPlayed = 1,
                  .RoundScores = {4}}};
  const std::vector<DuelGuess> rows = persian ? std::vector<DuelGuess>{{"دریچه", "00102"}, {"ستاره", "01002"}}
                                              : std::vector<DuelGuess>{{"CLOUD", "01000"}, {"PLATE", "22200"}};
  match.Current = DuelRound{.Number = 3,
                            .SetterSeat = myGuess ? 1 : 0,
                            .GuesserSeat = myGuess ? 0 : 1,
                            .Status = DuelRoundStatus::Guessing,
                            .Word = myGuess ? "" : (persian ? "پنجره" : "PLANT"),
                            .Guesses = rows};
  return match;
}

void PlayRound(Studio& studio, const DuelMatch& match, DuelRoundMode mode, double seconds) {
  Duels::Ui::DuelUiConfig::Install(Duels::Ui::DuelUiConfig{.avatars = &Social::Friends::ShippedAvatars()});
  studio.Stage().Add<Game::ResourceManager>();
  Instantiate(Game::Board::BuildInGameView, studio.Stage());
  Game::gameModeVariable->SetValue(Game::GameMode::Duel);
  Game::WordValidatorCached::LoadLevelWords(Game::CurrentLanguageName(), match.WordLength);
  DuelSession::Begin(match, mode);
  Game::IGameMode& round = Duels::BuildDuelGameMode(studio.Stage());
  round.InitializeLevel({.CurrentWord = u"?????", .MaxAttempts = 6, .WordLength = 5, .CurrentLevel = 3});
  studio.Wait(seconds);
}

void Guessing(Studio& studio) { PlayRound(studio, SampleMatch(studio, true), DuelRoundMode::Guess, 1.5); }

void Watching(Studio& studio) { PlayRound(studio, SampleMatch(studio, false), DuelRoundMode::Watch, 1.5); }

/// The opponent's finished round on the player's word, two rows into its replay.
void Replaying(Studio& studio) {
  DuelMatch match = SampleMatch(studio, false);
  match.Phase = DuelPhase::Pick;
  match.IsMyTurn = true;
  DuelRound finished = *match.Current;
  finished.Guesses.push_back({finished.Word, "22222"});
  finished.Status = DuelRoundStatus::Solved;
  finished.Score = 4;
  match.LastRound = finished;
  match.Current.reset();
  PlayRound(studio, match, DuelRoundMode::Replay, 3.4);
}

/// A friend's request and a toast arriving mid-round: both rest below the board's head.
void GuessingWithMessages(Studio& studio) {
  Guessing(studio);
  ShowFriendBannerAndToast(studio);
}

const Exhibits kDuelRound{
    {"DuelRound", Guessing},
    {"DuelRoundWithMessages", GuessingWithMessages},
    {"DuelRoundWatch", Watching},
    {"DuelRoundReplay", Replaying},
};

}  // namespace
}  // namespace Brackenhold::Gallery
