/*
 * Sets up duel rounds on the real in-game board and plays them the way a player would. Setup
 * builds the scene, puts the scripted service into the hub and records refunds, toasts, panel
 * requests and game overs in the fixture. A test takes a match from Match, queues replies built by
 * Answer, calls Start and then types through Guess. Toast sink, session and route are
 * process-wide, so TearDown clears them before the base fixture goes.
 */
#include "duels/mode/duel_mode_test.h"

#include <algorithm>

#include "duels/core/duel_gate.h"
#include "duels/runtime/duel_runtime.h"
#include "game/board/guess_events.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"

namespace Brackenhold::Testing {

using namespace Duels::Core;
namespace DuelHub = Duels::DuelHub;

void DuelModeTest::OnRunStarted() {
  ScreenTest::OnRunStarted();
  Stage().Add<Game::ResourceManager>();
  Stage().Add<Game::AbilityHandler>();
  Stage().AddChild("Hints").Add<Game::Board::HintHandler>();
  Instantiate(Game::Board::BuildInGameView, Stage());
  Game::gameModeVariable->SetValue(Game::GameMode::Duel);
  Game::languageVariable->SetValue(Game::LanguageModel::Of(Game::LanguageType::English));
  Localization::SetLanguage("English");
  // Five letters must agree with the WordLength that Start passes to the level.
  Game::WordValidatorCached::LoadLevelWords("English", 5);
  Duels::DuelRuntime::ResetStatics();
  DuelGate::SwitchedOnOverride() = true;
  DuelGate::UnlockedOverride() = true;
  DuelHub::SetService(service);
  Duels::Ui::DuelUiConfig::Install(Duels::Ui::DuelUiConfig{.addResource = &*Game::addResourceGameEvent});
  Game::addResourceGameEvent->RegisterListener(
      {this, [this](const Game::AddResourceModel& refund) { refunds.push_back(refund); }});
  DuelToast::SetSink([this](std::string_view term) { toasts.emplace_back(term); });
  Ui::PanelSignals::ShowPanel->AddListener(
      {this, [this](const Ui::PanelShowRequest& request) { shownPanels.push_back(request); }});
  RunFrames();
}

void DuelModeTest::TearDown() {
  // The sink captures this fixture, so it has to go first; a toast raised later would write into a
  // destroyed vector.
  DuelToast::SetSink(nullptr);
  Duels::Ui::DuelUiConfig::Install(std::nullopt);
  DuelSession::End();
  // The returned route is ignored; the call is there to leave none queued for the next test.
  DuelHub::TakeRoute();
  ScreenTest::TearDown();
}

// With `myGuess` seat 0 guesses and seat 1 sets, and the word stays empty because a guesser must
// not know it. Without it the seats swap and the player, now the setter, sees PLANE.
DuelMatch DuelModeTest::Match(bool myGuess) {
  DuelMatch match{.Id = "m1",
                  .Language = "en",
                  .Status = DuelStatus::Active,
                  .Version = 4,
                  .MySeat = 0,
                  .TurnSeat = myGuess ? 0 : 1,
                  .Phase = DuelPhase::Guess,
                  .IsMyTurn = myGuess,
                  .Round = 1};
  match.Seats = {{.Index = 0, .Player = DuelPlayer{.Uuid = "me", .Name = "Ana"}, .IsMe = true},
                 {.Index = 1, .Player = DuelPlayer{.Uuid = "them", .Name = "Zed"}}};
  match.Current = DuelRound{.Number = 1,
                            .SetterSeat = myGuess ? 1 : 0,
                            .GuesserSeat = myGuess ? 0 : 1,
                            .Status = DuelRoundStatus::Guessing,
                            .Word = myGuess ? "" : "PLANE"};
  return match;
}

// Takes the match by value, so the caller's copy is unchanged; for a second guess pass the Match
// of the previous answer, or its row and version are lost. `Current` must be set, since it is
// dereferenced unchecked.
DuelGuessResult DuelModeTest::Answer(DuelMatch match, std::string word, std::string pattern, bool roundOver) {
  const bool solved = DuelPattern::IsSolved(pattern);
  ++match.Version;
  DuelRound& round = *match.Current;
  round.Guesses.push_back({word, pattern});
  std::optional<int> score;
  if (roundOver) {
    round.Status = solved ? DuelRoundStatus::Solved : DuelRoundStatus::Missed;
    // The new guess is already in the list, so a round solved on the third guess is scored with 3.
    score = DuelRules::Score(solved, static_cast<int>(round.Guesses.size()), match.MaxGuesses);
    round.Score = score;
    round.Word = word;
    match.Seats[static_cast<std::size_t>(round.GuesserSeat)].Score += score.value_or(0);
    // Assigned only after status, score and word are written, so the last round carries all of
    // them.
    match.LastRound = round;
    match.IsMyTurn = round.GuesserSeat != match.MySeat;
    match.Phase = DuelPhase::Pick;
  }
  DuelGuessResult answer;
  answer.Match = match;
  answer.Guess = {.Word = word, .Pattern = pattern, .Solved = solved, .RoundOver = roundOver, .Score = score};
  return answer;
}

Duels::DuelGameMode& DuelModeTest::Start(const DuelMatch& match, DuelRoundMode roundMode, double settle) {
  // The session has to hold the match and mode before the game mode is built and started.
  DuelSession::Begin(match, roundMode);
  auto& built = dynamic_cast<Duels::DuelGameMode&>(Duels::BuildDuelGameMode(Stage()));
  // Attached before the level starts, so a game over raised during the start is counted too.
  built.onGameOver.Add({this, [this] { ++gameOvers; }});
  built.InitializeLevel({.CurrentWord = u"?????", .MaxAttempts = 6, .WordLength = 5, .CurrentLevel = 1});
  RunFor(settle);
  mode = &built;
  return built;
}

void DuelModeTest::Guess(std::u16string_view word) {
  for (const char16_t letter : word) Game::Board::onKeyboardSingleOutput->Raise(letter);
  // Lets the board take the typed letters before the submit button is tapped.
  RunFrames();
  Tap("SubmitButton");
  RunFor(2);
}

void DuelModeTest::SetBalance(Game::ResourceType type, int amount) {
  Game::ResourceVariable& balance = Game::VariableOf(type);
  // Changes one field of the current model and writes it back, so the other fields keep their
  // values.
  Game::ResourceVariableModel data = balance.Value();
  data.currentValue = amount;
  balance.SetValue(data);
}

bool DuelModeTest::WasShown(std::string_view panelId) const {
  return std::ranges::any_of(shownPanels,
                             [panelId](const Ui::PanelShowRequest& request) { return request.panelId == panelId; });
}

}  // namespace Brackenhold::Testing
