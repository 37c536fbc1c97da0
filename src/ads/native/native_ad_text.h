// Keeps the words of a native ad drawable: an ad network writes whatever its advertiser typed into the game's labels,
// in any script, and a label shows a box for every character its font lacks.
#pragma once

#include <optional>
#include <string>

#include "engine/render/text/text_style.h"

namespace Brackenhold::inline Engine {
class Label;
}

namespace Brackenhold::Ads::NativeAdText {

inline constexpr char32_t ZeroWidthNonJoiner = 0x200C;

/// Drops what `font` cannot draw. An undrawable space becomes one space; with `shapedByRtl`, an undrawable character
/// between two Arabic letters becomes a non-joiner, so that its neighbours do not join across the gap. Text with
/// nothing to drop comes back as it went in, unchanged and not copied. Without a font the text is kept as it is.
std::string DropUnrenderable(std::string text, std::optional<Font> font, bool shapedByRtl);

/// Cleans and shapes again what somebody wrote into an ad's label, and aligns it to its script. False when there was
/// nothing to do.
bool TryReshape(Label* label, bool centered);

/// Middle left, centre or middle right, as the ad's words read.
void AlignForText(Label& label, std::string_view text, bool centered);

}  // namespace Brackenhold::Ads::NativeAdText
