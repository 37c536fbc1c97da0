// The letters that each language's keyboard can type, in alphabetical order and normalised form.
#pragma once

#include <string_view>

namespace Brackenhold::Game {

inline constexpr std::u16string_view kEnglishAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::u16string_view kPersianAlphabet = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

constexpr std::u16string_view AlphabetOf(std::string_view language) {
  return language == "Persian" ? kPersianAlphabet : kEnglishAlphabet;
}

}  // namespace Brackenhold::Game
