/*
 * Makes the label node wish for the height of the tallest stored text.
 */
#include "engine/ui/text_room.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/label.h"

namespace Brackenhold::inline Engine {

void TextRoom::SetTexts(std::vector<std::string> texts) {
  // Setting equal texts again costs no new layout.
  if (texts == _texts) return;
  _texts = std::move(texts);
  RequestLayout(GetNode());
}

SizeWish TextRoom::WishedHeight(float width) {
  const Label* label = GetNode().Get<Label>();
  // Without a label nothing can measure the texts, so the wish stays empty.
  if (!label) return {};
  SizeWish wish;
  for (const std::string& text : _texts) wish.preferred = std::max(wish.preferred, label->HeightFor(text, width));
  return wish;
}

}  // namespace Brackenhold::inline Engine
