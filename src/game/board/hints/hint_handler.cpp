/*
 * Tracks which positions of the hidden word are known and which keyboard letters can still be
 * removed, and serves both hint requests from that. Level loads, accepted guesses and the return
 * of typing lead to a new evaluation, which raises a toggle event for the buttons. A request goes
 * to an external hook if one is installed; otherwise it is checked again, carried out here and
 * published as a result event. Known positions are overwritten in a working copy of the word, so a
 * letter has to be read before its position is marked.
 */
#include "game/board/hints/hint_handler.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "game/board/guess_events.h"
#include "game/board/hints/reveal_letter_hint_selector.h"
#include "game/board/keyboard/lurbin_keyboard_letter_key.h"
#include "game/language/language_events.h"
#include "game/words/rules/word_normalize_util.h"
#include "meta/tutorial/hooks/tutorial_events.h"

namespace Brackenhold::Game::Board {
namespace {

// Borrows the save from the shared level variable, and is null when the level has none. The
// pointer is for use within a call and not for keeping.
const LevelSaveDataModel* SaveOfLevel() { return loadLevelVariable->Value().SaveData.get(); }

bool Contains(const std::vector<char16_t>& letters, char16_t letter) {
  return std::ranges::find(letters, letter) != letters.end();
}

}  // namespace

PerRun<Event<>> HintHandler::ExternalAvailabilityChanged;
PerRun<HintHandler::ExternalHooks> HintHandler::external;
PerRun<std::optional<ConsumeResourceModel>> HintHandler::_paymentInUse;

void HintHandler::Use(std::optional<ConsumeResourceModel> payment, const std::function<void()>& raise) {
  // Puts the earlier payment back when the scope ends, also when the raise throws. A use started
  // inside another one therefore gives the outer payment back. The payment is only there during
  // the raise, so a hook that answers later has to keep its own copy.
  struct Restore {
    std::optional<ConsumeResourceModel> previous;
    ~Restore() { *_paymentInUse = std::move(previous); }
  } restore{std::exchange(*_paymentInUse, std::move(payment))};
  raise();
}

// Plain callbacks, registered when the scene starts: the keyboard, shown later, hears a level load first and has
// published its keys by the time this evaluates.
void HintHandler::OnActivated() {
  onTryUsingRevealLetterHint->RegisterListener({this, &HintHandler::RevealOneLetter});
  onTryUsingRemoveLettersHint->RegisterListener({this, &HintHandler::RemoveSomeLetters});
  onPlayerSubmittedCorrectWord->RegisterListener({this, &HintHandler::ObservePlayerGuess});
  loadLevelGameEvent->RegisterListener({this, &HintHandler::ListenToLoadLevel});
  onInputToggle->RegisterListener({this, &HintHandler::OnInputToggle});
  ExternalAvailabilityChanged->Add({this, &HintHandler::OnExternalAvailabilityChanged});
}

// Each registration in OnActivated needs its counterpart here, or the events would go on calling a
// handler that is no longer active.
void HintHandler::OnDeactivated() {
  onTryUsingRevealLetterHint->UnregisterListener({this, &HintHandler::RevealOneLetter});
  onTryUsingRemoveLettersHint->UnregisterListener({this, &HintHandler::RemoveSomeLetters});
  onPlayerSubmittedCorrectWord->UnregisterListener({this, &HintHandler::ObservePlayerGuess});
  loadLevelGameEvent->UnregisterListener({this, &HintHandler::ListenToLoadLevel});
  onInputToggle->UnregisterListener({this, &HintHandler::OnInputToggle});
  ExternalAvailabilityChanged->Remove({this, &HintHandler::OnExternalAvailabilityChanged});
}

std::u16string HintHandler::HiddenWord() {
  const std::u16string& word = currentWordVariable->Value();
  // A duel's word is a placeholder that the server stands behind.
  if (gameModeVariable->Value() == GameMode::Duel) return word;
  return WordNormalizeUtil::NormalizeStringAllLanguages(word, CurrentLanguageName());
}

std::vector<char16_t>& HintHandler::RevealedLetters() {
  // Built on first use after a load, because ListenToLoadLevel only clears it. Having a value
  // therefore also tells the other methods that a level has been evaluated.
  if (!_revealedLetters) {
    const std::u16string word = HiddenWord();
    _revealedLetters.emplace(word.begin(), word.end());
  }
  return *_revealedLetters;
}

bool HintHandler::IsPositionAlreadyGuessed(const LevelSaveDataModel& save, int position) {
  return std::ranges::any_of(save.guesses, [position](const GuessFeedback& guess) {
    // The length check guards against a guess shorter than the position asked for.
    return position < static_cast<int>(guess.size()) && guess[position].letterStatus == LetterStatus::Correct;
  });
}

bool HintHandler::IsKnownFromSave(int position) {
  const LevelSaveDataModel* save = SaveOfLevel();
  if (!save) return false;
  const auto isPosition = [position](const HintSaveData& hint) { return hint.Index == position; };
  // A position is known if a hint revealed it or if any saved guess had it green.
  return std::ranges::any_of(save->revealedLetters, isPosition) || IsPositionAlreadyGuessed(*save, position);
}

void HintHandler::Mark(int position) {
  std::vector<char16_t>& letters = RevealedLetters();
  // Positions outside the word are ignored, which matters for an index that comes from an external
  // hook.
  if (position >= 0 && position < static_cast<int>(letters.size())) letters[position] = kKnownMarker;
}

// Called for its side effect: collecting the candidates also marks the positions that the save
// knows.
void HintHandler::MarkAlreadyKnownRevealPositions() { CollectRevealCandidates(); }

std::vector<int> HintHandler::CollectRevealCandidates() {
  std::vector<int> candidates;
  std::vector<char16_t>& letters = RevealedLetters();
  for (int position = 0; position < static_cast<int>(letters.size()); ++position) {
    if (letters[position] == kKnownMarker) continue;
    // The save is consulted only for positions not yet marked. For CRANE with a green at 0 and a
    // saved hint at 3, entries 0 and 3 become markers and the candidates are 1, 2 and 4.
    if (IsKnownFromSave(position)) {
      letters[position] = kKnownMarker;
    } else {
      candidates.push_back(position);
    }
  }
  return candidates;
}

std::vector<char16_t> HintHandler::CollectRemoveCandidates() const {
  const std::u16string word = HiddenWord();
  const std::vector<char16_t> noLetters;
  const std::vector<char16_t>& removed = _save ? _save->removedLetters : noLetters;
  std::vector<char16_t> candidates;
  for (const auto& key : unoccupiedLetterKeys->Value()) {
    // The list can hold empty handles, which are skipped before the key is read.
    if (!key) continue;
    const char16_t letter = key->Letter();
    // A letter qualifies if it is neither in the word nor removed before. For CRANE with T
    // removed, the keys C, T and S leave only S.
    if (word.find(letter) == std::u16string::npos && !Contains(removed, letter)) candidates.push_back(letter);
  }
  return candidates;
}

bool HintHandler::IsRevealLetterHintAvailable() {
  MarkAlreadyKnownRevealPositions();
  // One unmarked position is enough. An external condition can only withdraw the hint, not offer
  // it when each position is known.
  const bool available = std::ranges::any_of(RevealedLetters(), [](char16_t entry) { return entry != kKnownMarker; }) &&
                         (!external->ExternalRevealAllowed || external->ExternalRevealAllowed());
  // Raised on each call, changed or not, so asking this question also updates the button.
  onRevealLetterStatusToggled->Raise(available);
  return available;
}

bool HintHandler::IsRemoveLettersHintAvailable() {
  const bool available =
      !CollectRemoveCandidates().empty() && (!external->ExternalRemoveAllowed || external->ExternalRemoveAllowed());
  onRemoveLettersStatusToggled->Raise(available);
  return available;
}

void HintHandler::ObservePlayerGuess(const GuessFeedback& feedback) {
  for (const WordLetterValidationData& record : feedback) {
    // Only greens fix a position; a letter that is right but misplaced leaves its position open to
    // a hint.
    if (record.letterStatus == LetterStatus::Correct) Mark(record.index);
  }
  IsRevealLetterHintAvailable();
}

void HintHandler::ListenToLoadLevel(const LoadLevelDataModel& level) {
  // The old word's markers and save are replaced before the evaluation, which would otherwise
  // judge the new level by the previous one.
  _revealedLetters.reset();
  _save = level.SaveData;
  EvaluateBoth();
}

void HintHandler::EvaluateBoth() {
  IsRevealLetterHintAvailable();
  IsRemoveLettersHintAvailable();
}

void HintHandler::OnExternalAvailabilityChanged() {
  // Before the first level load there is no word to judge, so the change is left for that load to
  // pick up.
  if (_revealedLetters) EvaluateBoth();
}

// Typing coming back on would otherwise leave the buttons as the last level load or guess left them.
void HintHandler::OnInputToggle(bool isOn) {
  if (isOn && _revealedLetters) EvaluateBoth();
}

void HintHandler::RevealOneLetter(const Handle<Node>& vfxOrigin) {
  if (external->ExternalReveal) {
    external->ExternalReveal(*_paymentInUse,
                             [self = Handle<HintHandler>(this), vfxOrigin](std::optional<HintData> hint) {
                               if (!hint || !self) return;
                               hint->VFXOrigin = vfxOrigin;
                               self->PublishExternalReveal(*hint);
                             });
    return;
  }
  // Checked again at the moment of use, since the state may have changed after the button was last
  // switched.
  if (!IsRevealLetterHintAvailable()) return;
  const std::vector<int> candidates = CollectRevealCandidates();
  const LevelSaveDataModel* save = SaveOfLevel();
  const std::u16string word = HiddenWord();
  // The selector may return no position, in which case no result is raised.
  if (const std::optional<int> position =
          RevealLetterHintSelector::TrySelectIndex(candidates, word, save ? &save->guesses : nullptr)) {
    // The letter has to be read before Mark, which overwrites it with the marker.
    const char16_t letter = RevealedLetters()[*position];
    Mark(*position);
    onRevealLetterHintUsed->Raise({.Letter = letter, .Index = *position, .VFXOrigin = vfxOrigin});
    Meta::Tutorial::TutorialEvents::RaiseAbilityUsed(Meta::Tutorial::TutorialAbilityType::Lamp);
  }
  // Revealing the last open position switches the ability off here.
  IsRevealLetterHintAvailable();
}

void HintHandler::PublishExternalReveal(const std::optional<HintData>& hint) {
  // Marks only a working copy that already exists, so this does not build one just for the mark.
  if (_revealedLetters) Mark(hint->Index);
  onRevealLetterHintUsed->Raise(*hint);
}

void HintHandler::RemoveSomeLetters(const Handle<Node>& vfxOrigin) {
  if (external->ExternalRemove) {
    external->ExternalRemove(*_paymentInUse,
                             [self = Handle<HintHandler>(this), vfxOrigin](std::vector<char16_t> letters) {
                               // An empty answer, or one that arrives after the handler is gone,
                               // is dropped without a result event.
                               if (letters.empty() || !self) return;
                               onRemoveLettersHintUsed->Raise({.Letters = std::move(letters), .VFXOrigin = vfxOrigin});
                             });
    return;
  }
  if (!IsRemoveLettersHintAvailable()) return;
  std::vector<char16_t> candidates = CollectRemoveCandidates();
  // Takes four letters, or all of them if fewer are left.
  const int count = std::min(kMaxRemovedLetters, static_cast<int>(candidates.size()));
  std::vector<char16_t> chosen;
  for (int i = 0; i < count; ++i) {
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    chosen.push_back(candidates[pick]);
    // Erasing each pick keeps a letter from being chosen twice and shrinks the range for the next
    // draw.
    candidates.erase(candidates.begin() + pick);
  }
  onRemoveLettersHintUsed->Raise({.Letters = chosen, .VFXOrigin = vfxOrigin});
  Meta::Tutorial::TutorialEvents::RaiseAbilityUsed(Meta::Tutorial::TutorialAbilityType::Dart);
  // What remains in the local list decides, whether or not the save and the keyboard have taken in
  // the removal yet. Six candidates leave two and the button stays as it is; three leave none and
  // it goes off.
  if (candidates.empty()) onRemoveLettersStatusToggled->Raise(false);
}

}  // namespace Brackenhold::Game::Board
