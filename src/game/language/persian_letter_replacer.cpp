/*
 * Detects Persian text and rewrites its yeh letters for display or back to one plain form. The
 * work is done on UTF-16, where a listed letter is one unit, so the indices from
 * FindLetterIndicesInString stay valid while letters are swapped one for one. HandleR2LText ties
 * detection and rewriting together for labels.
 */
#include "game/language/persian_letter_replacer.h"

#include <array>

#include "engine/core/text.h"
#include "engine/ui/label.h"

namespace Brackenhold::Game::PersianLetterReplacer {
namespace {

constexpr char16_t kFarsiYeh = u'\u06CC';
constexpr char16_t kArabicYeh = u'\u064A';
constexpr char16_t kFinalYeh = u'\uFBFD';
constexpr std::u16string_view kYehForms = u"\u06CC\u064A\uFBFD";

bool Holds(std::u16string_view letters, char16_t unit) { return letters.find(unit) != std::u16string_view::npos; }

char16_t YehFormAt(std::u16string_view text, size_t index) {
  // Past the end a space stands in; it is in neither joining list, so the last letter counts as
  // unfollowed.
  const char16_t next = index + 1 < text.size() ? text[index + 1] : u' ';
  if (IsBothJoiningLetter(next) || IsBeforeJoiningLetter(next)) return kArabicYeh;
  // In "می" the yeh follows a letter that joins both ways and becomes final; in "ای" the alef does
  // not join onward, so it becomes plain.
  return index > 0 && IsBothJoiningLetter(text[index - 1]) ? kFinalYeh : kFarsiYeh;
}

}  // namespace

bool DoesTextContainPersianLetter(std::string_view inputString) {
  // One listed letter is enough, so mixed text counts as Persian too.
  return Text::ToUtf16(inputString).find_first_of(AllPersianLetters) != std::u16string::npos;
}

bool IsBeforeJoiningLetter(char16_t character) { return Holds(BeforeJoiningLetters, character); }

bool IsBothJoiningLetter(char16_t character) { return Holds(BothJoiningLetters, character); }

std::string ReplaceArabicLetters(std::string_view input) {
  std::u16string text = Text::ToUtf16(input);
  // Editing in place does not disturb later letters: all three yeh forms are in
  // BothJoiningLetters, so a neighbour joins the same way before and after its swap.
  for (const int index : FindLetterIndicesInString(text, kYehForms)) text[index] = YehFormAt(text, index);
  return Text::ToUtf8(text);
}

std::string DenormalizePersianLetters(std::string_view input) {
  std::u16string text = Text::ToUtf16(input);
  for (const int index : FindLetterIndicesInString(text, kYehForms)) text[index] = kFarsiYeh;
  return Text::ToUtf8(text);
}

std::vector<int> FindLetterIndicesInString(std::u16string_view text, std::u16string_view letters) {
  std::vector<int> indices;
  for (int i = 0; i < std::ssize(text); ++i) {
    if (Holds(letters, text[i])) indices.push_back(i);
  }
  return indices;
}

std::u16string Reverse(std::u16string_view str) { return {str.rbegin(), str.rend()}; }

std::string HandleR2LText(std::string_view text) {
  return IsContainPersianLetters(text) ? ReplaceArabicLetters(text) : std::string(text);
}

void HandleR2LText(std::string_view text, Label& label) {
  label.SetRightToLeft(IsContainPersianLetters(text));
  label.SetText(HandleR2LText(text));
}

std::string ChangeNumberToOrdinal(int number, std::string_view language) {
  static constexpr std::array kPersian{"اول", "دوم", "سوم", "چهارم", "پنجم", "ششم", "هفتم"};
  static constexpr std::array kEnglish{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th"};
  // Both arrays have seven entries, so this one bound guards either; 0 and 8 come back as "0" and
  // "8".
  if (number < 1 || number > std::ssize(kEnglish)) return std::to_string(number);
  return (language == "Persian" ? kPersian : kEnglish)[number - 1];
}

}  // namespace Brackenhold::Game::PersianLetterReplacer
