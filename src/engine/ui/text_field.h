// A control that holds text the player types, on one line or several.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/text_receiver.h"

namespace Brackenhold::inline Engine {

/// A tap gives it the focus; a press elsewhere, the back key or Enter on a single line takes it away again.
class TextField final : public Control, public TextReceiver {
 public:
  /// May replace the character; 0 drops it.
  using Filter = Delegate<char32_t&>;

  struct Wiring {
    /// Stretched over a parent with a `Mask`, inside which the field shifts it to keep the caret in view.
    Label& label;
    /// Enabled while the text is empty.
    Graphic* placeholder = nullptr;
    bool multiLine = false;
    /// In UTF-16 units; 0 for none.
    int characterLimit = 0;
    /// Without one, the label's.
    std::optional<Color> caretColor;
    /// On a single line: a focus, by a tap or a call, selects the whole text, which what is typed next replaces; for
    /// text that the game put there, such as a name it made up.
    bool selectsAllOnFocus = false;
  };

  explicit TextField(const Wiring& wiring);

  const std::string& Text() const { return _text; }
  /// The filter and the limit apply as to typed text. The caret goes to the end.
  void SetText(std::string_view text);
  void SetTextSilently(std::string_view text);

  int CharacterLimit() const { return _characterLimit; }
  /// These two hold for what is entered from now on.
  void SetCharacterLimit(int limit) { _characterLimit = limit; }
  void SetFilter(Filter filter) { _filter = std::move(filter); }

  bool IsFocused() const { return Focused() == this; }
  void Focus();
  void Unfocus();

  /// A byte offset into the text.
  std::size_t Caret() const { return _caret; }
  /// The whole text, shown selected until the next key, text or tap.
  bool IsAllSelected() const { return _allSelected; }
  void MoveCaretToEnd() { MoveCaret(_text.size()); }

  Label& GetLabel() const { return _label; }
  Graphic* Placeholder() const { return _placeholder; }

  void OnPointerClicked(const PointerEvent& event) override;

  Event<std::string> onValueChanged;
  /// Enter on a single line.
  Event<std::string> onSubmit;
  Event<> onFocused;
  /// Editing ended, whichever way.
  Event<> onUnfocused;

 private:
  void OnCreated() override;
  void LateTick() override;
  void OnDeactivated() override;

  void OnText(std::string_view text) override;
  void OnKey(Key key) override;
  void OnFocusLost() override;
  Node& EntryNode() const override { return GetNode(); }

  /// What is left of `text` after the filter, when `unitsKept` of the limit are already taken.
  std::string Accept(std::string_view text, int unitsKept) const;
  void Replace(std::size_t from, std::size_t to, std::string_view text);
  void Store(std::string text, std::size_t caret);
  void Submit();

  std::size_t Before(std::size_t offset) const;
  std::size_t After(std::size_t offset) const;
  std::size_t OffsetLinesAbove(float lines) const;
  bool RunsRightToLeft() const;
  void MoveCaret(std::size_t offset);
  void ShowCaret() const;
  void ShowSelection() const;

  Label& _label;
  Graphic* _placeholder;
  bool _multiLine;
  int _characterLimit;
  std::optional<Color> _caretColor;
  bool _selectsAllOnFocus;
  Filter _filter;

  std::string _text;
  std::size_t _caret = 0;
  bool _allSelected = false;
  double _caretMovedAt = 0;
  Graphic* _caretBar = nullptr;
  Graphic* _selectionBar = nullptr;
  Vec2 _labelRestingPosition{0};
};

}  // namespace Brackenhold::inline Engine
