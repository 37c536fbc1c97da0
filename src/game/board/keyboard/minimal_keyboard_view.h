// A keyboard for free typing, with a line that previews spaces; a long press on delete clears everything.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "game/board/keyboard/keyboard_key.h"
#include "game/board/keyboard/typing_content_size_fitter.h"

namespace Brackenhold::Game::Board {

// Holds the text typed on a keyboard together with the keys and label wired to it. The text,
// single-character and removal events are static, so a listener hears them without knowing the
// view, while input changes and clears are raised per view. Hiding empties the text and preview
// without publishing the empty string.
class MinimalKeyboardView final : public Component {
 public:
  struct Wiring {
    Label& previewText;
    KeyboardDeleteKey& deleteKey;
    KeyboardSoundKey& soundKey;
    // The one optional key; both subscribing and unsubscribing check it for null.
    KeyboardSpaceKey* spaceKey = nullptr;
    TypingContentSizeFitter& sizeFitter;
  };

  explicit MinimalKeyboardView(const Wiring& wiring) : _wiring(wiring) {}

  static PerRun<Event<std::u16string>> keyboardOutput;
  static PerRun<Event<char16_t>> onKeyboardSingleOutput;
  static PerRun<Event<>> onLastCharacterRemoved;
  Event<KeyType> onInputChanged;
  Event<> onKeyboardClear;

  void ShowView() {}
  void HideView() { ResetValue(); }
  const std::u16string& TypedText() const { return _typedText; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void HandleListens();
  void HandleUnListens();
  void ResetValue();

  void OnKeyLetterClicked(const KeyboardKeyDataModel& key);
  void OnClickDeleteButton();
  void OnClickSpaceButton();
  void OnLongClickDeleteButton();
  void OnSoundKeyToggleChanged(bool toggle);
  void ChangeLanguage(const KeyboardLanguageModel& model);
  void RemoveLastCharacter();
  void PublishText() const;

  // Holds references, so the label, keys and fitter must outlive the view.
  Wiring _wiring;
  std::u16string _typedText;
};

}  // namespace Brackenhold::Game::Board
