// A player's name in a label: the digits the player typed stay Latin in a game that draws Persian ones, and the name's
// own characters are drawn as they stand, whatever markup they spell.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/text/text_style.h"
#include "engine/ui/label.h"

namespace Brackenhold::Social::Friends::PlayerNameDigits {

/// The label fonts that draw digits in the language's own; the icon font draws none.
inline constexpr std::array LatinDigitFonts{Font::Bold, Font::Medium};

/// In a label that reads no tags the digits follow the label's.
std::string Keep(std::string_view name, const Label& label);
std::string Keep(std::string_view name, std::optional<Font> font);

}  // namespace Brackenhold::Social::Friends::PlayerNameDigits
