// How a label sets its text.
#pragma once

#include <cstdint>

namespace Brackenhold::inline Engine {

/// Bold and Medium cover Latin, Persian and emoji. Icons takes a Material Icons code point or name ("home").
enum class Font : std::uint8_t { Bold, Medium, Icons };

/// Start and End follow the text's base direction.
enum class TextAlign : std::uint8_t { Left, Center, Right, Start, End };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
  /// The em, in canvas units.
  float size = 50;
  /// Above zero, text that does not fit its rectangle shrinks, down to this size.
  float minSize = 0;
  Font font = Font::Bold;
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = false;
  /// A line that is still too wide ends in "…".
  bool ellipsis = false;
  /// Reads <color=#RRGGBB>, <size=80%>, <size=40>, <font="Medium">, <b> and <latin>, whose digits stay Latin where
  /// the label draws Persian ones. For the game's own text only; what it quotes from players or servers goes through
  /// `Literal`.
  bool tags = false;
  /// Makes the base direction right to left. Without it the first strong letter decides.
  bool rightToLeft = false;
  /// For codes and ids, whose digits stay Latin in every language.
  bool latinDigits = false;
  /// Centres what is drawn rather than the line, for a single letter on a tile or key.
  bool opticalCenter = false;
  /// Text larger than the rectangle is intended, as in a field that scrolls, and is not reported.
  bool mayOverflow = false;
  float lineSpacing = 1;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace Brackenhold::inline Engine
