// Icons, drawings and the star emblem.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "ui/kit/art.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Ui::Kit {

/// One of `Icon`, one of `Art`, or nothing.
using Symbol = std::variant<std::monostate, Glyph, Artwork>;

/// Without a colour, that of text on the surface below. Another icon is shown with `SetText(Icon::kX.text)`, and
/// turns round in Persian as the first one does.
Label& AddIcon(Node& parent, Glyph glyph, float size, std::optional<Color> color = {});
/// Keeps its aspect and lets touches through.
Picture& AddPicture(Node& parent, const Sprite& sprite, float size, Color tint = Color::White());
/// Null for nothing. The colour is for an icon only.
Graphic* AddSymbol(Node& parent, const Symbol& symbol, float size, std::optional<Color> color = {});

/// The eight-point star, gold around `color`, with the symbol in its middle.
Node& AddEmblem(Node& parent, const Symbol& symbol, float size, Color color = Theme::kOrange);
/// A prize on slowly turning rays. Its node is `size` square, and the drawing half of that.
Picture& AddShowpiece(Node& parent, const Sprite& sprite, float size);
/// A turning star, for short waits.
Node& AddSpinner(Node& parent, float size = 96);

}  // namespace Brackenhold::Ui::Kit
