// Prepares Persian text for the screen and turns it back into plain text before it leaves the app.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::inline Engine {
class Label;
}

namespace Brackenhold::Game::PersianLetterReplacer {

inline constexpr std::u16string_view AllPersianLetters = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی\u064A\uFBFDئ";
/// These join only to the letter before them.
inline constexpr std::u16string_view BeforeJoiningLetters = u"اآأرزژذدوؤ";
inline constexpr std::u16string_view BothJoiningLetters = u"بپتثجچحخسشصضطظعغفقکگلمنهی\u064A\uFBFDئ";

bool DoesTextContainPersianLetter(std::string_view inputString);
inline bool IsContainPersianLetters(std::string_view input) { return DoesTextContainPersianLetter(input); }
bool IsBeforeJoiningLetter(char16_t character);
bool IsBothJoiningLetter(char16_t character);

/// Gives each yeh the form of its place: dotted when a letter follows, final after a joining letter, else plain.
std::string ReplaceArabicLetters(std::string_view input);
/// Undoes `ReplaceArabicLetters`.
std::string DenormalizePersianLetters(std::string_view input);

std::vector<int> FindLetterIndicesInString(std::u16string_view text, std::u16string_view letters);
std::u16string Reverse(std::u16string_view str);

/// The text for a label. It stays in logical order: labels do the shaping and reordering.
std::string HandleR2LText(std::string_view text);
/// Shows that text, running right to left exactly when it holds Persian letters.
void HandleR2LText(std::string_view text, Label& label);

/// "1st" to "7th" or their Persian words; any other number as digits.
std::string ChangeNumberToOrdinal(int number, std::string_view language);

}  // namespace Brackenhold::Game::PersianLetterReplacer
