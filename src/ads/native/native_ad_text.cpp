/*
 * Cleans an ad's words for a label's font and aligns them to their script. TryReshape picks the
 * words to work from, sends them through DropUnrenderable, which decides character by character,
 * then writes the result back and lets AlignForText choose the side from the cleaned words.
 * Nothing is remembered between calls except what the label itself holds.
 */
#include "ads/native/native_ad_text.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/unicode.h"
#include "engine/render/text/display_text.h"
#include "engine/render/text/font_lookup.h"
#include "engine/ui/label.h"
#include "game/language/persian_letter_replacer.h"

namespace Brackenhold::Ads::NativeAdText {
namespace {

bool IsArabic(char32_t code) { return code >= 0x0600 && code <= 0x06FF; }

bool IsPresentationForm(char32_t code) {
  return (code >= 0xFB50 && code <= 0xFDFF) || (code >= 0xFE70 && code <= 0xFEFF);
}

bool IsAlwaysKept(char32_t code, bool shapedByRtl) {
  return code == U'\t' || code == U'\n' || code == U'\r' || code == U' ' || (shapedByRtl && code == ZeroWidthNonJoiner);
}

/// A character beyond the basic plane must be the font's own; others may come from its fallbacks. A letter that the
/// font lacks is still drawn when the shaper turns it into a form that the font has.
bool IsDrawable(char32_t code, Font font, bool shapedByRtl) {
  if (code > 0xFFFF) return Fonts::HasCharacter(font, code, false);
  if (Fonts::HasCharacter(font, code, true)) return true;
  if (!shapedByRtl) return false;
  const char32_t form = PresentationFormOf(code);
  return form != code && Fonts::HasCharacter(font, form, true);
}

}  // namespace

std::string DropUnrenderable(std::string text, std::optional<Font> font, bool shapedByRtl) {
  if (text.empty() || !font) return text;
  const std::u32string codes = Text::ToUtf32(text);
  std::u32string kept;
  bool changed = false;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const char32_t code = codes[i];
    if (IsAlwaysKept(code, shapedByRtl) || IsDrawable(code, *font, shapedByRtl)) {
      kept.push_back(code);
      continue;
    }
    changed = true;
    if (Unicode::IsWhiteSpace(code)) {
      // A run of dropped spaces leaves one space, and none at the start: "a", two undrawable
      // spaces and "b" give "a b".
      if (!kept.empty() && kept.back() != U' ') kept.push_back(U' ');
    } else if (shapedByRtl && !kept.empty() && IsArabic(kept.back()) && i + 1 < codes.size() &&
               IsArabic(codes[i + 1])) {
      // The test looks at the last kept character, so a run of dropped characters leaves at most
      // one non-joiner: once it is pushed, the last kept one is no longer Arabic.
      kept.push_back(ZeroWidthNonJoiner);
    }
  }
  if (!changed) return text;
  return Text::ToUtf8(kept);
}

// `centered` wins over the script. The style is read, changed and set back whole, so the font and
// the other settings survive.
void AlignForText(Label& label, std::string_view text, bool centered) {
  TextStyle style = label.Style();
  style.align = centered                                                     ? TextAlign::Center
                : Game::PersianLetterReplacer::IsContainPersianLetters(text) ? TextAlign::Right
                                                                             : TextAlign::Left;
  style.verticalAlign = VerticalAlign::Middle;
  label.SetStyle(style);
}

bool TryReshape(Label* label, bool centered) {
  if (!label || label->Text().empty()) return false;
  std::string text = label->DisplayedText();
  const bool alreadyShaped = std::ranges::any_of(Text::ToUtf32(text), IsPresentationForm);
  // Presentation forms in the displayed text count as the result of an earlier shaping, so the
  // words are taken from the label's source text instead.
  if (alreadyShaped) text = label->Text();
  if (text.empty()) return false;
  std::string cleaned = DropUnrenderable(text, label->Style().font, true);
  if (cleaned == text && !alreadyShaped && !Game::PersianLetterReplacer::IsContainPersianLetters(text)) return false;
  if (label->Text() == cleaned) {
    label->Reshape();
  } else {
    label->SetText(cleaned);
  }
  AlignForText(*label, cleaned, centered);
  return true;
}

}  // namespace Brackenhold::Ads::NativeAdText
