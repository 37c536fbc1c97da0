// The fonts that ship with the game. The machine's own fonts and font settings are never looked at.
#pragma once

#include <pango/pango.h>

#include <memory>

#include "engine/render/text/text_style.h"

namespace Brackenhold::inline Engine::Fonts {

using Description = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

/// Lays out without hinting or rounding, so that a layout holds at every scale.
PangoContext* Context(bool isRightToLeft);

/// Every text is shaped at this em and scaled to its own size: to Pango each size is a font of its own, which the
/// first text at that size pays for in matching and loading its faces and measuring their glyphs.
constexpr float kShapingEm = 100;

/// `size` is the em in canvas units.
Description Describe(Font font, float size);

enum class Face { Latin, Arabic, Icons, Emoji };

/// Which of the shipped faces Pango chose for a run.
Face FaceOf(PangoFont* font);

}  // namespace Brackenhold::inline Engine::Fonts
