#include "duels/ui/views/word_selector_button.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/shape.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace Brackenhold::Ui::Kit;

void WordSelectorButton::Render(std::string_view text, int length, bool rtl, bool selected, bool interactable,
                                bool locked, int roundsRemaining, std::optional<int> price) {
  _wiring.button.SetInteractable(interactable && !locked);
  if (_wiring.lockShade) _wiring.lockShade->SetActive(locked);
  if (_wiring.lockLabel) _wiring.lockLabel->SetParameter("value", roundsRemaining);
  if (_wiring.highlight) _wiring.highlight->SetOutlineColor(selected ? _wiring.selected : _wiring.unselected);
  if (_wiring.price) _wiring.price->SetActive(price.has_value());
  if (_wiring.priceLabel && price) _wiring.priceLabel->SetText(std::to_string(*price));
  // The lock's line takes the place of the row's tiles and price: nothing of them shows through the shade.
  const bool unhidden = !locked && _wiring.content && !_wiring.content->IsActiveSelf();
  if (_wiring.content) _wiring.content->SetActive(!locked);

  length = std::max(length, 1);
  std::u16string letters = Text::ToUtf16(text);
  letters.resize(static_cast<std::size_t>(length), u' ');
  const bool changed = !_hasDisplay || unhidden || letters != _letters || length != _length || rtl != _rtl;
  _letters = std::move(letters);
  _length = length;
  _rtl = rtl;
  if (changed) RenderWord();
}

void WordSelectorButton::OnActivated() {
  if (_hasDisplay) RenderWord();
}

void WordSelectorButton::RenderWord() {
  if (!_wiring.button.IsActiveAndEnabled() || !_wiring.word.IsActiveInHierarchy()) return;
  _wiring.word.DestroyChildren();
  // Letter i is child i: a right-to-left word lays its first child out at the right.
  _wiring.wordLayout.SetReversed(_rtl);
  for (const char16_t letter : _letters) {
    if (letter == u' ') {
      AddEmptyTile(_wiring.word, _side > 0 ? _side : 1);
    } else {
      AddTile(_wiring.word, Text::ToUtf8(std::u16string(1, letter)), Theme::kCream, _side > 0 ? _side : 1);
    }
  }
  _hasDisplay = true;
  _layoutDirty = true;
  RefreshWordLayout();
}

void WordSelectorButton::RefreshWordLayout() {
  if (!_hasDisplay || !_wiring.word.IsActiveInHierarchy()) return;
  const Vec2 size = _wiring.word.Size();
  const Vec2 change = size - _layoutSize;
  if (!_layoutDirty && glm::dot(change, change) < 1e-10f) return;
  _layoutSize = size;
  _layoutDirty = false;
  const auto count = static_cast<float>(_length);
  const float spacing = std::min(_wiring.letterSpacing, size.x / (2 * count - 1));
  _wiring.wordLayout.SetSpacing(spacing);
  const float side = std::max(0.0f, std::min(size.y, (size.x - spacing * (count - 1)) / count));
  if (side == _side) return;
  _side = side;
  // A tile's corners and letter follow its size only when it is made, so a new size makes the tiles again.
  RenderWord();
}

}  // namespace Brackenhold::Duels::Ui
