// What Unicode says about single characters, and its normalisation forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::inline Engine::Unicode {

enum class Category {
  Letter,
  NonSpacingMark,
  SpacingMark,
  EnclosingMark,
  DecimalDigit,
  OtherNumber,
  Punctuation,
  Symbol,
  Separator,
  Control,
  Format,  ///< Joiners, direction marks and the like.
  Surrogate,
  PrivateUse,
  Unassigned,
};

Category CategoryOf(char32_t character);
bool IsLetter(char32_t character);
/// A decimal digit of any script.
bool IsDigit(char32_t character);
bool IsLetterOrDigit(char32_t character);
bool IsWhiteSpace(char32_t character);
bool IsControl(char32_t character);
/// Whether the character is a letter of a script that runs right to left.
bool IsRightToLeft(char32_t character);
/// 0 to 9 for a decimal digit of any script.
std::optional<int> DigitValue(char32_t character);

char32_t ToUpper(char32_t character);
char32_t ToLower(char32_t character);

enum class Form { C, D, KC, KD };
std::string Normalize(std::string_view text, Form form);
std::u16string Normalize(std::u16string_view text, Form form);

}  // namespace Brackenhold::inline Engine::Unicode
