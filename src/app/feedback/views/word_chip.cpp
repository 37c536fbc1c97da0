/*
 * Builds the tile for one word and binds it to that word. BuildWordChip lays out the nodes and
 * returns a component that has no word or handler yet, so Show must follow. A click on the remove
 * button then reaches the handler given to Show, which receives the chip itself.
 */
#include "app/feedback/views/word_chip.h"

#include "ui/kit/kit.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

void WordChip::Show(std::string word, Delegate<WordChip&> onRemove) {
  _word = std::move(word);
  // Player text: drawn as it is, in its own direction.
  _wiring.label.SetRightToLeft(false);
  _wiring.label.SetText(_word);
  _onRemove = std::move(onRemove);
  // Clearing first lets Show be called again on the same chip; otherwise one click would run the
  // handler twice.
  _wiring.removeButton.onClick.Clear();
  _wiring.removeButton.onClick.Add({this, &WordChip::OnRemoveClicked});
  GetNode().SetActive(true);
}

WordChip& BuildWordChip(Node& parent) {
  Node& chip = parent.AddChild("WordChip");
  chip.Add<Shape>({.color = Theme::kSand, .corners = Theme::kRadiusTile});
  Node& row = AddRow(chip, "Row", {.spacing = Theme::kStep / 2, .padding = {Theme::kStep, Theme::kStep / 2, 0, 0}});
  row.Stretch();
  Label& label = AddLabel(row, "Word", {.type = Type::Action, .color = Theme::kInk});
  Grow(label.GetNode());
  const IconButtonParts remove =
      AddIconButton(row, "RemoveWordButton", Icon::kClose, {.color = Theme::kRose, .iconColor = Theme::kCream});
  return chip.Add<WordChip>({.label = label, .removeButton = remove.button});
}

}  // namespace Brackenhold::App
