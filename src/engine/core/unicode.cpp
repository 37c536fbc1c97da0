/*
 * Answers questions about single code points from ICU's property data and brings text into a
 * normalisation form. Normalising is done in UTF-16; the UTF-8 overload converts there and back
 * through `Text`, whose trimming and case functions in turn call the ones here.
 */
#include "engine/core/unicode.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <stdexcept>

#include "engine/core/text.h"

namespace Brackenhold::inline Engine::Unicode {
namespace {

UChar32 Code(char32_t character) { return static_cast<UChar32>(character); }

// The instances belong to ICU and are shared, so callers must not delete them. Failure to load is
// told through `status`.
const icu::Normalizer2* NormalizerFor(Form form, UErrorCode& status) {
  switch (form) {
    case Form::C: return icu::Normalizer2::getNFCInstance(status);
    case Form::D: return icu::Normalizer2::getNFDInstance(status);
    case Form::KC: return icu::Normalizer2::getNFKCInstance(status);
    case Form::KD: return icu::Normalizer2::getNFKDInstance(status);
  }
  return nullptr;
}

}  // namespace

Category CategoryOf(char32_t character) {
  // The first match wins, so decimal digits must stand before `U_GC_N_MASK`, which contains them:
  // otherwise '5' would come out as `OtherNumber`.
  static constexpr std::pair<uint32_t, Category> kMasks[] = {
      {U_GC_L_MASK, Category::Letter},        {U_GC_MN_MASK, Category::NonSpacingMark},
      {U_GC_MC_MASK, Category::SpacingMark},  {U_GC_ME_MASK, Category::EnclosingMark},
      {U_GC_ND_MASK, Category::DecimalDigit}, {U_GC_N_MASK, Category::OtherNumber},
      {U_GC_P_MASK, Category::Punctuation},   {U_GC_S_MASK, Category::Symbol},
      {U_GC_Z_MASK, Category::Separator},     {U_GC_CC_MASK, Category::Control},
      {U_GC_CF_MASK, Category::Format},       {U_GC_CS_MASK, Category::Surrogate},
      {U_GC_CO_MASK, Category::PrivateUse},
  };
  const uint32_t bit = U_GET_GC_MASK(Code(character));
  for (const auto& [mask, category] : kMasks) {
    if (bit & mask) return category;
  }
  return Category::Unassigned;
}

bool IsLetter(char32_t character) { return u_isalpha(Code(character)); }
bool IsDigit(char32_t character) { return u_isdigit(Code(character)); }
bool IsLetterOrDigit(char32_t character) { return u_isalnum(Code(character)); }
bool IsWhiteSpace(char32_t character) {
  // Below U+1680 the white space is a short list, and trimming every line of a word list asks about every letter.
  if (character < 0x1680) {
    return (character >= 0x09 && character <= 0x0D) || character == 0x20 || character == 0x85 || character == 0xA0;
  }
  return u_isUWhiteSpace(Code(character));
}
// Category Cc alone; joiners and direction marks are `Format` and do not count.
bool IsControl(char32_t character) { return u_charType(Code(character)) == U_CONTROL_CHAR; }

bool IsRightToLeft(char32_t character) {
  const UCharDirection direction = u_charDirection(Code(character));
  // Direction alone is not enough: Hebrew punctuation such as U+05BE runs right to left too, but
  // is no letter.
  return IsLetter(character) && (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC);
}

std::optional<int> DigitValue(char32_t character) {
  if (!IsDigit(character)) return std::nullopt;
  return u_charDigitValue(Code(character));
}

// ICU's simple mapping knows no locale and gives one character for one: U+00DF stays as it is
// instead of becoming "SS".
char32_t ToUpper(char32_t character) { return static_cast<char32_t>(u_toupper(Code(character))); }
char32_t ToLower(char32_t character) { return static_cast<char32_t>(u_tolower(Code(character))); }

std::string Normalize(std::string_view text, Form form) { return Text::ToUtf8(Normalize(Text::ToUtf16(text), form)); }

// The length may change: "e" followed by U+0301 becomes the single U+00E9 in form C.
std::u16string Normalize(std::u16string_view text, Form form) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = NormalizerFor(form, status);
  if (U_FAILURE(status)) throw std::runtime_error("The Unicode normalisation data is missing");
  const icu::UnicodeString result =
      normalizer->normalize(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())), status);
  // ICU's buffer need not end in a null, so the length is passed along; the units are copied
  // before `result` goes.
  return {result.getBuffer(), static_cast<size_t>(result.length())};
}

}  // namespace Brackenhold::inline Engine::Unicode
