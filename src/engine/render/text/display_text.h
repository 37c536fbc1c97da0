// A label's string as it is shaped: tags turned into spans, letters folded and digits substituted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/text/text_style.h"

namespace Brackenhold::inline Engine {

/// Makes text from a player or a server safe inside the game's own: a label draws it as it stands, tags and all, and
/// its direction cannot disturb the words around it.
std::string Literal(std::string_view outsideText);
/// The same, for a label that reads tags: its runs of ASCII digits stay Latin where the label draws Persian ones, as
/// a player's name is written.
std::string LiteralWithLatinDigits(std::string_view outsideText);

/// The isolated presentation form of an Arabic letter, as shapers that work in characters write it; the letter itself
/// when it has none. Labels shape in glyphs and fold such forms back, so only text from elsewhere holds them.
char32_t PresentationFormOf(char32_t letter);

/// The first `characterCount` characters of a label's string, without its tags and direction controls.
std::string PlainTextOf(std::string_view source, const TextStyle& style, int characterCount);

/// All offsets are in bytes.
struct DisplayText {
  /// Lasts until the next span starts.
  struct Span {
    std::size_t start = 0;
    Font font = Font::Bold;
    /// Times the style's size, so that shrinking to fit keeps the proportions.
    float scale = 1;
    std::optional<Color> color;
    /// Its digits stay Latin in a label that draws Persian ones.
    bool latinDigits = false;
  };

  struct Character {
    std::size_t inSource = 0;
    std::size_t inText = 0;
  };

  DisplayText(std::string_view source, const TextStyle& style, bool persianDigits);

  const Span& SpanAt(std::size_t offset) const;
  std::size_t ToText(std::size_t sourceOffset) const;
  std::size_t ToSource(std::size_t textOffset) const;

  /// Valid UTF-8, whatever the source was.
  std::string text;
  std::vector<Span> spans;
  /// One for each code point of the source outside tags, and a last one for the end.
  std::vector<Character> characters;
  bool isRightToLeft = false;
};

}  // namespace Brackenhold::inline Engine
