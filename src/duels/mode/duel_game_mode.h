// Plays one duel round on the ordinary board. The hidden word never reaches the device: the board holds question
// marks, every full row goes to the duel service, whose letter pattern colours it, and the service decides when the
// round is over. The same board shows the opponent guessing the player's word live (Watch) and replays a finished one
// (Replay). The round's two boosters are moves of the service too: their payments are kept for a resend while the
// move may have gone out, and given back once when it surely did not land. The mode saves nothing: the service's
// match is the round's only state, and the board is rebuilt from it at every set-up.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "duels/core/duel_compliments.h"
#include "duels/core/duel_records.h"
#include "duels/core/duel_service.h"
#include "engine/scene/component.h"
#include "game/board/compliments/compliment_data.h"
#include "game/board/hints/hint_events.h"
#include "game/board/input/player_input_handler.h"
#include "game/modes/i_game_mode.h"
#include "game/resources/resource_events.h"

namespace Brackenhold::Pelm::Matches::Logic {
class MatchPoller;
}  // namespace Brackenhold::Pelm::Matches::Logic

namespace Brackenhold::Duels::Ui {
class DuelBusySpinner;
class DuelRoundHud;
}  // namespace Brackenhold::Duels::Ui

namespace Brackenhold::inline Engine {
class Graphic;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Game::Board {
class NewInGameView;
class NewWordsTable;
}  // namespace Brackenhold::Game::Board

namespace Brackenhold::Duels {

class DuelGameMode final : public Component, public Game::IGameMode {
 public:
  /// A press of a booster button and what it paid; one record per press, so that a refund is given once.
  using Payment = std::shared_ptr<const Game::ConsumeResourceModel>;

  struct Wiring {
    /// The head-up display laid over the board; none in a test that needs no display.
    Ui::DuelRoundHud& (*hudTemplate)(Node& parent) = nullptr;
  };

  enum class MoveButton { Submit = 0, Hint = 1, Dart = 2 };

  static constexpr std::u16string_view Placeholder = u"?";
  static constexpr std::string_view SaveKeyName = "Duel_Key";
  static constexpr double FirstRowDelay = 0.9;
  static constexpr double ReplayRowDelay = 0.6;
  static constexpr double WatchRowDelay = 0.2;
  static constexpr float ReplayRevealSpeed = 1.2f;
  static constexpr double SummaryDelay = 1.6;
  static constexpr float BoardInset = 150;
  static constexpr double SpinnerAfterSeconds = 0.25;
  static constexpr std::size_t MaxGuessIdLength = 64;
  static constexpr double BoardTimeout = 10;
  static constexpr int SettleFrames = 10;
  static constexpr double SettleSeconds = 0.3;
  static constexpr double SummaryFreshSeconds = 15;
  static constexpr double SummaryReadWaitSeconds = 3;
  static constexpr double NoMatchLeaveDelay = 0.1;

  explicit DuelGameMode(Wiring wiring);

  /// Seconds of real time; every move's patience runs on it.
  static double Clock();
  /// The client move id of a guess: the same for every resend of one guess at one row.
  static std::string DuelGuessId(const std::string& matchId, int round, int rowsOnBoard, std::string_view word);
  /// A mode exists that shows that round of that match.
  static bool OnScreen(const std::string& matchId, int round);
  /// The payment that goes with a booster's send: the one kept for its pending move, if the service holds one, in
  /// which case this press's own payment is given back at once.
  static Payment PaymentFor(Core::IDuelService* service, const std::string& matchId, Core::DuelMoveKind move,
                            Payment paid, Game::ResourceType booster);
  /// None without a payment, or when nothing was taken.
  static std::optional<Game::AddResourceModel> RefundFor(const Payment& paid, Game::ResourceType booster);

  // The level flow's interface.
  void InitializeLevel(Game::LoadLevelDataModel level) override;
  void WinLevel() override {}
  void LoseLevel() override {}
  void RestartLevel() override;
  void PauseLevel() override {}
  void ResumeLevel() override {}
  void UpdateLevel() override {}
  std::u16string GetCurrentWord() const override;
  bool CheckGuess(const Game::GuessFeedback& guess) const override;
  int CalculateScore(bool isWin, int attemptsUsed, int maxAttempts) const override;
  int CalculatePrize(bool, int, int) const override { return 0; }
  int CalculateXpPrize(bool, int, int) const override { return 0; }
  void SubscribeToEvents() override;
  void UnsubscribeToEvents() override;
  Node& currentSceneObject() const override { return GetNode(); }
  std::string SaveKey() const override { return std::string(SaveKeyName); }
  Game::LevelSaveDataModel GetLevelSaveDataModel() const override { return _saveData; }
  /// The service's match is the round's only state.
  void SaveLevelSaveDataModel(const Game::LevelSaveDataModel&) override {}
  void SubmitNewRecord(Game::Result) override {}

  /// Builds the board for a mode from the match: the given round, or the one the mode plays.
  void Setup(Core::DuelRoundMode mode, std::optional<Game::LoadLevelDataModel> model,
             std::optional<Core::DuelRound> roundOnBoard);
  /// The input handler's resolver in Guess mode.
  void ResolveGuess(std::u16string raw, Game::Board::PlayerInputHandler::ResolverCompletion done);
  void ExitToLobby();
  void SkipReplay();

  void OnMatchUpdated(const Core::DuelMatch& match);
  void OnHubChanged();
  void OnRowShown();
  void OnGuessRevealed(const Game::Board::ComplimentData& data);

  void BeginWaiting(MoveButton button);
  void EndWaiting(MoveButton button);
  void StopSpinners();
  void Sending(bool sending);

  // The booster hooks.
  bool HintAllowed() const;
  bool DartAllowed() const;
  bool HintPrepaid() const;
  bool DartPrepaid() const;
  void ResolveHint(const std::optional<Game::ConsumeResourceModel>& paid,
                   std::function<void(std::optional<Game::Board::HintData>)> done);
  void ResolveDart(const std::optional<Game::ConsumeResourceModel>& paid,
                   std::function<void(std::vector<char16_t>)> done);

  const std::optional<Core::DuelMatch>& Match() const { return _match; }
  Core::DuelRoundMode Mode() const { return _mode; }
  int RoundNumber() const { return _roundNumber; }
  int RowsOnBoard() const { return _rowsOnBoard; }
  bool RoundOver() const { return _roundOver; }
  bool SummaryShown() const { return _summaryShown; }
  Ui::DuelRoundHud* Hud() const { return _hud.Get(); }

 private:
  using RevealDone = std::function<void(std::optional<Game::Board::HintData>)>;
  using RemoveDone = std::function<void(std::vector<char16_t>)>;

  void LateTick() override;
  void OnDestroyed() override;

  // Set-up and the board.
  void AttachHud();
  void RestoreBoard();
  void ShowKeyboard(bool show) const;
  void ShowBottomButtons(bool show) const;
  void RefreshHud();
  const Core::DuelRound* RoundOnBoard() const;
  Game::Board::NewInGameView* InGameView();
  Game::Board::NewWordsTable* WordsTable();
  void InstallHooks();
  void ReleaseHooks();

  // Polling and the match's versions.
  void StartPolling(Core::DuelPresence presence);
  void StopPolling();
  void Adopt(const Core::DuelMatch& match);
  void CatchUpRows(const std::optional<Core::DuelMatch>& match);
  bool QueueRows(const Core::DuelMatch& match);
  void Ended(const Core::DuelMatch& match);

  template <class Result>
  Task<Result> SendMove(std::shared_ptr<Core::IDuelService> service, std::string matchId, int round,
                        std::function<Task<Result>(int version)> send,
                        bool (*retry)(const Core::DuelMatchResult* answer));

  // Guesses.
  Task<> SendGuess(std::u16string raw, Game::Board::PlayerInputHandler::ResolverCompletion done);
  void EndGuessing();

  // Watching and replaying.
  void StartReveal(double delay);
  Routine RevealQueued(double delay);
  void RevealNext();
  void ShowWholeRound(const Core::DuelRound& round);

  // The round's end.
  void ShowCompliment(std::optional<Core::DuelComplimentMoment> moment);
  bool TryShowMatchCompliment();
  bool TryPlayWinCelebration(bool solved);
  void ScheduleSummary();
  void ShowSummaryAfterPlayOut();
  void ShowSummaryIn(double seconds);
  Routine ShowSummaryLater(double seconds);
  void CancelSummary();
  void ShowSummary();
  void ShowMatchOver();
  Task<> ContinueIfLive(std::function<void()> next);
  void OpenPickerNext();
  void ContinueAfterReplay();
  void NoteSeen();
  void NoteReplaySeen();
  void Exit();
  void OnDuelHome();

  // Boosters.
  Task<> SendHint(Payment paid, RevealDone done);
  Task<> SendHintOnce(Payment paid, RevealDone done);
  Task<> SendDart(Payment paid, RemoveDone done);
  Task<> SendDartOnce(Payment paid, RemoveDone done);
  /// Keeps a payment for its pending move, or gives it back when nothing went out; answers whether the mode is there
  /// to say so.
  bool KeepOrRefund(Core::IDuelService* service, const std::string& matchId, Core::DuelMoveKind move, int round,
                    const Payment& paid, Game::ResourceType booster, Core::DuelCode code);

  struct Spinner {
    Ui::DuelBusySpinner* spinner = nullptr;
    /// Hidden while the spinner shows.
    Graphic* label = nullptr;
  };
  /// The button's spinner, made when asked; none without the board or the button.
  Spinner SpinnerOf(MoveButton button, bool make);
  Routine ShowSpinnerLater(MoveButton button, int ticket);

  Wiring _wiring;
  std::optional<Core::DuelMatch> _match;
  Core::DuelRoundMode _mode = Core::DuelRoundMode::Guess;
  int _session = 0;
  int _roundNumber = 0;
  int _rowsOnBoard = 0;
  std::deque<Core::DuelGuess> _rowsToShow;
  bool _revealing = false;
  bool _roundOver = false;
  bool _summaryShown = false;
  bool _matchOverShown = false;
  double _summaryShownAt = 0;
  bool _summaryScheduled = false;
  bool _replayNoted = false;
  bool _winCelebrationPlayed = false;
  bool _matchComplimentShown = false;
  int _complimentRows = 0;
  double _complimentUntil = 0;
  std::optional<Core::DuelGuessOutcome> _lastOutcome;
  Handle<Ui::DuelRoundHud> _hud;
  double _hudScoreUntil = 0;
  Game::LevelSaveDataModel _saveData;
  Handle<Node> _board;
  bool _boardMoved = false;
  RoutineHandle _reveal;
  RoutineHandle _summaryCall;
  bool _firstRevealPending = false;
  bool _guessInFlight = false;
  std::array<int, 3> _spinnerTickets{};
  Handle<Game::Board::NewInGameView> _inGameView;
  Handle<Game::Board::NewWordsTable> _wordsTable;
  int _hintsUsedUpRound = -1;
  int _dartsUsedUpRound = -1;
  std::shared_ptr<Pelm::Matches::Logic::MatchPoller> _poller;
  bool _leftForOff = false;
  std::shared_ptr<Core::IDuelService> _roundService;
  bool _hintInFlight = false;
  bool _dartInFlight = false;
  int _sendingMoves = 0;
};

/// The template the level manager makes the duel mode from: the mode with its head-up display.
Game::IGameMode& BuildDuelGameMode(Node& parent);

}  // namespace Brackenhold::Duels
