/*
 * Collects typed letters in a guess state shared through State() and settles the guess when it is
 * submitted. Each added or removed letter leads to CheckForWord, which reports the input as
 * incomplete, a word or not a word. A submitted word goes to the resolver if one is set, otherwise
 * past the tutorial to the normal or hard mode check; a submitted non-word is refused, unless a
 * resolver has yet to judge it. The resolver's verdict returns through OnResolverAnswer. A fully
 * correct guess locks the input and finishes the level, unless the tutorial takes the win.
 */
#include "game/board/input/player_input_handler.h"

#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "foundation/events/game_event_listener.h"
#include "game/board/guess_events.h"
#include "game/board/hard_mode.h"
#include "game/language/language_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "game/words/rules/word_normalize_util.h"
#include "game/words/word_letter_validator.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Game::Board {
namespace {

/// A tutorial that is showing something may hold the keys still.
bool TutorialBlocksTyping() {
  // Without a tutorial gate typing is free.
  const ITutorialGate* tutorial = TutorialGate();
  return tutorial && !tutorial->CanTypeInTutorial();
}

/// True when a tutorial takes the guess: it was the wrong one, and the tutorial corrects the player.
bool TutorialIntercepts(const std::u16string& rawGuess, bool isMeaningfulWord, const std::string& language) {
  ITutorialGate* tutorial = TutorialGate();
  return tutorial && tutorial->TryInterceptTutorialGuessSubmit(Text::ToUtf8(rawGuess), isMeaningfulWord, language);
}

}  // namespace
PerRun<PlayerInputHandler::GuessState> PlayerInputHandler::guessState;

std::string PlayerInputHandler::CurrentNormalizedGuess() {
  return WordNormalizeUtil::NormalizeStringAllLanguages(Text::Join(State().currentInputLetters, ""),
                                                        Localization::Language());
}

void PlayerInputHandler::OnCreated() {
  Listen(this, *onKeyboardSingleOutput, &PlayerInputHandler::ListenToPlayerInput);
  Listen(this, *onLastCharacterRemoved, &PlayerInputHandler::ListenToLastCharacterRemoved);
  Listen(this, *onInputToggle, &PlayerInputHandler::SetInputAllow);
  Listen(this, *onSubmitCorrectWord, &PlayerInputHandler::SubmitCorrectWord);
  Listen(this, *onSubmitWrongWord, &PlayerInputHandler::SubmitWrongWord);
  Listen(this, *loadLevelGameEvent, &PlayerInputHandler::CleanUp);
}

void PlayerInputHandler::OnActivated() {
  State().playerInput.clear();
  SetInputAllow(true);
}

std::u16string_view PlayerInputHandler::CurrentWord() { return loadLevelVariable->Value().CurrentWord; }

std::string PlayerInputHandler::LanguageName() { return CurrentLanguageName(); }

// The language is part of the key, so a refusal in one language does not block the same letters in
// another.
std::string PlayerInputHandler::RefusalKey() {
  const std::string language = LanguageName();
  return language + ":" + Text::ToUtf8(WordNormalizeUtil::NormalizeStringAllLanguages(State().playerInput, language));
}

// With an empty current word this is true even for empty input, so no letter is accepted then.
bool PlayerInputHandler::IsFull() { return State().playerInput.size() >= CurrentWord().size(); }

void PlayerInputHandler::ListenToPlayerInput(char16_t letter) {
  GuessState& state = State();
  if (TutorialBlocksTyping() || IsFull() || !state.isInputAllow) return;
  // Raised before the letter is stored, so a listener that reads the input still sees it without
  // the new letter. Removal follows the same order: the event goes out while the letter is still
  // there.
  onPlayerAddedCharacter->Raise(letter);
  state.playerInput.push_back(letter);
  CheckForWord();
}

void PlayerInputHandler::ListenToLastCharacterRemoved() {
  GuessState& state = State();
  if (TutorialBlocksTyping() || state.playerInput.empty() || !state.isInputAllow) return;
  onPlayerRemovedCharacter->Raise(state.playerInput.back());
  state.playerInput.pop_back();
  CheckForWord();
}

void PlayerInputHandler::CheckForWord() const {
  if (!IsFull()) {
    onPlayerNotCompletedWord->Raise();
  } else if (CheckPlayerInput()) {
    onPlayerCreatedMeaningfulWord->Raise();
  } else {
    onPlayerCreatedMeaninglessWord->Raise();
  }
}

bool PlayerInputHandler::CheckPlayerInput() {
  const GuessState& state = State();
  // A refusal by the server outranks the local dictionary, but only while a resolver is set.
  if (state.resolver && state.refusedByServer.contains(RefusalKey())) return false;
  const std::string language = LanguageName();
  return WordValidatorCached::IsValidWord(WordNormalizeUtil::NormalizeStringAllLanguages(state.playerInput, language),
                                          language, static_cast<int>(CurrentWord().size()));
}

void PlayerInputHandler::SubmitCorrectWord() {
  // A copy, so that clearing the shared input does not change the text being passed on.
  const std::u16string rawGuess = State().playerInput;
  // With a resolver set, neither the tutorial nor the local mode checks see this guess.
  if (State().resolver) {
    SubmitToResolver(rawGuess, false);
    return;
  }
  if (TutorialIntercepts(rawGuess, true, LanguageName())) {
    Refuse();
    return;
  }
  if (hardModeStatus->Value()) {
    HandleHardMode();
  } else {
    HandleNormalMode();
  }
}

void PlayerInputHandler::SubmitWrongWord() {
  const GuessState& state = State();
  if (TutorialIntercepts(state.playerInput, false, LanguageName())) {
    Refuse();
    return;
  }
  // A word already refused is not sent again. OnResolverAnswer relies on this: it records the
  // refusal and then calls this method, which falls through to Refuse instead of asking once more.
  if (state.resolver && IsFull() && !state.refusedByServer.contains(RefusalKey())) {
    SubmitToResolver(state.playerInput, true);
    return;
  }
  Refuse();
}

void PlayerInputHandler::Refuse() const {
  // Goes out before the clearing, while the letters can still be read; the event after it reports
  // the now empty input.
  onPlayerClearedWord->Raise();
  State().playerInput.clear();
  onPlayerNotCompletedWord->Raise();
}

void PlayerInputHandler::HandleNormalMode() const {
  const std::u16string target = WordNormalizeUtil::NormalizeStringAllLanguages(CurrentWord(), LanguageName());
  const GuessFeedback feedback = WordLetterValidator::ValidateWord(target, State().playerInput);
  RaisePlayerGuessedWord(feedback);
  onPlayerSubmittedCorrectWord->Raise(feedback);
  // Cleared last, so that listeners of both events still find the guess in the state.
  State().playerInput.clear();
}

void PlayerInputHandler::HandleHardMode() const {
  const std::u16string target = WordNormalizeUtil::NormalizeStringAllLanguages(CurrentWord(), LanguageName());
  const WordLetterValidator::HardModeVerdict verdict =
      WordLetterValidator::ValidateWordHardMode(target, State().playerInput);
  // A rejected guess stays in the input, so the player can change it instead of typing it again.
  // Only the first offending letter is reported.
  if (!verdict.IsAccepted()) {
    onPlayerSubmittedInvalidWord->Raise(verdict.invalidLetters.front());
    return;
  }
  onPlayerSubmittedCorrectWord->Raise(verdict.validLetters);
  RaisePlayerGuessedWord(verdict.validLetters);
  State().playerInput.clear();
}

// Empty feedback passes too, as all_of is true for an empty range.
bool PlayerInputHandler::IsPlayerGuessWord(const GuessFeedback& feedback) {
  return std::ranges::all_of(feedback, [](const auto& record) { return record.letterStatus == LetterStatus::Correct; });
}

void PlayerInputHandler::RaisePlayerGuessedWord(const GuessFeedback& feedback) const {
  if (!IsPlayerGuessWord(feedback)) return;
  // Locked before the finish is announced, so that no letter gets in after the winning guess.
  SetInputAllow(false);
  WordLetterValidator::ClearRevealedLetters();
  // A tutorial that watches a free guess keeps the level from finishing, and records the win itself.
  ITutorialGate* tutorial = TutorialGate();
  if (tutorial && tutorial->TryHandleTutorialFreeGuessWin()) return;
  onGameFinished->Raise();
}

void PlayerInputHandler::SubmitToResolver(const std::u16string& rawGuess, bool packLacksIt) {
  // One request at a time: a submit made while an answer is pending or input is locked is dropped.
  if (_waitingForResolver || !State().isInputAllow) return;
  _waitingForResolver = true;
  SetInputAllow(false);
  // Called through a copy, so the function stays alive during the call even if the one in the
  // state is replaced.
  const Resolver resolver = State().resolver;
  resolver(rawGuess, ResolverCompletion{this, [this, packLacksIt](const GuessFeedback* answer) {
                                          OnResolverAnswer(answer, packLacksIt);
                                        }});
}

// Tells three outcomes apart: null means no verdict, the NotAWord object means a refusal, and
// anything else is the feedback for the guess.
void PlayerInputHandler::OnResolverAnswer(const GuessFeedback* answer, bool packLacksIt) {
  _waitingForResolver = false;
  if (!answer) {
    SetInputAllow(true);
    // The letters are kept after a missing verdict. For a word the pack lacks, the input's status
    // is raised again so that listeners show it as it was before the request.
    if (packLacksIt) CheckForWord();
    return;
  }
  // Compared by address, not by content, so a resolver has to pass on that very object to refuse a
  // word.
  if (answer == &NotAWord()) {
    // Recorded before SubmitWrongWord is called, or the word would be sent to the resolver again.
    // The key is built from the current input, which must therefore not be cleared yet.
    State().refusedByServer.insert(RefusalKey());
    SetInputAllow(true);
    SubmitWrongWord();
    return;
  }
  // A copy, so the feedback stays valid while listeners run, whatever becomes of the resolver's
  // own.
  const GuessFeedback feedback = *answer;
  onPlayerSubmittedCorrectWord->Raise(feedback);
  RaisePlayerGuessedWord(feedback);
  State().playerInput.clear();
}

// Clears only the typed letters; words refused by the server stay remembered into the next level.
void PlayerInputHandler::CleanUp(const LoadLevelDataModel& /*level*/) { State().playerInput.clear(); }

}  // namespace Brackenhold::Game::Board
