/*
 * Brings spellings of a word to one form and answers questions about the letters of that form.
 * Normalize works through the code points once, dropping, folding and collapsing as its options
 * say, and trims at the end. The other functions expect its result and do not normalise for
 * themselves. Character counts work on letters with their marks, whereas the signature and the
 * test for doubled letters work on single UTF-16 units.
 */
#include "leveldesign/scoring/word_normalizer.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/text.h"
#include "engine/core/unicode.h"

namespace Brackenhold::LevelDesignTool {
namespace {

constexpr char32_t kTatweel = 0x0640;
constexpr char32_t kHalfSpace = 0x200C;

bool IsDropped(char32_t character, const WordNormalizationOptions& options) {
  return (options.removeTatweel && character == kTatweel) ||
         (options.removeDiacritics && WordNormalizer::IsArabicDiacritic(character)) ||
         (options.removeZeroWidthCharacters && WordNormalizer::IsInvisibleCharacter(character));
}

bool IsMark(char32_t character) {
  using enum Unicode::Category;
  const auto category = Unicode::CategoryOf(character);
  return category == NonSpacingMark || category == SpacingMark || category == EnclosingMark;
}

// A mark joins the element before it, so "e" followed by U+0301 is one element. A mark at the very
// start has nothing to join and opens its own.
std::vector<std::u32string> VisibleElements(std::string_view text) {
  std::vector<std::u32string> elements;
  for (const char32_t character : Text::ToUtf32(text)) {
    if (elements.empty() || !IsMark(character)) elements.emplace_back();
    elements.back() += character;
  }
  // Blanks go last, because while grouping they still part the letters on either side.
  std::erase_if(elements, [](const auto& element) { return std::ranges::all_of(element, Unicode::IsWhiteSpace); });
  return elements;
}

}  // namespace

std::string WordNormalizer::Normalize(std::string_view input, const WordNormalizationOptions& options) {
  std::u32string kept;
  for (char32_t character : Text::ToUtf32(input)) {
    // Dropping comes before collapsing, so two blanks with an invisible character between them
    // still become one.
    if (IsDropped(character, options)) continue;
    // Must precede the collapsing step, so that a half space next to an ordinary blank leaves a
    // single blank.
    if (options.normalizeHalfSpace && character == kHalfSpace) character = ' ';
    if (options.normalizePersianArabicCharacters) character = NormalizePersianArabicChar(character);
    if (options.collapseSpaces && Unicode::IsWhiteSpace(character)) {
      if (kept.ends_with(' ')) continue;
      character = ' ';
    }
    kept += options.lowerInvariant ? Unicode::ToLower(character) : character;
  }
  const std::string text = Text::ToUtf8(kept);
  // The loop can leave one blank at either end, so trimming has to wait until the text is
  // complete.
  return options.trim ? Text::Trim(text) : text;
}

int WordNormalizer::CountCharacters(std::string_view normalizedWord) {
  return static_cast<int>(VisibleElements(normalizedWord).size());
}

int WordNormalizer::CountUniqueCharacters(std::string_view normalizedWord) {
  const auto elements = VisibleElements(normalizedWord);
  // "level" has five characters and three unique ones.
  return static_cast<int>(std::set(elements.begin(), elements.end()).size());
}

bool WordNormalizer::HasRepeatedCharacters(std::string_view normalizedWord) {
  const std::u16string units = Text::ToUtf16(normalizedWord);
  // Blanks are exempt, since text normalised without collapsing may hold two in a row.
  const auto isDoubled = [](char16_t first, char16_t second) {
    return first == second && !Unicode::IsWhiteSpace(second);
  };
  return std::ranges::adjacent_find(units, isDoubled) != units.end();
}

std::u16string WordNormalizer::Signature(std::string_view normalizedWord) {
  std::u16string units = Text::ToUtf16(normalizedWord);
  // Without this a phrase and its anagram in one word would differ: "a b" and "ba" both give "ab".
  std::erase_if(units, Unicode::IsWhiteSpace);
  std::ranges::sort(units);
  return units;
}

// Replaces one code point by one. A precomposed آ becomes ا here, and an ا with a separate madda,
// U+0653, loses it as a diacritic, so both ways of writing it meet.
char32_t WordNormalizer::NormalizePersianArabicChar(char32_t character) {
  switch (character) {
    case U'آ':
    case U'أ':
    case U'إ':
    case U'ٱ': return U'ا';
    case U'ؤ': return U'و';
    case U'ئ':
    case 0x0649:
    case 0x064A: return 0x06CC;  // Alef maksura and Arabic yeh look like the Persian yeh.
    case U'ة': return U'ه';
    case 0x0643: return 0x06A9;  // Arabic kaf, Persian kaf.
    default: return character;
  }
}

// The ranges stop short of the digits: Arabic-Indic ones start at U+0660 and Persian ones at
// U+06F0, so numbers survive.
bool WordNormalizer::IsArabicDiacritic(char32_t character) {
  return (character >= 0x064B && character <= 0x065F) || character == 0x0670 ||
         (character >= 0x06D6 && character <= 0x06ED);
}

bool WordNormalizer::IsInvisibleCharacter(char32_t character) {
  // The half space lies inside this range but is left out. Otherwise Normalize would drop it
  // before turning it into a blank, and the two parts of a word would run together.
  return (character >= 0x200B && character <= 0x200F && character != kHalfSpace) ||
         (character >= 0x202A && character <= 0x202E) || character == 0x2060 ||
         (character >= 0x2066 && character <= 0x2069) || character == 0xFEFF;
}

}  // namespace Brackenhold::LevelDesignTool
