/*
 * Covers text and what is built on it: UTF-8 and UTF-16 conversion, splitting, casing, number
 * parsing, Unicode data, regular expressions, formatting, enum names and the two random
 * generators. Most tests compare with literal results; some check one way of reading against
 * another, such as ToUtf16 against ToUtf32 or white space against ICU. The cases lean on Persian
 * text, emoji and malformed bytes, where counts of bytes, UTF-16 units and characters differ.
 */
#include "engine/core/text.h"

#include <gmock/gmock.h>
#include <unicode/uchar.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/regex.h"
#include "engine/core/subtractive_random.h"
#include "engine/core/unicode.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;

// Spades skips to 4, so names cannot be found by counting positions.
enum class Suit { Hearts, Spades = 4 };
LURBIN_ENUM_NAMES(Suit, Hearts, Spades);

TEST(Text, CutsNeverSplitACharacter) {
  const std::string text = "aب🎁z";
  // The emoji takes two UTF-16 units and the others one each, which makes 1 + 1 + 2 + 1 = 5. A
  // prefix of 3 would cut the emoji in half and so stops after two units.
  EXPECT_EQ(Text::Utf16Length(text), 5);
  EXPECT_EQ(Text::ToUtf8(Text::ToUtf16(text)), text);
  EXPECT_EQ(Text::Utf16Prefix(text, 3), "aب");
  EXPECT_EQ(Text::Utf16Prefix(text, 4), "aب🎁");
  EXPECT_EQ(Text::Utf16Prefix(text, -1), "");
  EXPECT_EQ(Text::Utf16Prefix(text, 99), text);
  // The Persian letter fills bytes 1 and 2, so a limit of two bytes leaves room for the first
  // letter only.
  EXPECT_EQ(Text::Utf8Prefix(text, 2), "a");
}

TEST(Text, IllFormedInputBecomesReplacementCharacters) {
  EXPECT_FALSE(Text::IsValidUtf8("a\xD8"));
  // The cut-off start of a four-byte character becomes one replacement character, not one for each
  // byte.
  EXPECT_EQ(Text::RepairUtf8("a\xFF-\xF0\x9F"), "a\uFFFD-\uFFFD");
  EXPECT_EQ(Text::ToUtf8(std::u16string{0xD83C, u'a'}), "\uFFFDa");
}

// The one- and two-byte characters are read in place; whatever they read must be what the full reader reads.
TEST(Text, ToUtf16ReadsEveryInputAsTheFullReaderDoes) {
  for (const std::string text :
       {"", "A", "aب🎁z", "سلام\nWORD\r\n", "\xC0\x80", "\xC1\xBF", "\xC2",
        "\xC2"
        "A",
        "\xDF\xBF\xE0\xA0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80\xBFب", "ب\xD8", "\xFF\xFE"}) {
    std::u16string expected;
    for (const char32_t character : Text::ToUtf32(text)) {
      if (character < 0x10000) {
        expected += static_cast<char16_t>(character);
      } else {
        // 0xD7C0 is 0xD800 less 0x40, which takes off the 0x10000 that surrogates leave out. For
        // U+1F381 the high half is 0xD7C0 + 0x7C = 0xD83C and the low half 0xDC00 | 0x381 =
        // 0xDF81.
        expected +=
            {static_cast<char16_t>(0xD7C0 + (character >> 10)), static_cast<char16_t>(0xDC00 | (character & 0x3FF))};
      }
    }
    EXPECT_EQ(Text::ToUtf16(text), expected) << text;
  }
}

TEST(Text, TrimsAndSplits) {
  EXPECT_EQ(Text::Trim("\u00A0 a b\t\n"), "a b");
  EXPECT_EQ(Text::Trim("،/a/،", "/،"), "a");
  // The zero-width non-joiner is a format character, not white space, so a text that holds only
  // this one is not blank.
  EXPECT_FALSE(Text::IsBlank("\u200C"));
  EXPECT_THAT(Text::Split(",a, b,", ","), ElementsAre("", "a", " b", ""));
  // Pieces are trimmed before empty ones are dropped; in the other order the last piece, a single
  // space, would remain as an empty text.
  EXPECT_THAT(Text::SplitAny(",a; b, ", ",;", {.trim = true, .skipEmpty = true}), ElementsAre("a", "b"));
  EXPECT_THAT(Text::Lines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
  // The search goes on behind the inserted text; otherwise the new dashes would be found again. An
  // empty search text changes nothing.
  EXPECT_EQ(Text::Replace("a--b--", "--", "---"), "a---b---");
  EXPECT_EQ(Text::Replace("ab", "", "-"), "ab");
}

// Lines end at LF, CR or CRLF, as if each CRLF were an LF and the text were split at both; a break at the very end
// starts no further line.
TEST(Text, LinesBreakAtLfCrAndCrLfAlike) {
  // Only CR followed by LF is one break: "\n\r" is two, and "\r\r\n" is a CR and then a CRLF, so
  // both give two empty lines.
  const std::vector<std::pair<std::string_view, std::vector<std::string>>> table{
      {"", {}},
      {"\n", {""}},
      {"\r", {""}},
      {"\r\n", {""}},
      {"\n\r", {"", ""}},
      {"\r\r\n", {"", ""}},
      {"a", {"a"}},
      {"a\r", {"a"}},
      {"a\n\n", {"a", ""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\tb \r\n c", {"a\tb ", " c"}},
      {"گل\r\nسیب\rبه", {"گل", "سیب", "به"}},
  };
  for (const auto& [text, lines] : table) EXPECT_EQ(Text::Lines(text), lines) << testing::PrintToString(text);
}

TEST(Text, CasingKeepsAWordsLength) {
  // The ß stays, because its usual capital form SS would make the word longer.
  EXPECT_EQ(Text::ToUpper("straße é"), "STRAßE É");
  EXPECT_TRUE(Text::EqualsIgnoreCase("Éa", "éA"));
  EXPECT_LT(Text::CompareIgnoreCase("ab", "ABC"), 0);
  EXPECT_TRUE(Text::EqualsIgnoreCase("com.Pack.SPECIAL_1", "COM.pack.special_1"));
  EXPECT_FALSE(Text::EqualsIgnoreCase("special_1", "special_2"));
  // These brackets differ by 0x20 in their codes, just as a small letter differs from its capital,
  // so flipping that bit without checking for letters would make them equal.
  EXPECT_FALSE(Text::EqualsIgnoreCase("[_]", "{_}")) << "only letters have another case";
  EXPECT_GT(Text::CompareIgnoreCase("a_", "Aa"), 0) << "as their capitals, which stand before '_'";
  EXPECT_GT(Text::CompareIgnoreCase("é", "Z"), 0);
  EXPECT_TRUE(Text::EqualsIgnoreCase("پک Special", "پک SPECIAL"));
  for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{{"pack.ı", "PACK.I"},
                                                                             {"Pack.İ", "pack.i"},
                                                                             {"ſpecial", "SPECIAL"},
                                                                             {"@`", "`@"},
                                                                             {"Zz", "zZ"},
                                                                             {"a", "ab"}}) {
    // Checks only that the two functions agree, not which answer they give; the dotless i, the
    // dotted capital and the long s have case partners outside their own block.
    EXPECT_EQ(Text::EqualsIgnoreCase(a, b), Text::CompareIgnoreCase(a, b) == 0) << a << " " << b;
  }
}

TEST(Text, ANumberMustBeTheWholeText) {
  EXPECT_EQ(Text::ParseInt(" +12 "), 12);
  EXPECT_EQ(Text::ParseDouble("-1.5e3"), -1500);
  // Persian digits are refused too, and 2147483648 is one more than an int holds.
  for (const char* text : {"", "+", "+-1", "1.0", "1x", "۱۲", "2147483648"}) EXPECT_FALSE(Text::ParseInt(text)) << text;
}

TEST(Unicode, WhiteSpaceIsTheUnicodeWhiteSpace) {
  // The last white space character in Unicode is U+3000, so the range takes in the whole set.
  for (char32_t character = 0; character < 0x3100; ++character) {
    EXPECT_EQ(Unicode::IsWhiteSpace(character), static_cast<bool>(u_isUWhiteSpace(static_cast<UChar32>(character))))
        << std::hex << static_cast<std::uint32_t>(character);
  }
}

TEST(Unicode, KnowsPersianLettersAndDigits) {
  EXPECT_EQ(Unicode::DigitValue(U'۷'), 7);
  EXPECT_EQ(Unicode::DigitValue(U'a'), std::nullopt);
  EXPECT_EQ(Unicode::CategoryOf(0x200C), Unicode::Category::Format);
  EXPECT_EQ(Unicode::CategoryOf(0x064E), Unicode::Category::NonSpacingMark);
  EXPECT_EQ(Unicode::Normalize("\uFEFB", Unicode::Form::KC), "لا");
  EXPECT_EQ(Unicode::Normalize("آ", Unicode::Form::D), "\u0627\u0653");
}

TEST(Regex, FindsReplacesAndMatchesWholeTexts) {
  const Regex code("(?<![a-z])([A-Z]+)(-[0-9])?");
  // Each match lists the whole text and then its groups, with an empty text for a group that took
  // no part. The Y is passed over because a small letter stands before it.
  EXPECT_THAT(code.FindAll("کد AB-1 xY Z"), ElementsAre(ElementsAre("AB-1", "AB", "-1"), ElementsAre("Z", "Z", "")));
  EXPECT_EQ(code.Replace("کد AB-1", "<$1>"), "کد <AB>");
  // A match must reach the very end; a closing line break is not forgiven.
  EXPECT_FALSE(code.Matches("AB\n"));
  EXPECT_TRUE(Regex(Regex::Escape("a.(b)")).Matches("a.(b)"));
  EXPECT_THROW(Regex("("), std::invalid_argument);
}

TEST(Format, WritesNumbersInEveryStyle) {
  const std::tuple<FormatValue, const char*, const char*> cases[] = {
      {5, "D2", "05"},
      {-5, "D2", "-05"},
      {0, "D4", "0000"},
      {1234567, "N0", "1,234,567"},
      {-100, "N0", "-100"},
      {4.99, "N2", "4.99"},
      {2.5, "F0", "2"},
      {3.5, "F0", "4"},
      {-0.04, "F1", "0.0"},
      {7, "F1", "7.0"},
      {12.5, "0.#", "12.5"},
      {25.0, "0.#", "25"},
      {0.256, "0.##", "0.26"},
      {7.0, "00", "07"},
      {0.8f, "", "0.8"},
      {0.5, "+0.00;-0.00;0.00", "+0.50"},
      {-0.5, "+0.00;-0.00;0.00", "-0.50"},
      {0.001, "+0.00;-0.00;0.00", "0.00"},
      {255, "x4", "00ff"},
      {NAN, "F1", "NaN"},
      {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
  };
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The sign is chosen after
  // rounding: -0.04 becomes 0.0 without a minus, and 0.001 falls to zero and uses the third
  // section of its style. INT64_MIN is listed because its positive counterpart does not fit in 64
  // bits.
  for (const auto& [value, style, text] : cases) EXPECT_EQ(ToText(value, style), text) << style;
}

TEST(Format, FillsPlacesAndLeavesTheRestAlone) {
  EXPECT_EQ(Format("{1} {0} {{{2}}} {3}|{0,3}|{0,-3}|", 'a', true, Suit::Spades, std::optional<int>()),
            "True a {Spades} |  a|a  |");
  // A place without a value, a name in brackets and an unclosed brace are copied as they stand.
  EXPECT_EQ(Format("{[value]} {5} {-1} {0", 1), "{[value]} {5} {-1} {0");
  EXPECT_EQ(Format("{0:HH:mm}", DateTime(2025, 1, 2, 3, 4)), "03:04");
}

TEST(Format, AStrictFormatRefusesAPlaceBeyondItsValues) {
  const std::vector<FormatValue> two{"a", 2};
  // Doubled braces and bracketed names are no numbered places, so the strict form lets them
  // through as well.
  EXPECT_EQ(FormatStrict("{1}{0} {{5}} {[name]}", two), "2a {5} {[name]}");
  EXPECT_THROW(FormatStrict("{0} {2}", two), std::invalid_argument);
  EXPECT_THROW(FormatStrict("{-1}", two), std::invalid_argument);
}

TEST(EnumNames, ServePrintingAndParsing) {
  // A value without a name prints as its number, here 9.
  EXPECT_EQ(fmt::format("{} {}", Suit::Spades, static_cast<Suit>(9)), "Spades 9");
  EXPECT_EQ(ParseEnum<Suit>("hearts"), Suit::Hearts);
  EXPECT_EQ(ParseEnum<Suit>("Clubs"), std::nullopt);
}

TEST(Random, ASeedFixesTheNumbersAndRangesExcludeTheirEnd) {
  // The standard names the generator's first output for this seed.
  EXPECT_EQ(RandomSource(5489).Range(0, 1000), 14514284786278117030ULL % 1000);

  RandomSource random(1);
  std::set<int> numbers;
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 200; ++i) {
    numbers.insert(random.Range(-1, 2));
    std::vector list{1, 2, 3};
    random.Shuffle(list);
    orders.insert(list);
  }
  EXPECT_THAT(numbers, ElementsAre(-1, 0, 1));
  // Three elements have 3! = 6 orders. With the seed fixed, 200 rounds either always meet them all
  // or never do, so the test cannot fail by chance.
  EXPECT_EQ(orders.size(), 6);
  // An empty range gives its start.
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_THAT(random.Uuid(),
              testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

TEST(SubtractiveRandom, GivesTheSameNumbersForASeedOnEveryBuild) {
  SubtractiveRandom zero(0);
  EXPECT_DOUBLE_EQ(zero.Sample(), 0.7262432699679598);
  EXPECT_DOUBLE_EQ(zero.Sample(), 0.8173253595909687);
  EXPECT_DOUBLE_EQ(SubtractiveRandom(-1).Sample(), 0.24866858415709278);
  // Takes the generator by value, so each call draws from the given state and leaves the caller's
  // untouched.
  const auto draws = [](SubtractiveRandom random, int count, int end) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(random.Range(0, end));
    return numbers;
  };
  // Each number is the sample times the width, cut to an integer: 0.726 and 0.817 from above give
  // 72 and 81.
  EXPECT_THAT(draws(SubtractiveRandom(0), 10, 100), ElementsAre(72, 81, 76, 55, 20, 55, 90, 44, 97, 27));
  EXPECT_THAT(draws(SubtractiveRandom(1979), 6, 1000), ElementsAre(605, 492, 65, 961, 696, 2));
  // The sign of a seed does not matter.
  EXPECT_EQ(draws(SubtractiveRandom(5), 20, 1000), draws(SubtractiveRandom(-5), 20, 1000));
  // The most negative seed counts as the largest, and its seeding runs through sums that wrap.
  EXPECT_EQ(draws(SubtractiveRandom(std::numeric_limits<std::int32_t>::min()), 100, 1 << 30),
            draws(SubtractiveRandom(std::numeric_limits<std::int32_t>::max()), 100, 1 << 30));

  SubtractiveRandom random(7);
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_EQ(random.Range(4, 2), 4);
  EXPECT_EQ(random.Range(0, 1000), SubtractiveRandom(7).Range(0, 1000));  // Empty ranges drew nothing.
}

}  // namespace
}  // namespace Brackenhold::Testing
