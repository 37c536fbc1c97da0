// A letter key of the game's keyboard. It types its letter, and shows the best that the guesses proved of it: absent,
// elsewhere or in place. The colour only ever rises, and arrives with a short punch when a cell of the grid reveals it.
#pragma once

#include <vector>

#include "engine/core/per_run.h"
#include "foundation/variables/variable.h"
#include "game/board/keyboard/key_pup_up.h"
#include "game/board/keyboard/lurbin_keyboard_key.h"
#include "game/records/word_letter_validation_data.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Game::Board {

class LurbinKeyboardLetterKey final : public LurbinKeyboardKey {
 public:
  struct Wiring {
    LurbinKeyboardKey::Wiring key;
    KeyPupUp* keyPupUp = nullptr;
  };

  // Shared by every letter key: a keyboard subscribes once and hears them all.
  static PerRun<Event<KeyboardKeyDataModel>> onButtonDown;
  static PerRun<Event<KeyboardKeyDataModel>> onButtonLongClick;
  static PerRun<Event<KeyboardKeyDataModel>> onButtonUp;
  static PerRun<Event<KeyboardKeyDataModel>> onClick;

  explicit LurbinKeyboardLetterKey(const Wiring& wiring) : LurbinKeyboardKey(wiring.key), keyPupUp(wiring.keyPupUp) {}

  /// Records the status, if it is better than the one recorded, without showing it. An absent letter is occupied.
  void SetStatusSilently(LetterStatus status);
  /// Records it and shows it at once.
  void ChangeButtonStatus(LetterStatus status);
  /// Shows it with the reveal's punch, if it is better than what is shown.
  void RevealStatus(LetterStatus status) { ShowStatus(status, true); }
  /// Brings up what was recorded and not yet shown.
  void ShowPendingStatus() { ShowStatus(letterStatus, false); }
  void ShowStatus(LetterStatus status, bool animate);
  /// Ends a running reveal at its end state.
  void StopRevealJuice();

  void ResetStatus() override;
  /// Gives the letter and its pop-up the alphabet's font.
  void ChangeLanguage(const KeyboardLanguageModel& model);

  LetterStatus ShownStatus() const { return shownStatus; }
  bool IsRevealing() const { return static_cast<bool>(revealSequence); }

  Color wrongColor = Ui::Kit::Theme::kGrey;
  Color correctColor = Ui::Kit::Theme::kGreen;
  Color wrongPlaceColor = Ui::Kit::Theme::kOrange;
  static constexpr Color SubmittedLetterColor = Ui::Kit::Theme::kCream;
  static constexpr Color WrongPlaceLetterColor = Ui::Kit::Theme::kCream;
  float revealPunch = 0.18f;
  float revealDuration = 0.3f;

 protected:
  void OnCreated() override;
  void OnButtonDown() override;
  void OnButtonLongClick() override { onButtonLongClick->Raise(data); }
  void OnButtonUp() override;
  void OnButtonClick() override { onClick->Raise(data); }

 private:
  void PlayRevealJuice(LetterStatus status, Color from);

  KeyPupUp* keyPupUp;
  LetterStatus letterStatus = LetterStatus::None;
  LetterStatus shownStatus = LetterStatus::None;
  Tween revealSequence;
};

/// The letter keys of the shown keyboard that are still in play, in the keyboard's order.
using ListOfVexaKeyboardLetterKeyVariable = VariableGeneric<std::vector<Handle<LurbinKeyboardLetterKey>>>;
inline PerRun<ListOfVexaKeyboardLetterKeyVariable> unoccupiedLetterKeys;

}  // namespace Brackenhold::Game::Board
