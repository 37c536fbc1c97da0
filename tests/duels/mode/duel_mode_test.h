// A duel round on the real board against a scripted duel service: the test says what each move is answered.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "duels/core/duel_messages.h"
#include "duels/core/duel_session.h"
#include "duels/hub/duel_hub.h"
#include "duels/hub/fake_duel_service.h"
#include "duels/mode/duel_game_mode.h"
#include "duels/ui/duel_ui_config.h"
#include "duels/ui/views/duel_round_hud.h"
#include "game/board/hints/hint_handler.h"
#include "game/board/views/new_in_game_view.h"
#include "game/resources/ability_handler.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_variable.h"
#include "game/words/word_validator_cached.h"
#include "support/screen_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {

/// Answers each guess, hint and dart with the next answer the test queued; with none queued, the move hangs.
class ScriptedDuelService final : public FakeDuelService {
 public:
  struct Sent {
    std::string matchId;
    int version = 0;
    std::string word;
    std::string id;
  };

  std::deque<Duels::Core::DuelGuessResult> guesses;
  std::deque<Duels::Core::DuelHintResult> hints;
  std::deque<Duels::Core::DuelDartResult> darts;
  /// A hint answered Offline stays pending under an id, as the matches client keeps a move that went out.
  bool hintsGoOut = false;
  std::vector<Sent> sentGuesses;
  int sentHints = 0;
  int sentDarts = 0;
  int seen = 0;

  Task<Duels::Core::DuelGuessResult> Guess(std::string matchId, int version, std::string word,
                                           std::string id) override {
    sentGuesses.push_back({matchId, version, word, id});
    return Next(guesses);
  }
  Task<Duels::Core::DuelHintResult> Hint(std::string, int) override {
    ++sentHints;
    const bool offline = !hints.empty() && hints.front().Code == Duels::Core::DuelCode::Offline;
    if (hintsGoOut && offline) {
      pending = "hint-1";
    } else {
      pending.reset();
    }
    return Next(hints);
  }
  Task<Duels::Core::DuelDartResult> Dart(std::string, int) override {
    ++sentDarts;
    return Next(darts);
  }
  Task<Duels::Core::DuelResult> Seen(std::string, int) override {
    ++seen;
    return Done<Duels::Core::DuelResult>();
  }

 private:
  template <class T>
  static Task<T> Next(std::deque<T>& answers) {
    if (answers.empty()) return TaskSource<T>().GetTask();
    T answer = std::move(answers.front());
    answers.pop_front();
    return Done<T>(std::move(answer));
  }
};

class DuelModeTest : public ScreenTest {
 protected:
  using DuelMatch = Duels::Core::DuelMatch;
  using DuelRound = Duels::Core::DuelRound;
  using DuelRoundMode = Duels::Core::DuelRoundMode;

  void OnRunStarted() override;
  void TearDown() override;

  /// A live match of two players in its first round, whose guesser is the player when `myTurn`.
  static DuelMatch Match(bool myGuess = true);
  static Duels::Core::DuelGuess Row(std::string word, std::string pattern) {
    return {std::move(word), std::move(pattern)};
  }
  /// An answer to a guess, with the match as it stands after it.
  static Duels::Core::DuelGuessResult Answer(DuelMatch match, std::string word, std::string pattern, bool roundOver);

  /// The level flow's start of a round in that mode, and `settle` seconds of play.
  Duels::DuelGameMode& Start(const DuelMatch& match, DuelRoundMode mode, double settle = 1.5);
  /// Types on the board's keyboard and submits.
  void Guess(std::u16string_view word);
  /// Presses the lamp or the dart, as a player does.
  void PressHint() { Tap("LampButton"); }
  void PressDart() { Tap("DartButton"); }
  int Balance(Game::ResourceType type) const { return Game::VariableOf(type).Value().currentValue; }
  void SetBalance(Game::ResourceType type, int amount);
  /// The data of the last show request for `panelId`, or null.
  template <class T>
  const T* Shown(std::string_view panelId) const {
    for (auto request = shownPanels.rbegin(); request != shownPanels.rend(); ++request) {
      if (request->panelId == panelId) return request->data.As<T>();
    }
    return nullptr;
  }
  bool WasShown(std::string_view panelId) const;

  std::shared_ptr<ScriptedDuelService> service = std::make_shared<ScriptedDuelService>();
  Duels::DuelGameMode* mode = nullptr;
  std::vector<std::string> toasts;
  std::vector<Game::AddResourceModel> refunds;
  std::vector<Ui::PanelShowRequest> shownPanels;
  int gameOvers = 0;
};

}  // namespace Brackenhold::Testing
