// The on-screen keyboard of a round, a panel of its own. It turns taps into the letters that the input handler takes,
// and colours each letter key with the best that the guesses proved of it, in step with the grid's reveal. It restores
// those colours when a saved level loads, flies a dart to each letter that the remove-letters hint takes away, and
// publishes the letter keys that are still in play.
#pragma once

#include <string>
#include <vector>

#include "game/board/hints/hint_events.h"
#include "game/board/keyboard/lurbin_keyboard_key.h"
#include "game/board/keyboard/lurbin_keyboard_letter_key.h"
#include "game/board/keyboard/rocket_object.h"
#include "game/modes/level_events.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

class VexaLurbinKeyboard : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    std::vector<LurbinKeyboardLetterKey*> letterKeys;
    LurbinKeyboardDeleteKey& deleteKey;
    /// Builds a dart under the keyboard.
    RocketObject& (*rocketObjTemplate)(Node& parent);
    /// Found on the first show as "SafeArea/Container" when it is not given.
    Node* visibleContent = nullptr;
  };

  /// The shown keyboard's keys, which the grid fits itself above; null while no keyboard is shown.
  static Node* VisibleContent() { return visibleContent->Get(); }

  /// The first key whose text begins with the letter, or null.
  LurbinKeyboardLetterKey* GetLetterKey(char16_t letter) const;
  const std::vector<LurbinKeyboardLetterKey*>& LetterKeys() const { return _letterKeys; }
  const std::u16string& TypedText() const { return _typedText; }

 protected:
  VexaLurbinKeyboard(std::string_view panelId, const Wiring& wiring);

  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  static PerRun<Handle<Node>> visibleContent;

  void HandleListens();
  void HandleUnListens();
  void ClearVisibleContent();

  void OnKeyLetterClicked(const KeyboardKeyDataModel& key);
  void OnClickDeleteButton();
  void RemoveLastCharacter();
  void ResetAllLetterKeys() { _typedText.clear(); }
  void GameOver() { ResetKeysToDefault(); }
  void ResetKeysToDefault();

  void OnPlayerSubmittedCorrectWord(const GuessFeedback& feedback);
  void OnLetterRevealed(char16_t letter, LetterStatus status);
  void ShowPendingKeyStatuses();
  void UpdateUnoccupiedKeys();
  void InitializeKeyboardButtonsWithSaveData(const LoadLevelDataModel& level);

  void OnUsedRemoveLetters(const RemoveLettersHintData& hint);
  void SetLetterKeyToWrong(char16_t letter);

  Wiring _wiring;
  Node* _visibleContent;
  std::u16string _typedText;
  std::vector<LurbinKeyboardLetterKey*> _letterKeys;
  bool _isListening = false;
};

class EnglishKeyboard final : public VexaLurbinKeyboard {
 public:
  explicit EnglishKeyboard(const Wiring& wiring) : VexaLurbinKeyboard(Ui::LurbinPanelIds::KEYBOARDENGLISH, wiring) {}
};

class PersianKeyboard final : public VexaLurbinKeyboard {
 public:
  explicit PersianKeyboard(const Wiring& wiring) : VexaLurbinKeyboard(Ui::LurbinPanelIds::KEYBOARDPERSIAN, wiring) {}
};

/// The keyboard of the language: "KeyboardPersian" for a right-to-left one, "KeyboardEnglish" for the others.
std::string_view KeyboardPanelId(bool isRightToLeft);

}  // namespace Brackenhold::Game::Board
