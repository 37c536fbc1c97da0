// When two spellings are one word for this tool. It is not the game's normaliser, and folds more than that does.
#pragma once

#include <string>
#include <string_view>

namespace Brackenhold::LevelDesignTool {

struct WordNormalizationOptions {
  bool trim = true;
  bool collapseSpaces = true;
  bool normalizePersianArabicCharacters = true;
  bool removeDiacritics = true;
  bool removeTatweel = true;
  /// The zero-width non-joiner becomes a blank.
  bool normalizeHalfSpace = true;
  bool removeZeroWidthCharacters = true;
  bool lowerInvariant = true;
};

namespace WordNormalizer {

std::string Normalize(std::string_view input, const WordNormalizationOptions& options = {});

/// Characters as a reader counts them: a letter with its marks is one, and white space is none.
int CountCharacters(std::string_view normalizedWord);
int CountUniqueCharacters(std::string_view normalizedWord);
/// Only neighbours count: "book" has them and "level" has not.
bool HasRepeatedCharacters(std::string_view normalizedWord);
/// The UTF-16 units that are not white space, sorted: anagrams share it.
std::u16string Signature(std::string_view normalizedWord);

char32_t NormalizePersianArabicChar(char32_t character);
bool IsArabicDiacritic(char32_t character);
bool IsInvisibleCharacter(char32_t character);

}  // namespace WordNormalizer
}  // namespace Brackenhold::LevelDesignTool
