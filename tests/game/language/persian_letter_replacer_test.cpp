/*
 * Checks the text helpers that pick a display form for each Persian yeh, undo that choice, detect
 * Persian letters and write ordinals.
 */
#include "game/language/persian_letter_replacer.h"

#include <gtest/gtest.h>

namespace Brackenhold::Game {
namespace {

using namespace PersianLetterReplacer;

TEST(PersianLetterReplacer, EachYehTakesTheFormOfItsPlaceAndGivesItBack) {
  // In "چایی" the first yeh precedes a letter and becomes U+064A; the last one follows a joining
  // letter and becomes U+FBFD. After a letter that does not join, as in "دی", it stays unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"ی", "ی"},        {"بی", "ب\uFBFD"},       {"دی", "دی"},     {"ین", "\u064Aن"},
      {"یا", "\u064Aا"}, {"بی ما", "ب\uFBFD ما"}, {"ای 2", "ای 2"}, {"چایی", "چا\u064A\uFBFD"},
  };
  for (const auto& [plain, shown] : cases) {
    EXPECT_EQ(ReplaceArabicLetters(plain), shown);
    EXPECT_EQ(DenormalizePersianLetters(shown), plain);
  }
  EXPECT_EQ(ReplaceArabicLetters("\u064A"), "ی");
}

TEST(PersianLetterReplacer, DisplayTextStaysInLogicalOrder) {
  EXPECT_EQ(HandleR2LText("سیب 12"), "س\u064Aب 12");
  EXPECT_EQ(HandleR2LText("Level 12"), "Level 12");
  EXPECT_FALSE(IsContainPersianLetters("آ ۱۲"));
  EXPECT_EQ(Reverse(u"سیب"), u"بیس");
}

TEST(PersianLetterReplacer, OrdinalsGoUpToSeven) {
  EXPECT_EQ(ChangeNumberToOrdinal(1, "Persian"), "اول");
  EXPECT_EQ(ChangeNumberToOrdinal(7, "English"), "7th");
  // Outside 1 to 7 the plain number comes back.
  EXPECT_EQ(ChangeNumberToOrdinal(0, "English"), "0");
  EXPECT_EQ(ChangeNumberToOrdinal(8, "Persian"), "8");
}

}  // namespace
}  // namespace Brackenhold::Game
