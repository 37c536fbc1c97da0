/*
 * Runs one duel round on the game's board: guessing against the server, watching rows arrive, or
 * replaying a finished round. Setup builds the board from the match. Guesses and boosters then go
 * out through SendMove, while polled versions come in through OnMatchUpdated; both end in Adopt,
 * which replaces the match only with one at least as new. Watched and replayed rows pass through a
 * queue, one at a time, driven by the board's own "row shown" event. Each mode ends in
 * ShowSummary, which waits for scores and compliments to play out.
 */
#include "duels/mode/duel_game_mode.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/matches/logic/match_poller.h"
#include "duels/core/duel_analytics.h"
#include "duels/core/duel_compliments.h"
#include "duels/core/duel_gate.h"
#include "duels/core/duel_lobby.h"
#include "duels/core/duel_messages.h"
#include "duels/core/duel_session.h"
#include "duels/hub/duel_hub.h"
#include "duels/mode/duel_booster_refunds.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/service/pelm_duel_mapping.h"
#include "duels/ui/duel_busy_spinner.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/views/duel_round_hud.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/input.h"
#include "game/board/buttons/hint_buttons.h"
#include "game/board/buttons/new_submit_button.h"
#include "game/board/compliments/compliment_manager.h"
#include "game/board/grid/new_words_table.h"
#include "game/board/guess_events.h"
#include "game/board/hints/hint_handler.h"
#include "game/board/views/new_in_game_view.h"
#include "game/board/views/pause_view.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/words/word_letter_validator.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Duels {
namespace {

namespace Panels = ::Brackenhold::Ui;

using Core::DuelCode;
using Core::DuelMatch;
using Core::DuelMoveKind;
using Core::DuelRound;
using Core::DuelRoundMode;
using Game::Board::HintHandler;
using Game::Board::PlayerInputHandler;

/// The one mode on the board, for the static questions of the picker and the summaries.
PerRun<Handle<DuelGameMode>> current;

// _complimentUntil, _hudScoreUntil and _summaryShownAt are points on this clock, so they may be
// compared only with values taken from it.
double Now() { return Time::UnscaledElapsed(); }

/// The first UTF-16 unit of a letter the service sent, or none for an empty one.
std::optional<char16_t> FirstUnit(std::string_view letter) {
  const std::u16string units = Text::ToUtf16(letter);
  return units.empty() ? std::nullopt : std::optional(units.front());
}

/// The server's rows reach the board only when they are as long as its word.
std::vector<Core::DuelGuess> RowsThatFit(const std::vector<Core::DuelGuess>& rows, int length) {
  std::vector<Core::DuelGuess> fitting;
  for (const Core::DuelGuess& row : rows) {
    // Lengths count UTF-16 units, as does the placeholder word that Setup builds. A row that does
    // not fit is skipped and the rows after it are kept.
    if (Text::Utf16Length(row.Word) == length) {
      fitting.push_back(row);
    } else {
      Log::Warning("[Duels] A row of {} letters does not fit a board of {}; it is left out.",
                   Text::Utf16Length(row.Word), length);
    }
  }
  return fitting;
}

Game::GuessFeedback RowOf(const Core::DuelGuess& guess) {
  return Core::DuelPattern::ToValidation(Text::ToUtf16(guess.Word), guess.Pattern);
}

std::string_view KeyboardPanel() {
  return Game::languageVariable->Value().isRTL ? Panels::LurbinPanelIds::KEYBOARDPERSIAN
                                               : Panels::LurbinPanelIds::KEYBOARDENGLISH;
}

}  // namespace

// Its late tick hears only the back key, which comes with a frame.
DuelGameMode::DuelGameMode(Wiring wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

Game::IGameMode& BuildDuelGameMode(Node& parent) {
  return parent.AddChild("Duel").Add<DuelGameMode>(DuelGameMode::Wiring{.hudTemplate = &Ui::BuildDuelRoundHud});
}

double DuelGameMode::Clock() { return DuelHub::Clock(); }

// FNV-1a over the long text's 16-bit units keeps an id within the service's limit, still one per guess and row.
std::string DuelGameMode::DuelGuessId(const std::string& matchId, int round, int rowsOnBoard, std::string_view word) {
  std::string id = fmt::format("{}:{}:{}:{}", matchId, round, rowsOnBoard, word);
  if (id.size() <= MaxGuessIdLength) return id;
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char16_t unit : Text::ToUtf16(id)) {
    hash ^= unit;
    hash *= 0x100000001B3ULL;
  }
  // The short form drops the match id and the word, which live on in the hash: round 2 with three
  // rows on the board gives "2:3:" and 16 hex digits, 20 characters in all.
  return fmt::format("{}:{}:{:016x}", round, rowsOnBoard, hash);
}

bool DuelGameMode::OnScreen(const std::string& matchId, int round) {
  // Answers for the mode last started, as recorded by InitializeLevel and cleared by OnDestroyed.
  // SendMove asks this to stop repeating a move whose round has left the board.
  const DuelGameMode* mode = current->Get();
  return mode && mode->_match && mode->_match->Id == matchId && mode->_roundNumber == round;
}

// ---- The level flow's interface ----

void DuelGameMode::InitializeLevel(Game::LoadLevelDataModel level) {
  *current = Handle<DuelGameMode>(this);
  _match = Core::DuelSession::Match();
  // OnDestroyed hands this generation to EndIf, and OnHubChanged compares the service kept below
  // with the hub's to notice that another account signed in.
  _session = Core::DuelSession::Generation();
  _roundService = DuelHub::Service();
  if (!_match) {
    Log::Warning("[Duels] The duel mode started without a match; back to the menu.");
    return CallLater(NoMatchLeaveDelay, {this, &DuelGameMode::ExitToLobby});
  }
  SubscribeToEvents();
  Setup(Core::DuelSession::Mode(), std::move(level), std::nullopt);
  Ui::DuelFlow::ShowRematchRecord(&*_match);
}

// Without a model Setup starts from the level that was loaded last, and without a round it takes
// the one that the match holds for this mode.
void DuelGameMode::RestartLevel() { Setup(_mode, std::nullopt, std::nullopt); }

std::u16string DuelGameMode::GetCurrentWord() const { return Game::currentWordVariable->Value(); }

// Goes by the status of the letters rather than by the current word, which in Guess mode is
// nothing but placeholders.
bool DuelGameMode::CheckGuess(const Game::GuessFeedback& guess) const {
  return std::ranges::all_of(guess, [](const Game::WordLetterValidationData& letter) {
    return letter.letterStatus == Game::LetterStatus::Correct;
  });
}

int DuelGameMode::CalculateScore(bool isWin, int attemptsUsed, int maxAttempts) const {
  return Core::DuelRules::Score(isWin, attemptsUsed, maxAttempts);
}

void DuelGameMode::SubscribeToEvents() {
  // Removing first means that a second call does not register the same listeners twice, which
  // would run every handler twice per event.
  UnsubscribeToEvents();
  Game::Board::onShowWordCompleted->RegisterListener({this, &DuelGameMode::OnRowShown});
  Game::Board::onShowCompliment->RegisterListener({this, &DuelGameMode::OnGuessRevealed});
  Game::Board::onDuelHomeClicked->RegisterListener({this, &DuelGameMode::OnDuelHome});
  DuelHub::MatchUpdated().Add({this, &DuelGameMode::OnMatchUpdated});
  DuelHub::Changed().Add({this, &DuelGameMode::OnHubChanged});
  Core::DuelGate::Changed().Add({this, &DuelGameMode::OnHubChanged});
}

// Mirrors SubscribeToEvents entry by entry. A listener added there needs its removal here, or it
// would still be registered after the mode is destroyed.
void DuelGameMode::UnsubscribeToEvents() {
  Game::Board::onShowWordCompleted->UnregisterListener({this, &DuelGameMode::OnRowShown});
  Game::Board::onShowCompliment->UnregisterListener({this, &DuelGameMode::OnGuessRevealed});
  Game::Board::onDuelHomeClicked->UnregisterListener({this, &DuelGameMode::OnDuelHome});
  DuelHub::MatchUpdated().Remove({this, &DuelGameMode::OnMatchUpdated});
  DuelHub::Changed().Remove({this, &DuelGameMode::OnHubChanged});
  Core::DuelGate::Changed().Remove({this, &DuelGameMode::OnHubChanged});
}

// ---- Set-up ----

void DuelGameMode::Setup(DuelRoundMode mode, std::optional<Game::LoadLevelDataModel> model,
                         std::optional<DuelRound> roundOnBoard) {
  // Setup serves the first start, a restart, a catch-up with the server and the step from a replay
  // to guessing. What the former round left has to go before anything is built, or its pending
  // summary or reveal would run against the new board.
  _mode = mode;
  _rowsToShow.clear();
  _complimentUntil = 0;
  _revealing = _roundOver = _summaryShown = _matchOverShown = _summaryScheduled = _replayNoted = false;
  _winCelebrationPlayed = _matchComplimentShown = _guessInFlight = false;
  CancelSummary();
  _lastOutcome.reset();
  StopRoutine(_reveal);
  _reveal = {};
  // Released for every mode and put back further down for Guess alone, so a watched or replayed
  // round sends no guess and no booster.
  ReleaseHooks();
  if (!_match) return CallLater(NoMatchLeaveDelay, {this, &DuelGameMode::ExitToLobby});

  const DuelMatch& match = *_match;
  const std::optional<DuelRound>& chosen = mode == DuelRoundMode::Replay ? match.LastRound : match.Current;
  // A round given by the caller wins over the match's own. CatchUpRows needs this, because the
  // round on the board may already have become the match's last round.
  if (!roundOnBoard) roundOnBoard = chosen;
  if (!roundOnBoard) return CallLater(NoMatchLeaveDelay, {this, &DuelGameMode::ExitToLobby});
  const DuelRound& round = *roundOnBoard;

  _roundNumber = round.Number;
  const int length = std::max(0, match.WordLength);
  // In Guess mode the board gets placeholders even if the round carries a word, so the answer does
  // not reach it; a length of 5 gives five placeholders. The other modes show the word as soon as
  // the round has one.
  const std::u16string word = mode == DuelRoundMode::Guess || round.Word.empty()
                                  ? std::u16string(static_cast<std::size_t>(length), Placeholder.front())
                                  : Text::ToUtf16(round.Word);
  std::vector<Core::DuelGuess> rows;
  // A replay starts with an empty board; its rows are queued further down and revealed one by one.
  if (mode != DuelRoundMode::Replay) rows = RowsThatFit(round.Guesses, length);
  // Both counters start level, so rows that were already there earn no compliment. The next guess
  // raises _rowsOnBoard above _complimentRows and lets one through.
  _rowsOnBoard = _complimentRows = static_cast<int>(rows.size());

  _saveData = {.currentLevel = match.Round, .currentWord = word, .maxAttempts = match.MaxGuesses};
  _saveData.isLevelStartedBefore = true;
  for (const Core::DuelGuess& row : rows) _saveData.guesses.push_back(RowOf(row));
  if (mode == DuelRoundMode::Guess) {
    // What the server sent is checked before it reaches the board.
    for (const Core::DuelHint& hint : round.Hints) {
      const std::optional<char16_t> letter = FirstUnit(hint.Letter);
      // On a board of five letters the indexes 0 to 4 pass; a hint for index 5 or -1, or without a
      // letter, is left out.
      if (letter && hint.Index >= 0 && hint.Index < length) {
        _saveData.revealedLetters.push_back({.Letter = *letter, .Index = hint.Index});
      }
    }
    for (const std::string& dart : round.Darts) {
      if (const std::optional<char16_t> letter = FirstUnit(dart)) _saveData.removedLetters.push_back(*letter);
    }
  }

  // The level serves as a base: everything that belongs to the round is overwritten below with the
  // match's values, so what another level left in those fields does not matter.
  Game::LoadLevelDataModel level = model ? std::move(*model) : Game::loadLevelVariable->Value();
  level.CurrentWord = word;
  level.WordLength = length;
  // The board gets its own copy of the save data. Later changes to _saveData reach it only when a
  // new copy is handed over, as ShowWholeRound does.
  level.SaveData = std::make_shared<Game::LevelSaveDataModel>(_saveData);
  level.MaxAttempts = match.MaxGuesses;
  level.CurrentLevel = match.Round;
  level.ExtraGuesses = 0;

  // The letter history is rebuilt from the rows on the board, so that no letter found in an
  // earlier round counts in this one.
  Game::WordLetterValidator::ClearRevealedLetters();
  for (const Game::GuessFeedback& row : _saveData.guesses) Game::WordLetterValidator::AddRevealedLetter(row);

  Game::currentWordVariable->SetValue(word);
  // AttachHud has to come before ShowBottomButtons: it looks up the in-game view and fills the
  // handle that ShowBottomButtons reads without searching.
  AttachHud();
  ShowBottomButtons(mode == DuelRoundMode::Guess);
  if (mode == DuelRoundMode::Guess) ShowKeyboard(true);

  // The variables are set before the event is raised, so a listener that reads them sees the new
  // round.
  Game::loadLevelVariable->SetValue(level);
  Game::loadLevelGameEvent->Raise(Game::loadLevelVariable->Value());

  switch (mode) {
    case DuelRoundMode::Replay:
      ShowKeyboard(false);
      StopPolling();
      if (Ui::DuelRoundHud* hud = _hud.Get()) hud->SetSpectatorStatus({});
      for (const Core::DuelGuess& guess : RowsThatFit(round.Guesses, length)) _rowsToShow.push_back(guess);
      // A replayed round is over from the start. This is what lets RevealNext and OnRowShown go on
      // to the summary once the queue is empty.
      _roundOver = true;
      break;
    case DuelRoundMode::Watch:
      ShowKeyboard(false);
      StartPolling(Core::DuelPresence::Watching);
      if (Ui::DuelRoundHud* hud = _hud.Get()) hud->SetSpectatorStatus(Ui::DuelRoundHud::WaitingRowTerm);
      break;
    case DuelRoundMode::Guess:
      PlayerInputHandler::ForgetRefusals();
      // From here on a submitted word goes to ResolveGuess and so to the server. ReleaseHooks
      // looks for this same pair of object and method to take it out again.
      PlayerInputHandler::SetExternalGuessResolver({this, &DuelGameMode::ResolveGuess});
      if (DuelRuntime::BoostersEnabled()) InstallHooks();
      Core::DuelAnalytics::RoundStarted(&match, _roundNumber);
      StartPolling(Core::DuelPresence::Playing);
      break;
  }

  if (Game::Board::NewWordsTable* table = WordsTable()) {
    // Set on every set-up, because the table keeps its speed from one round to the next;
    // RestoreBoard puts it back to 1.
    table->RevealSpeed = mode == DuelRoundMode::Replay ? ReplayRevealSpeed : 1;
  }
  RefreshHud();
  // Set before the routine starts. While it is true, QueueRows adds rows that a poll brings but
  // does not restart the reveal, which would cut short the wait for the board.
  _firstRevealPending = true;
  StartReveal(FirstRowDelay);
}

void DuelGameMode::AttachHud() {
  Game::Board::NewInGameView* view = InGameView();
  if (!view) return;
  Node& screen = view->GetNode();
  Node* safeArea = screen.Find("SafeArea");
  Node& parent = safeArea ? *safeArea : screen;
  // Runs on every set-up, but the HUD is built only while no living one is held, so its buttons
  // are connected once.
  if (!_hud && _wiring.hudTemplate) {
    Ui::DuelRoundHud& hud = _wiring.hudTemplate(parent);
    hud.GetNode().SetName("DuelRoundHud");
    hud.BackClicked.Add({this, &DuelGameMode::ExitToLobby});
    hud.SkipClicked.Add({this, &DuelGameMode::SkipReplay});
    _hud = Handle<Ui::DuelRoundHud>(&hud);
  }
  if (Ui::DuelRoundHud* hud = _hud.Get()) hud->GetNode().BringToFront();
  Game::Board::NewWordsTable* table = WordsTable();
  // The flag keeps the grid from losing another BoardInset at its top with each round set up.
  // RestoreBoard adds the same amount back once.
  if (!_boardMoved && table) {
    Node& grid = table->GetNode();
    grid.SetOffsets(grid.OffsetMin(), grid.OffsetMax() - Vec2{0, BoardInset});
    _board = Handle<Node>(&grid);
    _boardMoved = true;
  }
}

void DuelGameMode::RestoreBoard() {
  if (_boardMoved) {
    if (Node* grid = _board.Get()) grid->SetOffsets(grid->OffsetMin(), grid->OffsetMax() + Vec2{0, BoardInset});
  }
  _boardMoved = false;
  // Reads the kept handle instead of calling WordsTable(), so tearing down does not search the
  // scene for a view.
  if (Game::Board::NewWordsTable* table = _wordsTable.Get()) table->RevealSpeed = 1;
}

void DuelGameMode::ShowKeyboard(bool show) const {
  if (show) return Panels::PanelSignals::ShowPanel->Dispatch({KeyboardPanel(), {}, Panels::PanelShowMode::Stack});
  Panels::PanelSignals::HidePanel->Dispatch({KeyboardPanel(), Panels::PanelHideMode::Stack});
  Game::Board::onInputToggle->Raise(false);
}

void DuelGameMode::ShowBottomButtons(bool show) const {
  // Works on the view found earlier and does nothing when there is none, since a const method
  // cannot fill the handle through InGameView().
  const Game::Board::NewInGameView* view = _inGameView.Get();
  if (Node* bottom = view ? view->GetNode().FindDescendant("BottomContainer") : nullptr) bottom->SetActive(show);
}

void DuelGameMode::RefreshHud() {
  if (Ui::DuelRoundHud* hud = _hud.Get(); hud && _match) hud->Show(*_match, _mode, RoundOnBoard());
}

// Finds the round by its number in both places, because a round that ends moves from Current to
// LastRound while it is still on the board. If neither matches, the current round stands in. The
// pointer leads into _match, so it must not be kept across Adopt or a co_await.
const DuelRound* DuelGameMode::RoundOnBoard() const {
  if (!_match) return nullptr;
  if (_match->Current && _match->Current->Number == _roundNumber) return &*_match->Current;
  if (_match->LastRound && _match->LastRound->Number == _roundNumber) return &*_match->LastRound;
  return _match->Current ? &*_match->Current : nullptr;
}

Game::Board::NewInGameView* DuelGameMode::InGameView() {
  // Looked up on demand and again whenever the handle is empty, so a view that appears late or is
  // replaced is still found.
  if (!_inGameView) _inGameView = Handle<Game::Board::NewInGameView>(Scenes::Find<Game::Board::NewInGameView>());
  return _inGameView.Get();
}

Game::Board::NewWordsTable* DuelGameMode::WordsTable() {
  Game::Board::NewInGameView* view = InGameView();
  if (!_wordsTable && view) {
    _wordsTable = Handle<Game::Board::NewWordsTable>(
        view->GetNode().GetInChildren<Game::Board::NewWordsTable>(Search::IncludeInactive));
  }
  return _wordsTable.Get();
}

void DuelGameMode::InstallHooks() {
  // The hooks hold a handle instead of this. Called after the mode is gone, the questions answer
  // false and the actions do nothing.
  const Handle<DuelGameMode> self(this);
  HintHandler::SetExternal(
      {.ExternalReveal =
           [self](const std::optional<Game::ConsumeResourceModel>& paid, HintHandler::RevealDone done) {
             if (DuelGameMode* mode = self.Get()) mode->ResolveHint(paid, std::move(done));
           },
       .ExternalRevealAllowed = [self] { return self && self->HintAllowed(); },
       .ExternalRemove =
           [self](const std::optional<Game::ConsumeResourceModel>& paid, HintHandler::RemoveDone done) {
             if (DuelGameMode* mode = self.Get()) mode->ResolveDart(paid, std::move(done));
           },
       .ExternalRemoveAllowed = [self] { return self && self->DartAllowed(); },
       .ExternalRevealPrepaid = [self] { return self && self->HintPrepaid(); },
       .ExternalRemovePrepaid = [self] { return self && self->DartPrepaid(); }});
  HintHandler::RefreshExternalAvailability();
}

void DuelGameMode::ReleaseHooks() {
  // Clears the resolver only when it is this mode's own, so one that somebody else has set
  // meanwhile stays in place.
  if (PlayerInputHandler::ExternalGuessResolver() == PlayerInputHandler::Resolver{this, &DuelGameMode::ResolveGuess}) {
    PlayerInputHandler::SetExternalGuessResolver({});
  }
  HintHandler::SetExternal({});
}

// ---- Polling and the match's versions ----

void DuelGameMode::StartPolling(Core::DuelPresence presence) {
  if (!_match) return;
  // A running poller for the same match is kept and told the new presence, so going from watching
  // to guessing does not start the polling over. A stopped one, or one for another match, is
  // replaced.
  if (_poller && !_poller->Stopped() && _poller->MatchId() == _match->Id) {
    _poller->Presence = PelmDuelMapping::Presence(std::optional(presence));
    return;
  }
  StopPolling();
  _poller = DuelRuntime::Watch(_match->Id, presence, this);
  if (_poller) _poller->SetIntervals(_match->PollSeconds, _match->PollSecondsPlaying);
}

void DuelGameMode::StopPolling() {
  if (_poller) _poller->Stop();
  _poller.reset();
}

void DuelGameMode::OnMatchUpdated(const DuelMatch& match) {
  // Older versions are dropped, but an equal one passes and merely refreshes the board's state.
  if (!_match || match.Id != _match->Id || match.Version < _match->Version) return;
  Adopt(match);
  const bool live = match.IsLive();
  // The match ended while the summary of a round was open, so the match's end takes its place.
  if (!live && _summaryShown && !_matchOverShown) return ShowMatchOver();
  if (live || _summaryShown) {
    if (_mode == DuelRoundMode::Watch && !_roundOver) QueueRows(match);
    // Does nothing while a guess is in flight; SendGuess catches up itself once the answer is
    // handled.
    if (_mode == DuelRoundMode::Guess) CatchUpRows(_match);
    return;
  }
  // A guess in flight brings its own ending. Ending here would take the resolver and the buttons
  // away before the player's last row has reached the board.
  if (!(_mode == DuelRoundMode::Guess && _guessInFlight)) Ended(match);
}

void DuelGameMode::Adopt(const DuelMatch& match) {
  // Tested here as well, because SendMove adopts its answers directly and a poll may have brought
  // a newer version while the move was on its way.
  if (_match && match.Version < _match->Version) return;
  _match = match.Clone();
  Core::DuelSession::Update(*_match);
  RefreshHud();
  // What the buttons may offer depends on the match and the round, so they are asked to look again
  // after each change.
  HintHandler::RefreshExternalAvailability();
}

void DuelGameMode::CatchUpRows(const std::optional<DuelMatch>& match) {
  if (_mode != DuelRoundMode::Guess || _roundOver || _guessInFlight || _summaryShown || !match) return;
  // Compares the rows on the board with the server's: with three here and four there, the whole
  // round is set up again with all four instead of adding the missing one.
  if (const DuelRound* behind = Core::DuelMoves::RowsBehind(&*match, _roundNumber, _rowsOnBoard)) {
    Log::Info("[Duels] The board has {} rows of round {}, the server {}.", _rowsOnBoard, _roundNumber,
              behind->Guesses.size());
    Setup(DuelRoundMode::Guess, std::nullopt, *behind);
  }
  const DuelRound* round = Core::DuelMoves::Round(&*match, _roundNumber);
  // Runs after the rebuild too, since Setup has cleared _roundOver. A finished round, or a turn
  // that has passed on, ends guessing even though no guess of this board did so.
  if ((round && round->IsFinished()) || !match->IsMyTurn) {
    _roundOver = true;
    EndGuessing();
    ShowKeyboard(false);
    ScheduleSummary();
  }
}

// Answers whether rows are still to be shown. True tells Ended that the reveal will lead to the
// summary by itself.
bool DuelGameMode::QueueRows(const DuelMatch& match) {
  const DuelRound* round = Core::DuelMoves::Round(&match, _roundNumber);
  if (!round) return _revealing || !_rowsToShow.empty();
  // Rows count as on the board from the moment they leave the queue, so the one being animated is
  // not queued twice. With two on the board, one queued and five on the server, the rows at index
  // 3 and 4 are added.
  const std::size_t known = static_cast<std::size_t>(_rowsOnBoard) + _rowsToShow.size();
  const std::vector<Core::DuelGuess> rows = RowsThatFit(round->Guesses, match.WordLength);
  for (std::size_t row = known; row < rows.size(); ++row) _rowsToShow.push_back(rows[row]);
  if (round->IsFinished()) _roundOver = true;
  // A row is being animated; OnRowShown will take the next one from the queue.
  if (_revealing) return true;
  if (!_firstRevealPending) {
    // Read before the reveal starts, because the routine has no delay to wait for and may take the
    // row off the queue at once. With no row queued the reveal finds nothing and, if the round is
    // over, schedules the summary.
    const bool hadRows = !_rowsToShow.empty();
    StartReveal(0);
    if (hadRows) return true;
  }
  return !_rowsToShow.empty() || _firstRevealPending;
}

void DuelGameMode::Ended(const DuelMatch& match) {
  if (_mode == DuelRoundMode::Watch) {
    if (!_roundOver) {
      const bool rowsToCome = QueueRows(match);
      // Set even when the match has no finished round to show, as when it ended in the middle of
      // one. Rows still queued are shown first and the last of them leads to the summary.
      _roundOver = true;
      if (rowsToCome) return;
    }
  } else {
    _roundOver = true;
    if (_mode == DuelRoundMode::Guess) EndGuessing();
  }
  // Goes straight to the summary only when no row is moving or waiting and no summary is on its
  // way; otherwise those steps get there themselves.
  if (!_revealing && _rowsToShow.empty() && !_summaryScheduled) ShowSummary();
}

// ---- Guesses ----

// Every move: sent until the server answers within its patience while the board still shows its round, the answer
// kept in the hub and its match adopted, and once more at the version just learnt after a conflict.
template <class Result>
Task<Result> DuelGameMode::SendMove(std::shared_ptr<Core::IDuelService> service, std::string matchId, int round,
                                    std::function<Task<Result>(int version)> send,
                                    bool (*retry)(const Core::DuelMatchResult* answer)) {
  if (!service) co_return Core::DuelResult::Fail<Result>(DuelCode::Offline);
  // The mode may be destroyed while the server is awaited, so the functions handed out below reach
  // it through this handle.
  const Handle<DuelGameMode> self(this);
  const int knownVersion = _match ? _match->Version : 0;
  // The version is read at each sending, not once for the move, so a repeat goes out with what
  // polling has brought since. The known version serves if the mode is gone.
  const auto version = [self, knownVersion] { return self && self->_match ? self->_match->Version : knownVersion; };
  // Stops the repeats when the mode is gone, is no longer guessing, or shows another match or
  // round.
  const auto wanted = [self, matchId, round] {
    return self && self->_mode == DuelRoundMode::Guess && OnScreen(matchId, round);
  };
  Result answer =
      co_await DuelRuntime::SendUntilAnswered<Result>([send, version] { return send(version()); }, wanted,
                                                      [self](bool sending) {
                                                        if (DuelGameMode* mode = self.Get()) mode->Sending(sending);
                                                      },
                                                      std::make_shared<Core::DuelMovePatience>(&DuelGameMode::Clock));
  // The hub gets the answer even if the mode is gone, so a move that landed is not lost when the
  // player has left the round.
  DuelHub::Keep(answer);
  if (IsAlive() && answer.Match) Adopt(*answer.Match);
  // Adopt has to come first, because version() reads the match it stored: a move sent at 7 and
  // answered with a match at 9 goes out again at 9. The second answer is final, whatever it says.
  if (retry(&answer) && wanted()) {
    answer = co_await send(version());
    DuelHub::Keep(answer);
    if (IsAlive() && answer.Match) Adopt(*answer.Match);
  }
  co_return answer;
}

void DuelGameMode::ResolveGuess(std::u16string raw, PlayerInputHandler::ResolverCompletion done) {
  SendGuess(std::move(raw), std::move(done)).Forget();
}

Task<> DuelGameMode::SendGuess(std::u16string raw, PlayerInputHandler::ResolverCompletion done) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service || !_match) {
    done(nullptr);
    co_return;
  }
  // The service gets the word normalised for the match's language; raw is kept, since the row on
  // the board shows what the player typed.
  const std::string word = Core::DuelLanguage::Normalize(Text::ToUtf8(raw), _match->Language);
  const std::string matchId = _match->Id;
  const int round = _roundNumber;
  // Fixed before the first sending, so every repeat of this guess carries the same id even if the
  // row count changes meanwhile.
  const std::string guessId = DuelGuessId(matchId, round, _rowsOnBoard, word);
  // While this is set, OnMatchUpdated neither rebuilds nor ends the round, so the board stays
  // still until the answer is handled.
  _guessInFlight = true;
  BeginWaiting(MoveButton::Submit);

  const Core::DuelGuessResult answer = co_await SendMove<Core::DuelGuessResult>(
      service, matchId, round,
      [service, matchId, word, guessId](int version) { return service->Guess(matchId, version, word, guessId); },
      &Core::DuelMoves::ShouldRetryGuess);
  if (!IsAlive()) co_return;
  std::optional<Core::DuelGuessOutcome> outcome;
  if (answer.Code == DuelCode::Ok) outcome = answer.Guess;
  // Cleared before anything below calls CatchUpRows, which returns at once while a guess is in
  // flight.
  _guessInFlight = false;
  EndWaiting(MoveButton::Submit);

  if (!outcome) {
    // The board hears of a refusal first: NotAWord for an unknown word, nullptr for every other
    // reason, which gets a toast below where one is due.
    done(answer.Code == DuelCode::NotAWord ? &PlayerInputHandler::NotAWord() : nullptr);
    if (!answer.Match || answer.Match->IsLive() || _summaryShown) {
      if (answer.Code != DuelCode::NotAWord && answer.Code != DuelCode::MatchesOff) {
        Core::DuelToast::Show(Core::DuelMoves::GuessRefusalTerm(&answer));
      }
      // A refusal often means that the board is behind, so the rows are compared with those of the
      // match just adopted.
      CatchUpRows(_match);
    } else {
      Ended(*answer.Match);
    }
    co_return;
  }

  // The row count and _roundOver have to be settled before done hands over the row, because
  // OnGuessRevealed and OnRowShown read them while the board shows it.
  ++_rowsOnBoard;
  if (_poller) _poller->NoteChange();
  if (outcome->RoundOver) {
    _lastOutcome = outcome;
    _roundOver = true;
    if (outcome->Solved) {
      // The score waits here until ScheduleSummary plays it, after the solving row has been shown.
      if (Ui::DuelRoundHud* hud = _hud.Get()) hud->HoldRoundScore(round);
    }
    Core::DuelAnalytics::RoundEnded(&*_match, round, outcome->Solved, outcome->Score.value_or(0));
    EndGuessing();
  } else if (_match && !_match->IsLive() && !_summaryShown) {
    // The guess counted, but the match is over although the answer does not call the round over.
    // Nothing more can be guessed, so OnRowShown may go on to the summary.
    _roundOver = true;
    EndGuessing();
  }
  // The player's own letters stand on the row, unless the service took another spelling of the word; a row never
  // takes a length from the service.
  const std::u16string taken = Text::ToUtf16(outcome->Word);
  const std::u16string letters = raw.size() == outcome->Pattern.size() || taken.size() != raw.size() ? raw : taken;
  const Game::GuessFeedback row = Core::DuelPattern::ToValidation(letters, outcome->Pattern);
  // The board asks the history which letters this row found first: without it, a round set up after the whole of a
  // won round was shown would count that round's greens and take the keys away after the first guess.
  Game::WordLetterValidator::AddRevealedLetter(row);
  done(&row);
  // Makes up for versions that polling brought while the guess was in flight. After the last guess
  // the board goes on through OnRowShown instead.
  if (!_roundOver) CatchUpRows(_match);
}

// Runs more than once in some rounds, for instance at the last guess and again in Exit, so each
// step here has to bear repeating.
void DuelGameMode::EndGuessing() {
  ReleaseHooks();
  ShowBottomButtons(false);
  StopSpinners();
}

// ---- Watching and replaying ----

void DuelGameMode::StartReveal(double delay) {
  // Stops the reveal before it, so that two routines do not take rows off the same queue.
  StopRoutine(_reveal);
  _reveal = StartRoutine(RevealQueued(delay));
}

Routine DuelGameMode::RevealQueued(double delay) {
  if (delay > 0) co_await DelayRealtime(delay);
  // The length of the delay marks the first reveal of a round. That one also waits until the board
  // has an empty row to write in, for BoardTimeout seconds at most, and then for some frames and a
  // moment more. When the time runs out it goes on regardless.
  if (delay >= FirstRowDelay) {
    const double giveUpAt = Time::RealtimeSinceStartup() + BoardTimeout;
    while (Time::RealtimeSinceStartup() < giveUpAt) {
      const Game::Board::NewWordsTable* table = WordsTable();
      if (table && table->GetEmptyWord()) break;
      co_await NextFrame();
    }
    for (int frame = 0; frame < SettleFrames; ++frame) co_await NextFrame();
    co_await DelayRealtime(SettleSeconds);
  }
  _firstRevealPending = false;
  RevealNext();
}

void DuelGameMode::RevealNext() {
  if (_rowsToShow.empty()) {
    _revealing = false;
    // A guessed round gets its summary from OnRowShown; its queue is empty from the start, and
    // this call must not bring the summary early.
    if (_roundOver && _mode != DuelRoundMode::Guess) ScheduleSummary();
    return;
  }
  _revealing = true;
  // Copied before it leaves the queue, since a reference would dangle after pop_front.
  const Core::DuelGuess row = _rowsToShow.front();
  _rowsToShow.pop_front();
  ++_rowsOnBoard;
  if (Ui::DuelRoundHud* hud = _hud.Get()) hud->SetSpectatorStatus({});
  const std::u16string letters = Text::ToUtf16(row.Word);
  // The row goes in as if it were typed: one event per UTF-16 unit, then the submitted row with
  // its pattern. The board answers through OnRowShown, which fetches the next one.
  for (const char16_t unit : letters) Game::Board::onPlayerAddedCharacter->Raise(unit);
  Game::Board::onPlayerSubmittedCorrectWord->Raise(Core::DuelPattern::ToValidation(letters, row.Pattern));
}

void DuelGameMode::OnRowShown() {
  if (_mode == DuelRoundMode::Guess) {
    // In Guess mode only the row that ends the round leads on; after the others the player simply
    // types again.
    if (_roundOver) ScheduleSummary();
    return;
  }
  _revealing = false;
  // Closes the loop: the routine started here calls RevealNext, and the board reports back when
  // that row has been shown.
  if (!_rowsToShow.empty()) return StartReveal(_mode == DuelRoundMode::Watch ? WatchRowDelay : ReplayRowDelay);
  if (!_roundOver) {
    if (_mode == DuelRoundMode::Watch) {
      if (Ui::DuelRoundHud* hud = _hud.Get()) hud->SetSpectatorStatus(Ui::DuelRoundHud::WaitingRowTerm);
    }
    return;
  }
  ScheduleSummary();
}

void DuelGameMode::SkipReplay() {
  if (_mode != DuelRoundMode::Replay || _summaryShown || !_match) return;
  const DuelRound* round = RoundOnBoard();
  const int rows = round ? static_cast<int>(round->Guesses.size()) : 0;
  // Counts the row still being animated as not yet seen: of five rows, with the third in motion, 5
  // + 1 - 3 gives 3 left. The clamp keeps the number within the round's rows.
  const int left = std::clamp(rows + (_revealing ? 1 : 0) - _rowsOnBoard, 0, rows);
  Core::DuelAnalytics::ReplaySkipped(&*_match, left, rows);
  StopRoutine(_reveal);
  _reveal = {};
  _rowsToShow.clear();
  _firstRevealPending = false;
  if (left > 0 && round) ShowWholeRound(*round);
  _revealing = false;
  CancelSummary();
  // Scores and compliments from the replay no longer hold the summary back. ShowSummary may still
  // start a celebration or compliment for a finished match and wait for that.
  _complimentUntil = 0;
  // Makes a row event that arrives late return from ScheduleSummary without effect.
  _summaryScheduled = true;
  _hudScoreUntil = 0;
  ShowSummary();
}

void DuelGameMode::ShowWholeRound(const DuelRound& round) {
  _saveData.guesses.clear();
  for (const Core::DuelGuess& guess : RowsThatFit(round.Guesses, std::max(0, _match->WordLength))) {
    _saveData.guesses.push_back(RowOf(guess));
  }
  // Every row is now on the board, which also lets ShowCompliment pick the last one.
  _rowsOnBoard = static_cast<int>(_saveData.guesses.size());
  Game::WordLetterValidator::ClearRevealedLetters();
  for (const Game::GuessFeedback& row : _saveData.guesses) Game::WordLetterValidator::AddRevealedLetter(row);
  Game::LoadLevelDataModel level = Game::loadLevelVariable->Value();
  level.SaveData = std::make_shared<Game::LevelSaveDataModel>(_saveData);
  Game::loadLevelVariable->SetValue(level);
  Game::Board::NewWordsTable* table = WordsTable();
  // The flag is up only while the event is raised, so it covers a rebuild that happens inside
  // Raise and does not affect the next ordinary one.
  if (table) table->BuildQuietly = true;
  Game::loadLevelGameEvent->Raise(Game::loadLevelVariable->Value());
  if (table) table->BuildQuietly = false;
}

// ---- The round's end ----

void DuelGameMode::OnGuessRevealed(const Game::Board::ComplimentData& data) {
  // One compliment per row, and none for the row that ends the round: _roundOver is already set by
  // then, and ScheduleSummary picks the compliment for it.
  if (_mode != DuelRoundMode::Guess || _roundOver || _summaryShown || _complimentRows >= _rowsOnBoard) return;
  _complimentRows = _rowsOnBoard;
  if (auto* compliments = Scenes::Find<Game::Board::ComplimentManager>()) {
    _complimentUntil = Now() + compliments->ShowDuelGuessCompliment(data);
  }
}

void DuelGameMode::ShowCompliment(std::optional<Core::DuelComplimentMoment> moment) {
  auto* compliments = Scenes::Find<Game::Board::ComplimentManager>();
  if (!moment || !compliments) return;
  Game::Board::ComplimentData data;
  const DuelRound* round = RoundOnBoard();
  // The row's data is filled in only if the match already holds that row; with three rows on the
  // board it is the one at index 2. Otherwise the compliment is shown with empty data.
  if (round && _rowsOnBoard >= 1 && static_cast<int>(round->Guesses.size()) >= _rowsOnBoard) {
    data =
        Game::Board::ComplimentData::FromGuess(RowOf(round->Guesses[static_cast<std::size_t>(_rowsOnBoard - 1)]), true);
  }
  _complimentUntil = Now() + compliments->ShowDuelCompliment(*moment, data);
}

bool DuelGameMode::TryShowMatchCompliment() {
  if (_matchComplimentShown || !_match) return false;
  const std::optional<Core::DuelComplimentMoment> moment = Core::DuelCompliments::ForMatch(&*_match);
  if (!moment) return false;
  // Marked only once a moment was found, so a later call can still find one when a newer version
  // ends the match.
  _matchComplimentShown = true;
  ShowCompliment(moment);
  return true;
}

bool DuelGameMode::TryPlayWinCelebration(bool solved) {
  if (_winCelebrationPlayed || !_match) return false;
  // While the match is live, only a round the player solved by guessing is celebrated. Once it is
  // over, only a lead of the player's own seat counts, whatever the round brought.
  if (_match->IsLive() ? !(_mode == DuelRoundMode::Guess && solved)
                       : Core::DuelLobby::LeaderSeat(&*_match) != _match->MySeat) {
    return false;
  }
  // Marked before the view is looked up. Without a view the answer is false, so ShowSummary does
  // not wait for a celebration that nobody sees.
  _winCelebrationPlayed = true;
  Game::Board::NewInGameView* view = InGameView();
  if (!view) return false;
  view->PlayWinCelebration();
  return true;
}

void DuelGameMode::ScheduleSummary() {
  if (_summaryShown || _summaryScheduled) return;
  _summaryScheduled = true;
  const DuelRound* round = RoundOnBoard();
  // The answer to the player's own guess comes first. Watched and replayed rounds have none and go
  // by the status of the round.
  const bool solved = _lastOutcome ? _lastOutcome->Solved : round && round->Status == Core::DuelRoundStatus::Solved;
  if (solved) {
    Game::Board::NewWordsTable* table = WordsTable();
    if (Game::Board::NewWord* row = table ? table->GetLastFilledWord() : nullptr) row->ShowCorrectWinFeedback();
  }
  TryPlayWinCelebration(solved);
  if (Ui::DuelRoundHud* hud = _hud.Get()) _hudScoreUntil = Now() + hud->PlayRoundScore();
  // The match's compliment takes precedence; the row's is shown only when the match has none to
  // give.
  if (!TryShowMatchCompliment() && _match) {
    ShowCompliment(Core::DuelCompliments::ForRow(&*_match, _mode, round, _rowsOnBoard));
  }
  ShowSummaryAfterPlayOut();
}

void DuelGameMode::ShowSummaryAfterPlayOut() {
  // Waits for whichever ends last, but at least SummaryDelay: a compliment with 2 seconds to go
  // and a score with 1.2 give 2 seconds, or SummaryDelay if that is longer.
  ShowSummaryIn(std::max(SummaryDelay, std::max(_complimentUntil, _hudScoreUntil) - Now()));
}

void DuelGameMode::ShowSummaryIn(double seconds) {
  CancelSummary();
  _summaryCall = StartRoutine(ShowSummaryLater(seconds));
}

Routine DuelGameMode::ShowSummaryLater(double seconds) {
  co_await DelayRealtime(seconds);
  // Cleared before ShowSummary, which may schedule another wait. CancelSummary would otherwise
  // stop the very routine that is running.
  _summaryCall = {};
  ShowSummary();
}

void DuelGameMode::CancelSummary() {
  StopRoutine(_summaryCall);
  _summaryCall = {};
}

void DuelGameMode::ShowSummary() {
  if (_summaryShown || !IsAlive() || !_match) return;
  // The match may have ended during the wait, so its celebration and compliment get their chance
  // here and the summary is put off again. Each plays once per set-up, so the postponing comes to
  // an end.
  if (TryPlayWinCelebration(false) || TryShowMatchCompliment() || _complimentUntil > Now()) {
    _summaryScheduled = true;
    return ShowSummaryAfterPlayOut();
  }
  _summaryShown = true;
  _summaryShownAt = Now();
  StopPolling();
  if (!_match->IsLive()) return ShowMatchOver();
  // Prefers the round that the match files as its last, where RoundOnBoard would look at the
  // current one first.
  const DuelRound* last =
      _match->LastRound && _match->LastRound->Number == _roundNumber ? &*_match->LastRound : nullptr;
  std::optional<DuelRound> round;
  if (const DuelRound* shown = last ? last : RoundOnBoard()) round = *shown;
  // Watched and replayed rounds are reported as seen once their summary appears; a guessed round
  // needs no such note.
  if (_mode != DuelRoundMode::Guess) NoteSeen();
  const Handle<DuelGameMode> self(this);
  const auto toLobby = [self] {
    if (DuelGameMode* mode = self.Get()) mode->ExitToLobby();
  };
  switch (_mode) {
    case DuelRoundMode::Guess:
      return Ui::DuelFlow::ShowSummary(
          *_match, round, Ui::DuelSummaryContext::AfterMyGuess,
          [self] {
            if (DuelGameMode* mode = self.Get()) {
              mode->ContinueIfLive([self] {
                    if (DuelGameMode* live = self.Get()) live->OpenPickerNext();
                  })
                  .Forget();
            }
          },
          toLobby);
    case DuelRoundMode::Watch:
      return Ui::DuelFlow::ShowSummary(*_match, round, Ui::DuelSummaryContext::AfterWatch, toLobby, toLobby);
    case DuelRoundMode::Replay:
      return Ui::DuelFlow::ShowSummary(
          *_match, round, Ui::DuelSummaryContext::AfterReplay,
          [self] {
            if (DuelGameMode* mode = self.Get()) {
              mode->ContinueIfLive([self] {
                    if (DuelGameMode* live = self.Get()) live->ContinueAfterReplay();
                  })
                  .Forget();
            }
          },
          toLobby);
  }
}

void DuelGameMode::ShowMatchOver() {
  if (!_match) return;
  // Keeps OnMatchUpdated from opening this twice and makes a ContinueIfLive that is still waiting
  // give up.
  _matchOverShown = true;
  Ui::DuelFlow::HideSummary();
  const Handle<DuelGameMode> self(this);
  const auto toLobby = [self] {
    if (DuelGameMode* mode = self.Get()) mode->ExitToLobby();
  };
  Ui::DuelFlow::ShowSummary(*_match, _match->LastRound, Ui::DuelSummaryContext::MatchOver, toLobby, toLobby);
}

Task<> DuelGameMode::ContinueIfLive(std::function<void()> next) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  // A summary left open for longer than SummaryFreshSeconds may be out of date, so the match is
  // read again before going on. A fresh one goes on at once.
  if (service && _match && _match->IsLive() && Now() - _summaryShownAt > SummaryFreshSeconds) {
    const Task<Core::DuelMatchResult> read = service->Get(_match->Id, std::nullopt, std::nullopt);
    // The index tells which ended first: 0 is the read, anything else the time limit. After the
    // limit the player goes on with the match as it is known.
    const int first = co_await WhenAny({read, DelayRealtime(SummaryReadWaitSeconds)});
    if (!IsAlive() || _matchOverShown) co_return;
    if (first == 0) {
      DuelHub::Keep(read.Result());
      // Asked again after Keep, in case storing the answer brought up the match's end or closed
      // this mode.
      if (!IsAlive() || _matchOverShown) co_return;
    }
  }
  if (!IsAlive()) co_return;
  if (_match && _match->IsLive()) {
    next();
  } else {
    ShowMatchOver();
  }
}

void DuelGameMode::OpenPickerNext() {
  if (!_match) return;
  const Handle<DuelGameMode> self(this);
  Ui::DuelFlow::OpenPicker(*_match, [self] {
    if (DuelGameMode* mode = self.Get()) mode->ExitToLobby();
  });
}

void DuelGameMode::ContinueAfterReplay() {
  Ui::DuelFlow::HideSummary();
  if (!_match) return ExitToLobby();
  // Three ways on: a round to guess is set up on this same board, a round still to be picked opens
  // the picker, and everything else leads to the lobby.
  const std::optional<DuelRoundMode> next = Core::DuelSession::RoundModeFor(&*_match, &Core::DuelReplayStore::Replayed);
  if (next == DuelRoundMode::Guess) {
    Core::DuelSession::SetMode(DuelRoundMode::Guess);
    return Setup(DuelRoundMode::Guess, std::nullopt, std::nullopt);
  }
  if (_match->IsMyTurn && _match->Phase == Core::DuelPhase::Pick) return OpenPickerNext();
  ExitToLobby();
}

void DuelGameMode::NoteSeen() {
  if (!_match) return;
  // Noted on the device first, then sent to the service without waiting, so the local note does
  // not depend on the connection.
  Core::DuelReplayStore::MarkReplayed(_match->Id, _roundNumber);
  if (const std::shared_ptr<Core::IDuelService> service = DuelHub::Service()) {
    service->Seen(_match->Id, _match->Version).Forget();
  }
  _replayNoted = true;
}

void DuelGameMode::NoteReplaySeen() {
  // A replay left early counts as seen too. The exits may follow one another, from the HUD's back
  // button to OnDestroyed, and _replayNoted lets only the first of them report it.
  if (_mode == DuelRoundMode::Replay && !_replayNoted && _match && !_match->Id.empty() && _roundNumber > 0) NoteSeen();
}

// ---- Leaving ----

void DuelGameMode::ExitToLobby() {
  Log::Info("[Duels] Leaving the round for the lobby ({}).", EnumName(_mode));
  NoteReplaySeen();
  Ui::DuelFlow::HideSummary();
  // Queued before Exit raises onGameOver, so the route is already waiting when the level flow
  // reacts. The source "round" marks it as not coming from outside.
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Lobby, .Source = "round"});
  Exit();
}

void DuelGameMode::Exit() {
  Core::DuelSession::End();
  EndGuessing();
  // Comes last, because its listeners may tear the level down; the session is closed and the hooks
  // are released by then.
  onGameOver.Raise();
}

// Home in the pause view leaves the round through the level flow; the lobby waits for the menu all the same.
void DuelGameMode::OnDuelHome() {
  NoteReplaySeen();
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Lobby, .Source = "round"});
}

void DuelGameMode::OnHubChanged() {
  // The hub and the gate both call this, and leaving may set off further changes; the flag makes
  // sure the round is left once.
  if (!IsAlive() || _leftForOff || !Core::DuelSession::Match()) return;
  // Compares the service objects themselves: a different one than at the start means the round
  // belongs to a session that is no longer signed in.
  if (_roundService && _roundService != DuelHub::Service()) {
    _leftForOff = true;
    Log::Info("[Duels] Another account signed in: leaving the round.");
    return ExitToLobby();
  }
  if (Core::DuelGate::ShowsOff()) {
    _leftForOff = true;
    Log::Info("[Duels] Matches switched off: leaving the round.");
    ExitToLobby();
  }
}

void DuelGameMode::LateTick() {
  // While guessing the back key is left to others; here it serves watched and replayed rounds.
  if (_mode == DuelRoundMode::Guess || !Core::DuelSession::Match()) return;
  if (Panels::VexaPanel::EscapeConsumedThisFrame() || !Input::BackPressedThisFrame()) return;
  // Marks the press as used, so that no panel acts on it as well in this frame.
  Panels::VexaPanel::ConsumeEscape();
  ExitToLobby();
}

void DuelGameMode::OnDestroyed() {
  UnsubscribeToEvents();
  ReleaseHooks();
  StopSpinners();
  // Passes the generation along, so that a mode destroyed late does not end a session that began
  // after its own.
  Core::DuelSession::EndIf(_session);
  StopPolling();
  NoteReplaySeen();
  if (Ui::DuelRoundHud* hud = _hud.Get()) hud->GetNode().Destroy();
  RestoreBoard();
  // Another mode may have registered itself already, and its entry has to stay.
  if (current->Get() == this) *current = nullptr;
}

// ---- Boosters ----

bool DuelGameMode::HintAllowed() const { return IsAlive() && !_hintInFlight && _hintsUsedUpRound != _roundNumber; }

bool DuelGameMode::DartAllowed() const { return IsAlive() && !_dartInFlight && _dartsUsedUpRound != _roundNumber; }

// True when an earlier press was paid for and its move is still unsettled; PaymentFor then spends
// that payment instead of a new one.
bool DuelGameMode::HintPrepaid() const {
  return _match && Core::DuelPaidMoves::IsPending(DuelHub::Service().get(), _match->Id, DuelMoveKind::Hint);
}

bool DuelGameMode::DartPrepaid() const {
  return _match && Core::DuelPaidMoves::IsPending(DuelHub::Service().get(), _match->Id, DuelMoveKind::Dart);
}

// Each press becomes one payment record, so that the same press is never refunded twice.
void DuelGameMode::ResolveHint(const std::optional<Game::ConsumeResourceModel>& paid, RevealDone done) {
  SendHint(paid ? std::make_shared<const Game::ConsumeResourceModel>(*paid) : nullptr, std::move(done)).Forget();
}

void DuelGameMode::ResolveDart(const std::optional<Game::ConsumeResourceModel>& paid, RemoveDone done) {
  SendDart(paid ? std::make_shared<const Game::ConsumeResourceModel>(*paid) : nullptr, std::move(done)).Forget();
}

// A payment kept from an earlier press goes first. If this press was paid for as well, the new
// payment is given back at once, so one move costs one payment: two presses at 50 coins, the first
// one kept, end with 50 coins spent.
DuelGameMode::Payment DuelGameMode::PaymentFor(Core::IDuelService* service, const std::string& matchId,
                                               DuelMoveKind move, Payment paid, Game::ResourceType booster) {
  if (!Core::DuelPaidMoves::IsPending(service, matchId, move)) return paid;
  Payment kept = Core::DuelPaidMoves::Take<Payment>(service, matchId, move);
  if (paid) DuelBoosterRefunds::Give(paid, booster);
  return kept;
}

// What was taken comes back as it was taken: coins for coins, the booster's item for an item.
std::optional<Game::AddResourceModel> DuelGameMode::RefundFor(const Payment& paid,
                                                              [[maybe_unused]] Game::ResourceType booster) {
  // A record that took nothing, such as one with an applied amount of 0, has nothing to give back.
  if (!paid || paid->appliedAmount < 1) return std::nullopt;
  return Game::AddResourceModel{
      .type = paid->type, .amount = paid->appliedAmount, .reason = "duelRefund", .source = "duel"};
}

Task<> DuelGameMode::SendHint(Payment paid, RevealDone done) {
  _hintInFlight = true;
  HintHandler::RefreshExternalAvailability();
  BeginWaiting(MoveButton::Hint);
  // The exception is held until the spinner, the flag and the buttons are back in order. Thrown
  // straight on, it would leave the hint button blocked by _hintInFlight.
  std::exception_ptr failure;
  try {
    co_await SendHintOnce(std::move(paid), std::move(done));
  } catch (...) {
    failure = std::current_exception();
  }
  EndWaiting(MoveButton::Hint);
  _hintInFlight = false;
  HintHandler::RefreshExternalAvailability();
  if (failure) std::rethrow_exception(failure);
}

Task<> DuelGameMode::SendDart(Payment paid, RemoveDone done) {
  _dartInFlight = true;
  HintHandler::RefreshExternalAvailability();
  BeginWaiting(MoveButton::Dart);
  // Held back for the same reason as in SendHint: the dart must not stay marked as in flight.
  std::exception_ptr failure;
  try {
    co_await SendDartOnce(std::move(paid), std::move(done));
  } catch (...) {
    failure = std::current_exception();
  }
  EndWaiting(MoveButton::Dart);
  _dartInFlight = false;
  HintHandler::RefreshExternalAvailability();
  if (failure) std::rethrow_exception(failure);
}

namespace {

/// What a kept payment gives back should the run end before its move is sent again.
Core::DuelPaidMoves::Refund StoredRefundOf(const DuelGameMode::Payment& paid, Game::ResourceType booster) {
  const std::optional<Game::AddResourceModel> refund = DuelGameMode::RefundFor(paid, booster);
  if (!refund) return {};
  return {.type = refund->type, .amount = refund->amount, .source = refund->source};
}

}  // namespace

bool DuelGameMode::KeepOrRefund(Core::IDuelService* service, const std::string& matchId, DuelMoveKind move, int round,
                                const Payment& paid, Game::ResourceType booster, DuelCode code) {
  // A move answered AccountChanged may have landed for the old account; one that never went out is given back.
  const bool kept = paid && Core::DuelPaidMoves::Keep(service, matchId, move, round, std::any(paid), {},
                                                      Core::DuelTier::None, StoredRefundOf(paid, booster));
  // A kept payment is not refunded as well, because the next press will use it.
  if (!kept && code != DuelCode::AccountChanged) DuelBoosterRefunds::Give(paid, booster);
  // Comes after the payment is settled, so leaving the round does not cost the player anything.
  // The answer tells the caller whether there is still a board to report to.
  if (!IsAlive()) return false;
  if (code == DuelCode::Offline) {
    Core::DuelToast::Show(Core::DuelMessages::BoosterNotSent);
  } else if (const std::optional<std::string_view> term = Core::DuelMessages::For(code)) {
    Core::DuelToast::Show(*term);
  }
  return true;
}

Task<> DuelGameMode::SendHintOnce(Payment paid, RevealDone done) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  const std::string matchId = _match ? _match->Id : std::string();
  const int round = _roundNumber;
  const DuelRound* played = Core::DuelMoves::Round(_match ? &*_match : nullptr, round);
  // Counted before sending, because the answer's match replaces the one counted here. It only
  // helps to choose the wording of a refusal.
  const int hintsBefore = played ? static_cast<int>(played->Hints.size()) : 0;
  paid = PaymentFor(service.get(), matchId, DuelMoveKind::Hint, std::move(paid), Game::ResourceType::Hint);
  // Registers the refund while the move is on its way; the ticket closes that entry when the
  // answer is in. It follows PaymentFor, so the entry stands for the payment that is really used.
  const int outTicket =
      Core::DuelPaidMoves::GoingOut(matchId, DuelMoveKind::Hint, round, StoredRefundOf(paid, Game::ResourceType::Hint));

  const Core::DuelHintResult answer = co_await SendMove<Core::DuelHintResult>(
      service, matchId, round, [service, matchId](int version) { return service->Hint(matchId, version); },
      &Core::DuelMoves::ShouldRetryBooster);
  Core::DuelPaidMoves::Answered(outTicket);

  const DuelCode code = answer.Code;
  const int length = _match ? _match->WordLength : Core::DuelRules::WordLength;
  const std::optional<char16_t> letter = code == DuelCode::Ok ? FirstUnit(answer.Hint.Letter) : std::nullopt;
  // These codes leave the move unsettled, so the payment is kept for the next press where possible
  // instead of being counted as spent or refused.
  if (Core::DuelMoves::StaysPending(code)) {
    if (KeepOrRefund(service.get(), matchId, DuelMoveKind::Hint, round, paid, Game::ResourceType::Hint, code)) {
      done(std::nullopt);
    }
    co_return;
  }
  // A letter the board cannot hold is no hint.
  if (!letter || answer.Hint.Index < 0 || answer.Hint.Index >= length) {
    // Refunded before the mode is checked: the player gets the payment back even after leaving the
    // round.
    DuelBoosterRefunds::Give(paid, Game::ResourceType::Hint);
    if (!IsAlive()) co_return;
    Core::DuelToast::Show(Core::DuelMoves::HintRefusalTerm(code, hintsBefore));
    // A new round may have been set up during the wait, and its hints are not used up by an answer
    // to the old one.
    if (Core::DuelMoves::HintsUsedUp(code) && _roundNumber == round) {
      _hintsUsedUpRound = round;
      HintHandler::RefreshExternalAvailability();
    }
    done(std::nullopt);
    co_return;
  }
  if (IsAlive()) done(Game::Board::HintData{.Letter = *letter, .Index = answer.Hint.Index});
}

Task<> DuelGameMode::SendDartOnce(Payment paid, RemoveDone done) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  const std::string matchId = _match ? _match->Id : std::string();
  const int round = _roundNumber;
  // Follows the same steps as SendHintOnce: choose the payment, register it, send, close the
  // ticket, then settle by the code.
  paid = PaymentFor(service.get(), matchId, DuelMoveKind::Dart, std::move(paid), Game::ResourceType::RemoveLetter);
  const int outTicket = Core::DuelPaidMoves::GoingOut(matchId, DuelMoveKind::Dart, round,
                                                      StoredRefundOf(paid, Game::ResourceType::RemoveLetter));

  const Core::DuelDartResult answer = co_await SendMove<Core::DuelDartResult>(
      service, matchId, round, [service, matchId](int version) { return service->Dart(matchId, version); },
      &Core::DuelMoves::ShouldRetryBooster);
  Core::DuelPaidMoves::Answered(outTicket);

  const DuelCode code = answer.Code;
  if (Core::DuelMoves::StaysPending(code)) {
    if (KeepOrRefund(service.get(), matchId, DuelMoveKind::Dart, round, paid, Game::ResourceType::RemoveLetter, code)) {
      done({});
    }
    co_return;
  }
  std::vector<char16_t> letters;
  if (code == DuelCode::Ok) {
    for (const std::string& dart : answer.Dart) {
      if (const std::optional<char16_t> letter = FirstUnit(dart)) letters.push_back(*letter);
    }
  }
  // An Ok without a single usable letter is treated like a refusal, so the player does not pay for
  // a dart that removes nothing.
  if (letters.empty()) {
    DuelBoosterRefunds::Give(paid, Game::ResourceType::RemoveLetter);
    if (!IsAlive()) co_return;
    Core::DuelToast::Show(Core::DuelMessages::For(code).value_or(Core::DuelMessages::Failed));
    if (Core::DuelMoves::HintsUsedUp(code) && _roundNumber == round) {
      _dartsUsedUpRound = round;
      HintHandler::RefreshExternalAvailability();
    }
    done({});
    co_return;
  }
  if (IsAlive()) done(std::move(letters));
}

// ---- Move-button spinners ----

void DuelGameMode::BeginWaiting(MoveButton button) {
  // Each start and each end raises the number, and the delayed routine shows the spinner only if
  // its own is still the latest. A start makes it 1, an answer within the delay makes it 2, and
  // the routine holding 1 shows nothing, so quick answers cause no flicker.
  const int ticket = ++_spinnerTickets[static_cast<std::size_t>(button)];
  StartRoutine(ShowSpinnerLater(button, ticket));
}

Routine DuelGameMode::ShowSpinnerLater(MoveButton button, int ticket) {
  co_await DelayRealtime(SpinnerAfterSeconds);
  if (_spinnerTickets[static_cast<std::size_t>(button)] != ticket) co_return;
  if (const Spinner spinner = SpinnerOf(button, true); spinner.spinner) spinner.spinner->Show(true, spinner.label);
}

void DuelGameMode::EndWaiting(MoveButton button) {
  ++_spinnerTickets[static_cast<std::size_t>(button)];
  // Passes false for make, so that hiding does not create a spinner where none was ever shown.
  if (const Spinner spinner = SpinnerOf(button, false); spinner.spinner) spinner.spinner->Show(false, nullptr);
}

void DuelGameMode::StopSpinners() {
  EndWaiting(MoveButton::Submit);
  EndWaiting(MoveButton::Hint);
  EndWaiting(MoveButton::Dart);
}

// Searches inactive children too, as the buttons may be hidden by then. Only the submit button
// hands over a label; for the others it stays null.
DuelGameMode::Spinner DuelGameMode::SpinnerOf(MoveButton button, bool make) {
  Game::Board::NewInGameView* view = InGameView();
  if (!view) return {};
  Node& screen = view->GetNode();
  Node* anchor = nullptr;
  Graphic* label = nullptr;
  switch (button) {
    case MoveButton::Submit:
      if (auto* submit = screen.GetInChildren<Game::Board::NewSubmitButton>(Search::IncludeInactive)) {
        anchor = &submit->BusyAnchor();
        label = &submit->Label();
      }
      break;
    case MoveButton::Hint:
      if (auto* hint = screen.GetInChildren<Game::Board::RevealLetterHintButton>(Search::IncludeInactive)) {
        anchor = &hint->BusyAnchor();
      }
      break;
    case MoveButton::Dart:
      if (auto* dart = screen.GetInChildren<Game::Board::RemoveLettersHintButton>(Search::IncludeInactive)) {
        anchor = &dart->BusyAnchor();
      }
      break;
  }
  return {Ui::DuelBusySpinner::On(anchor, make), label};
}

void DuelGameMode::Sending(bool sending) {
  // A count and not a flag, because a guess and a booster can be on their way together; the HUD
  // shows sending until the last one reports back. It does not fall below zero.
  _sendingMoves = std::max(0, _sendingMoves + (sending ? 1 : -1));
  if (Ui::DuelRoundHud* hud = _hud.Get()) hud->SetSending(_sendingMoves > 0);
}

}  // namespace Brackenhold::Duels
