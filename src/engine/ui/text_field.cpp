/*
 * Edits a UTF-8 string shown by a label, with a caret bar and a selection bar as the label's
 * children. Typed text and deletions pass through Replace, which filters what is inserted, and
 * Store, which updates the label and the caret offset. Those steps leave the bars alone: LateTick
 * places and blinks them while the field has the focus, and shifts the label to keep the caret in
 * view. Offsets count bytes, while the length limit counts UTF-16 units.
 */
#include "engine/ui/text_field.h"

#include <cmath>
#include <utility>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/unicode.h"
#include "engine/scene/node.h"
#include "engine/ui/shape.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr float kCaretWidth = 5;
constexpr float kSelectionAlpha = 0.3f;
constexpr double kBlinkSeconds = 1;

// UTF-8 continuation bytes have the form 10xxxxxx.
bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

TextField::TextField(const Wiring& wiring)
    : _label(wiring.label),
      _placeholder(wiring.placeholder),
      _multiLine(wiring.multiLine),
      _characterLimit(wiring.characterLimit),
      _caretColor(wiring.caretColor),
      _selectsAllOnFocus(wiring.selectsAllOnFocus) {}

void TextField::SetText(std::string_view text) { Replace(0, _text.size(), text); }

void TextField::SetTextSilently(std::string_view text) {
  const std::string accepted = Accept(text, 0);
  Store(accepted, accepted.size());
}

void TextField::Focus() {
  if (IsFocused() || !IsUsable()) return;
  GiveFocus({*this, *this});
  MoveCaretToEnd();
  // MoveCaretToEnd clears the whole selection, so this is set after it, and before listeners hear
  // of the focus.
  _allSelected = _selectsAllOnFocus && !_text.empty();
  onFocused.Raise();
}

void TextField::Unfocus() {
  if (IsFocused()) GiveFocus(nullptr);
}

void TextField::OnPointerClicked(const PointerEvent& event) {
  // Measured first: those who hear of the focus may move the field.
  const std::size_t offset = _label.OffsetAt(_label.GetNode().WorldToLocal(event.position));
  const bool wasFocused = IsFocused();
  Focus();
  // The tap that brought a selecting focus leaves the text selected; the next one places the caret.
  if (IsFocused() && (wasFocused || !_allSelected)) MoveCaret(offset);
}

void TextField::OnCreated() {
  // Focus, input and a field made unusable come with frames; the blink asks for its own.
  TickOnlyInFramesThatRun();
  TextStyle style = _label.Style();
  style.wrap = _multiLine;
  style.tags = false;
  style.mayOverflow = true;
  _label.SetStyle(style);
  // ShowCaret measures its shift from here and OnFocusLost returns here, so it is taken before any
  // shift.
  _labelRestingPosition = _label.GetNode().Position();

  _caretBar = &_label.GetNode().AddChild("Caret").Add<Shape>(
      {.color = _caretColor.value_or(_label.GetColor()), .blocksTouch = false});
  _caretBar->SetEnabled(false);
  const Color selection = _caretColor.value_or(_label.GetColor());
  _selectionBar = &_label.GetNode()
                       .AddChild("Selection")
                       .Add<Shape>({.color = {selection.r, selection.g, selection.b, selection.a * kSelectionAlpha},
                                    .blocksTouch = false});
  _selectionBar->SetEnabled(false);
  Store(_text, _caret);
}

void TextField::LateTick() {
  if (!IsFocused()) return;
  if (!IsInteractable()) return Unfocus();
  ShowCaret();
  ShowSelection();
  if (_allSelected) return;  // nothing blinks
  // If the caret moved 0.7 s ago, it has been hidden for 0.2 s and the next change is due in 0.3
  // s.
  const double shownFor = std::fmod(Time::UnscaledElapsed() - _caretMovedAt, kBlinkSeconds / 2);
  WakeIn(kBlinkSeconds / 2 - shownFor);
}

void TextField::OnDeactivated() {
  Control::OnDeactivated();
  Unfocus();
}

void TextField::OnText(std::string_view text) {
  if (_allSelected) return Replace(0, _text.size(), text);
  Replace(_caret, _caret, text);
}

void TextField::OnKey(Key key) {
  // The caret stands at the end while all is selected, so without this Backspace would take only
  // the last character and Delete nothing.
  if (_allSelected && (key == Key::Backspace || key == Key::Delete)) return Replace(0, _text.size(), "");
  switch (key) {
    case Key::Backspace: return Replace(Before(_caret), _caret, "");
    case Key::Delete: return Replace(_caret, After(_caret), "");
    case Key::Enter: return _multiLine ? OnText("\n") : Submit();
    // In right-to-left text the character to the left comes later in the string.
    case Key::Left: return MoveCaret(RunsRightToLeft() ? After(_caret) : Before(_caret));
    case Key::Right: return MoveCaret(RunsRightToLeft() ? Before(_caret) : After(_caret));
    case Key::Up: return MoveCaret(_multiLine ? OffsetLinesAbove(1) : 0);
    case Key::Down: return MoveCaret(_multiLine ? OffsetLinesAbove(-1) : _text.size());
    case Key::Home: return MoveCaret(0);
    case Key::End: return MoveCaretToEnd();
    case Key::Back: return;
  }
}

void TextField::OnFocusLost() {
  _allSelected = false;
  _caretBar->SetEnabled(false);
  _selectionBar->SetEnabled(false);
  _label.GetNode().SetPosition(_labelRestingPosition);
  onUnfocused.Raise();
}

std::string TextField::Accept(std::string_view text, int unitsKept) const {
  std::u32string accepted;
  for (char32_t character : Text::ToUtf32(text)) {
    if (Unicode::IsControl(character) && !(_multiLine && character == U'\n')) continue;
    _filter(character);
    if (character != 0) accepted += character;
  }
  const std::string whole = Text::ToUtf8(accepted);
  // With a limit of 10 and 8 units kept, 2 remain, enough for one character above U+FFFF. Text
  // already over a lowered limit isn't cut here; it just takes no more.
  return _characterLimit > 0 ? Text::Utf16Prefix(whole, std::max(_characterLimit - unitsKept, 0)) : whole;
}

void TextField::Replace(std::size_t from, std::size_t to, std::string_view text) {
  const std::string head = _text.substr(0, from);
  const std::string tail = _text.substr(to);
  // Only the insertion is shortened to fit, never the text around it. All parts are copied before
  // Store overwrites _text, so `text` may be a view into it.
  const std::string upToCaret = head + Accept(text, Text::Utf16Length(head + tail));
  const bool changes = upToCaret + tail != _text;
  Store(upToCaret + tail, upToCaret.size());
  if (changes) onValueChanged.Raise(upToCaret + tail);
}

void TextField::Store(std::string text, std::size_t caret) {
  _text = std::move(text);
  _label.SetText(_text);
  if (_placeholder) _placeholder->SetEnabled(_text.empty());
  MoveCaret(caret);
}

// The focus goes first, so that a listener can take it back for the next entry.
void TextField::Submit() {
  // Taken before Unfocus, as a listener to onUnfocused may change the text.
  const std::string submitted = _text;
  Unfocus();
  onSubmit.Raise(submitted);
}

std::size_t TextField::Before(std::size_t offset) const {
  // In "aé", bytes 61 C3 A9, Before(3) passes A9 and stops at 1; from 0 it stays at 0.
  while (offset > 0 && ContinuesCharacter(_text[--offset])) {
  }
  return offset;
}

std::size_t TextField::After(std::size_t offset) const {
  // The index may reach size(), where std::string yields a null character, which ends the loop.
  while (offset < _text.size() && ContinuesCharacter(_text[++offset])) {
  }
  return offset;
}

std::size_t TextField::OffsetLinesAbove(float lines) const {
  const Rect caret = _label.CaretRect(_caret);
  return _label.OffsetAt(caret.Center() + Vec2(0, caret.Height() * lines));
}

bool TextField::RunsRightToLeft() const {
  if (_label.Style().rightToLeft) return true;
  const std::u32string characters = Text::ToUtf32(_text);
  // Digits and punctuation ahead of the first letter don't decide, and text without letters counts
  // as left to right.
  const auto firstLetter = std::ranges::find_if(characters, Unicode::IsLetter);
  return firstLetter != characters.end() && Unicode::IsRightToLeft(*firstLetter);
}

void TextField::MoveCaret(std::size_t offset) {
  _allSelected = false;
  _caret = std::min(offset, _text.size());
  // Restarting the blink shows the caret at once after a move or an edit.
  _caretMovedAt = Time::UnscaledElapsed();
}

void TextField::ShowCaret() const {
  Node& text = _label.GetNode();
  const Rect caret = _label.CaretRect(_caret);
  const Vec2 size(kCaretWidth, caret.Height());
  _caretBar->GetNode().SetSize(size).SetLocalPosition(caret.Center());
  _caretBar->SetEnabled(!_allSelected &&
                        std::fmod(Time::UnscaledElapsed() - _caretMovedAt, kBlinkSeconds) < kBlinkSeconds / 2);

  // The label is shifted no further than it takes to bring the caret inside its resting rectangle.
  const Rect window = text.LocalRect();
  // No more than half the window, so the lower bound of the clamp below can't pass its upper one.
  const Vec2 margin = glm::min(size, window.Size()) / 2.0f;
  const Vec2 overhang = glm::max(_label.TextSize() - window.Size(), 0.0f);
  // Keeps the present shift where it can. When the text shrinks until it fits, the overhang is 0
  // and the old shift is dropped.
  const Vec2 shift = glm::clamp(text.Position() - _labelRestingPosition, -overhang, overhang);
  const Vec2 shown = glm::clamp(caret.Center() + shift, window.min + margin, window.max - margin);
  // With a window from -100 to 100, text 300 wide and a caret 5 wide at 150, shown is 97.5 and the
  // label goes 52.5 left of its rest. A caret then moved to 60 shows at 7.5, inside the window, so
  // the label stays.
  const Vec2 position = _labelRestingPosition + shown - caret.Center();
  if (glm::distance(position, text.Position()) > 0.01f) text.SetPosition(position);
}

/// Over the text's one line, from its first character to its last, whichever way it runs.
void TextField::ShowSelection() const {
  _selectionBar->SetEnabled(_allSelected);
  if (!_allSelected) return;
  const Rect first = _label.CaretRect(0);
  const Rect last = _label.CaretRect(_text.size());
  // In right-to-left text the caret before the first character is the rightmost.
  const float left = std::min(first.Center().x, last.Center().x);
  const float right = std::max(first.Center().x, last.Center().x);
  _selectionBar->GetNode()
      .SetSize({right - left, first.Height()})
      .SetLocalPosition({(left + right) / 2, first.Center().y});
}

}  // namespace Brackenhold::inline Engine
