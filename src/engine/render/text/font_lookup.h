// The shipped fonts as the game outside the engine's text asks after them: which characters a label's font can draw,
// for text that comes from elsewhere and may hold anything, and their faces readied ahead of the first texts.
#pragma once

#include "engine/core/task.h"
#include "engine/render/text/text_style.h"

namespace Brackenhold::inline Engine::Fonts {

/// By one of the faces the font names, or `withFallbacks` by any face the game ships, as a label falls back when it
/// shapes.
bool HasCharacter(Font font, char32_t code, bool withFallbacks);

/// Starts reading the shipped fonts on a thread of their own, for the process's first text, which waits for them. A
/// window's start calls it before it makes the window, so that the game's first frame does not read them. Only the
/// main thread may call it, and only before the first text does it do anything.
void ReadAhead();

/// Reads the shaping tables of every shipped face on a worker. The first text of a face reads them otherwise, on the
/// main thread, as do Pango's measures of the face, which shape a line of the language's sample text in its fallbacks.
/// The faces themselves are loaded now, since only the main thread may ask Pango.
Task<> ReadShapingTablesAhead();

}  // namespace Brackenhold::inline Engine::Fonts
