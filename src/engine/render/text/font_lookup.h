// Which characters a label's font can draw, for text that comes from elsewhere and may hold anything.
#pragma once

#include "engine/render/text/text_style.h"

namespace Brackenhold::inline Engine::Fonts {

/// By one of the faces the font names, or `withFallbacks` by any face the game ships, as a label falls back when it
/// shapes.
bool HasCharacter(Font font, char32_t code, bool withFallbacks);

}  // namespace Brackenhold::inline Engine::Fonts
