/*
 * Ties a key to its button only between activation and deactivation, and fills in whichever parts
 * it has.
 */
#include "game/board/keyboard/keyboard_key_base.h"

#include "engine/core/text.h"

namespace Brackenhold::Game::Board {

void KeyboardKeyBase::PaintFace(Shape* face, Color color, Color textColor) const {
  if (face) face->SetColor(color);
  if (label) label->SetColor(textColor);
}

void KeyboardKeyBase::OnCreated() {
  if (label) label->SetText(Text::ToUtf8(data.letter));
}

// OnButtonClick is virtual, so the tap runs the derived key's own version.
void KeyboardKeyBase::OnActivated() { button.onClick.Add({this, &KeyboardKeyBase::OnButtonClick}); }

void KeyboardKeyBase::OnDeactivated() { button.onClick.Remove({this, &KeyboardKeyBase::OnButtonClick}); }

}  // namespace Brackenhold::Game::Board
