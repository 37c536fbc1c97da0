// The owner of the letters typed into the current row. It takes letters and deletes from the keyboard, says after
// each change whether the row is incomplete, a word or no word, and on submit turns the row into a guess: for the
// tutorial to intercept, for a duel's resolver, or validated here against the hidden word, in normal or hard mode.
//
// The guess state is the run's, shared by every instance; an instance carries only its wiring and a pending answer.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "game/modes/level_events.h"

namespace Brackenhold::Game::Board {

class PlayerInputHandler final : public Component {
 public:
  /// Receives the feedback of the server, `&NotAWord()` for a word that the server does not know, or null when the
  /// move failed.
  using ResolverCompletion = Delegate<const GuessFeedback*>;
  /// Takes the raw typed guess.
  using Resolver = Delegate<std::u16string, ResolverCompletion>;

  static void SetInputAllow(bool allow) { State().isInputAllow = allow; }
  static bool IsInputAllowed() { return State().isInputAllow; }
  static const Resolver& ExternalGuessResolver() { return State().resolver; }
  static void SetExternalGuessResolver(Resolver resolver) { State().resolver = std::move(resolver); }
  /// The answer by which a resolver says "not a word". It is known by its address, never by its content.
  static const GuessFeedback& NotAWord() { return State().notAWord; }
  static void ForgetRefusals() { State().refusedByServer.clear(); }
  static const std::set<std::string>& RefusedByServer() { return State().refusedByServer; }
  static std::string CurrentNormalizedGuess();
  static void ClearCurrentInput() { State().currentInputLetters.clear(); }
  /// The letters typed into the current row.
  static const std::u16string& GetPlayerInput() { return State().playerInput; }

  /// A duel's server holds the submitted row and has not answered yet.
  bool WaitingForResolver() const { return _waitingForResolver; }

  void ListenToPlayerInput(char16_t letter);
  void ListenToLastCharacterRemoved();
  void SubmitCorrectWord();
  void SubmitWrongWord();
  void CleanUp(const LoadLevelDataModel& level);

 private:
  struct GuessState {
    std::u16string playerInput;
    bool isInputAllow = false;
    Resolver resolver;
    const GuessFeedback notAWord;
    std::set<std::string> refusedByServer;
    /// Read by `CurrentNormalizedGuess`; nothing in the game fills it.
    std::vector<std::string> currentInputLetters;
  };

  static GuessState& State() { return *guessState; }
  static PerRun<GuessState> guessState;

  void OnCreated() override;
  void OnActivated() override;

  static std::u16string_view CurrentWord();
  static std::string LanguageName();
  static std::string RefusalKey();
  static bool IsFull();

  void CheckForWord() const;
  static bool CheckPlayerInput();
  void SubmitToResolver(const std::u16string& rawGuess, bool packLacksIt);
  void OnResolverAnswer(const GuessFeedback* answer, bool packLacksIt);
  void Refuse() const;
  void HandleNormalMode() const;
  void HandleHardMode() const;
  void RaisePlayerGuessedWord(const GuessFeedback& feedback) const;
  static bool IsPlayerGuessWord(const GuessFeedback& feedback);

  bool _waitingForResolver = false;
};

}  // namespace Brackenhold::Game::Board
