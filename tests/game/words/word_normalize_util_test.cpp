#include "game/words/rules/word_normalize_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/core/workers.h"
#include "game/words/rules/alphabets.h"

namespace Brackenhold::Game {
namespace {

using namespace WordNormalizeUtil;

TEST(WordNormalizeUtil, GivesEachLanguageItsComparisonForm) {
  const struct {
    const char* language;
    const char* typed;
    const char* expected;
  } cases[] = {
      {"English", "", ""},
      {"English", "hello, world!\n", "HELLOWORLD"},
      {"English", "«a×b»\t[c]_~1", "AB\tC1"},
      {"English", "caf\u00E9 \u00DF", "CAFE\u0301\u00DF"},
      {"English", "\uFB01n", "FIN"},
      {"Spanish", "a\u00F1o", "AN\u0303O"},
      {"Turkish", "i\u0131", "\u0130I"},
      {"Persian", "\u0643\u0650ت\u0640اب\u064A؟", "کتابی"},
      {"Persian", "آب\u200Cپاش", "ابپاش"},
      {"Persian", "إأؤئةء", "ااویه"},
      {"Persian", "\u0649۱1", "\u0649۱1"},
      {"Persian", "\u06C0\uFEF2\uFBFD", "\u06D5\u0654\u064A\u06CC"},
      {"Arabic", "آکی\u0649ئؤة", "ا\u0643\u064A\u064Aءءه"},
      {"None", "a b-\u00E9آ", "ab\u00E9آ"},
  };
  for (const auto& [language, typed, expected] : cases) {
    EXPECT_EQ(NormalizeStringAllLanguages(typed, language), expected) << language << ' ' << typed;
  }
}

TEST(WordNormalizeUtil, TheLighterFormDecomposesOnlyArabicScript) {
  EXPECT_EQ(NormalizeStringProblematicLanguages(u"caf\u00E9 s", "English"), u"CAF\u00C9S");
  EXPECT_EQ(NormalizeStringProblematicLanguages(u"\uFBFD", "Persian"), u"\u06CC");
}

// A key takes exactly the letters that the normaliser makes its own, so whatever it types is looked up as typed.
TEST(WordNormalizeUtil, AKeyTakesEveryLetterThatFoldsIntoIt) {
  const struct {
    const char* language;
    char16_t key;
    std::u16string_view takes;
  } cases[] = {
      {"Persian", u'\u0627', u"\u0627\u0622\u0623\u0625\uFE8D\uFE8E"},
      {"Persian", u'\u06CC', u"\u06CC\u0626\u064A\uFBFC\uFBFD\uFBFE\uFBFF"},
      {"Persian", u'\u06A9', u"\u06A9\u0643\uFB8E\uFB8F\uFB90\uFB91"},
      {"Persian", u'\u0647', u"\u0647\u0629\uFEE9\uFEEA\uFEEB\uFEEC"},
      {"Persian", u'\u0648', u"\u0648\u0624\uFEED\uFEEE"},
      {"Persian", u'\u067E', u"\u067E\uFB56\uFB57\uFB58\uFB59"},
      {"English", u'A', u"Aa"},
  };
  for (const auto& [language, key, takes] : cases) {
    std::u16string typed = LettersTypedAs(key, language);
    std::u16string expected(takes);
    std::ranges::sort(typed);
    std::ranges::sort(expected);
    EXPECT_EQ(typed, expected) << language << ' ' << static_cast<int>(key);
    for (const char16_t letter : typed) {
      EXPECT_EQ(NormalizeStringAllLanguages(std::u16string(1, letter), language), std::u16string(1, key));
    }
  }
  // Alef maksura stays a letter of its own in Persian, a hamza on its own is no letter, and what decomposition makes
  // of a joined form (teh marbuta, alef with madda) is not folded again, so no key takes those.
  for (const char16_t key : kPersianAlphabet) {
    for (const char16_t other : std::u16string_view(u"\u0649\u0621\uFE93\uFE81")) {
      EXPECT_EQ(LettersTypedAs(key, "Persian").find(other), std::u16string::npos) << static_cast<int>(key);
    }
  }
}

// The tables that a worker makes while the menu stands hold what a key took when its first press made them: every key
// of both keyboards, in order, while the keys ask at once, racing the worker.
TEST(WordNormalizeUtil, EveryKeyTakesTheLettersItTookWithItsTableMadeOnAWorker) {
  // Each key first, then the letters that fold into it, in the order of the code points.
  constexpr std::u16string_view kPersianKeys[] = {
      u"\u0627\u0622\u0623\u0625\uFE8D\uFE8E",
      u"\u0628\uFE8F\uFE90\uFE91\uFE92",
      u"\u067E\uFB56\uFB57\uFB58\uFB59",
      u"\u062A\uFE95\uFE96\uFE97\uFE98",
      u"\u062B\uFE99\uFE9A\uFE9B\uFE9C",
      u"\u062C\uFE9D\uFE9E\uFE9F\uFEA0",
      u"\u0686\uFB7A\uFB7B\uFB7C\uFB7D",
      u"\u062D\uFEA1\uFEA2\uFEA3\uFEA4",
      u"\u062E\uFEA5\uFEA6\uFEA7\uFEA8",
      u"\u062F\uFEA9\uFEAA",
      u"\u0630\uFEAB\uFEAC",
      u"\u0631\uFEAD\uFEAE",
      u"\u0632\uFEAF\uFEB0",
      u"\u0698\uFB8A\uFB8B",
      u"\u0633\uFEB1\uFEB2\uFEB3\uFEB4",
      u"\u0634\uFEB5\uFEB6\uFEB7\uFEB8",
      u"\u0635\uFEB9\uFEBA\uFEBB\uFEBC",
      u"\u0636\uFEBD\uFEBE\uFEBF\uFEC0",
      u"\u0637\uFEC1\uFEC2\uFEC3\uFEC4",
      u"\u0638\uFEC5\uFEC6\uFEC7\uFEC8",
      u"\u0639\uFEC9\uFECA\uFECB\uFECC",
      u"\u063A\uFECD\uFECE\uFECF\uFED0",
      u"\u0641\uFED1\uFED2\uFED3\uFED4",
      u"\u0642\uFED5\uFED6\uFED7\uFED8",
      u"\u06A9\u0643\uFB8E\uFB8F\uFB90\uFB91",
      u"\u06AF\uFB92\uFB93\uFB94\uFB95",
      u"\u0644\uFEDD\uFEDE\uFEDF\uFEE0",
      u"\u0645\uFEE1\uFEE2\uFEE3\uFEE4",
      u"\u0646\uFEE5\uFEE6\uFEE7\uFEE8",
      u"\u0648\u0624\uFEED\uFEEE",
      u"\u0647\u0629\uFEE9\uFEEA\uFEEB\uFEEC",
      u"\u06CC\u0626\u064A\uFBFC\uFBFD\uFBFE\uFBFF",
  };
  Workers::UseThreads(true);
  PrepareLettersTyped("Persian");
  PrepareLettersTyped("English");
  ASSERT_EQ(std::size(kPersianKeys), kPersianAlphabet.size());
  for (std::size_t index = 0; index < kPersianAlphabet.size(); ++index) {
    EXPECT_EQ(LettersTypedAs(kPersianAlphabet[index], "Persian"), kPersianKeys[index]) << index;
  }
  for (const char16_t key : kEnglishAlphabet) {
    const std::u16string upperAndLower{key, static_cast<char16_t>(key - u'A' + u'a')};
    EXPECT_EQ(LettersTypedAs(key, "English"), upperAndLower);
  }
  Workers::Stop();
}

}  // namespace
}  // namespace Brackenhold::Game
