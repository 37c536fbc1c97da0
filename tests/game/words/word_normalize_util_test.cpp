#include "game/words/rules/word_normalize_util.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Brackenhold::Game
