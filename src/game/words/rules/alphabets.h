// The letters that each language's keyboard can type, in alphabetical order and normalised form.
#pragma once

#include <string>
#include <string_view>

namespace Brackenhold::Game {

inline constexpr std::u16string_view kEnglishAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::u16string_view kPersianAlphabet = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

constexpr std::u16string_view AlphabetOf(std::string_view language) {
  return language == "Persian" ? kPersianAlphabet : kEnglishAlphabet;
}

/// The letter of a key and every other letter that the normaliser folds into it, which a phone's or desktop's own
/// keyboard may send for it: in Persian the Arabic yeh and kaf, alef with madda or hamza, teh marbuta and so on.
std::u16string LettersTypedAs(char16_t letter, std::string_view language);
/// Makes the language's table of `LettersTypedAs` on a worker, once, so that a keyboard's first key does not have to.
void PrepareLettersTyped(std::string_view language);

}  // namespace Brackenhold::Game
