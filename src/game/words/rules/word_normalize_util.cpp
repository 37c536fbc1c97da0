/*
 * Brings a word to its compared form in two steps: a general one that strips ignored characters
 * and folds variants or case, and a full one that decomposes what is left. The calls nest: the
 * all-languages function starts from the problematic-languages one, which starts from the general
 * one. An unknown language leaves after the stripping. No state is kept between calls.
 */
#include "game/words/rules/word_normalize_util.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/text.h"
#include "engine/core/unicode.h"

namespace Brackenhold::Game::WordNormalizeUtil {
namespace {

constexpr char16_t kHamza = u'\u0621';
constexpr char16_t kAlefWithMadda = u'\u0622';
constexpr char16_t kAlefWithHamzaAbove = u'\u0623';
constexpr char16_t kWawWithHamza = u'\u0624';
constexpr char16_t kAlefWithHamzaBelow = u'\u0625';
constexpr char16_t kYehWithHamza = u'\u0626';
constexpr char16_t kAlef = u'\u0627';
constexpr char16_t kTehMarbuta = u'\u0629';
constexpr char16_t kArabicKaf = u'\u0643';
constexpr char16_t kHeh = u'\u0647';
constexpr char16_t kWaw = u'\u0648';
constexpr char16_t kAlefMaksura = u'\u0649';
constexpr char16_t kArabicYeh = u'\u064A';
constexpr char16_t kKeheh = u'\u06A9';
constexpr char16_t kFarsiYeh = u'\u06CC';
constexpr char16_t kDottedCapitalI = u'\u0130';
constexpr char16_t kDotlessI = u'\u0131';

bool IsIgnored(char16_t unit) {
  constexpr std::u16string_view kAscii = u" \n!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
  // Guillemets, the times sign, Arabic comma, semicolon and question mark, tatweel, superscript alef, non-joiner.
  constexpr std::u16string_view kOthers = u"\u00AB\u00BB\u00D7\u060C\u061B\u061F\u0640\u0670\u200C";
  // The range takes in the combining madda and hamza above, so waw followed by a separate hamza
  // mark is already plain waw before any folding.
  const bool isVowelMark = unit >= u'\u064B' && unit <= u'\u0654';
  return isVowelMark || (unit < 0x80 ? kAscii : kOthers).find(unit) != std::u16string_view::npos;
}

struct Folding {
  char16_t from;
  char16_t to;
};

// Pairs run one after another over the whole word, so a later pair sees what an earlier one wrote.
// In the lists below no target is also a source, which makes their order free; a new pair that
// breaks this would chain.
std::u16string Fold(std::u16string_view word, std::initializer_list<Folding> foldings) {
  std::u16string folded(word);
  for (const auto [from, to] : foldings) std::ranges::replace(folded, from, to);
  return folded;
}

std::u16string WithoutHamza(std::u16string word) {
  std::erase(word, kHamza);
  return word;
}

// The KD form splits a letter from its accent and keeps both: É becomes E and U+0301, so the
// result can be longer than the word.
std::u16string Decompose(std::u16string_view word) { return Unicode::Normalize(word, Unicode::Form::KD); }

}  // namespace

std::u16string NormalizeStringAllLanguages(std::u16string_view word, std::string_view language) {
  // Persian and Arabic get their full step inside this call, which is why they are not in the list
  // below.
  std::u16string result = NormalizeStringProblematicLanguages(word, language);
  if (language == "English") return EnglishFullNormalizer(result);
  if (language == "Spanish") return SpanishFullNormalizer(result);
  if (language == "Turkish") return TurkishFullNormalizer(result);
  return result;
}

std::string NormalizeStringAllLanguages(std::string_view word, std::string_view language) {
  return Text::ToUtf8(NormalizeStringAllLanguages(Text::ToUtf16(word), language));
}

std::u16string NormalizeStringProblematicLanguages(std::u16string_view word, std::string_view language) {
  std::u16string result = GeneralNormalizer(word, language);
  if (language == "Persian") return PersianFullNormalizer(result);
  if (language == "Arabic") return ArabicFullNormalizer(result);
  return result;
}

std::u16string GeneralNormalizer(std::u16string_view word, std::string_view language) {
  std::u16string bare(word);
  std::erase_if(bare, IsIgnored);
  if (language == "Persian") return PersianGeneralNormalizer(bare);
  if (language == "Arabic") return ArabicGeneralNormalizer(bare);
  if (language == "English" || language == "Spanish" || language == "Turkish") return Upper(bare, language);
  return bare;
}

std::u16string PersianGeneralNormalizer(std::u16string_view word) {
  return WithoutHamza(Fold(word, {{kAlefWithHamzaBelow, kAlef},
                                  {kAlefWithHamzaAbove, kAlef},
                                  {kAlefWithMadda, kAlef},
                                  {kArabicKaf, kKeheh},
                                  {kWawWithHamza, kWaw},
                                  {kYehWithHamza, kFarsiYeh},
                                  {kTehMarbuta, kHeh},
                                  {kArabicYeh, kFarsiYeh}}));
}

// Kaf and yeh fold the opposite way from Persian. Teh marbuta, the free-standing hamza and hamza
// on waw or yeh survive this step.
std::u16string ArabicGeneralNormalizer(std::u16string_view word) {
  return Fold(word, {{kAlefWithHamzaBelow, kAlef},
                     {kAlefWithHamzaAbove, kAlef},
                     {kAlefWithMadda, kAlef},
                     {kKeheh, kArabicKaf},
                     {kFarsiYeh, kArabicYeh},
                     {kAlefMaksura, kArabicYeh}});
}

std::u16string PersianFullNormalizer(std::u16string_view word) {
  return Decompose(WithoutHamza(Fold(word, {{kAlefWithMadda, kAlef}})));
}

std::u16string ArabicFullNormalizer(std::u16string_view word) {
  // Folding has to come first: decomposition would split yeh with hamza into yeh and a mark, and
  // the pair would no longer match.
  return Decompose(Fold(word, {{kYehWithHamza, kHamza}, {kWawWithHamza, kHamza}, {kTehMarbuta, kHeh}}));
}

// Case is raised again because decomposition can bring out small letters: ª has no capital, but it
// decomposes to "a", which then becomes "A".
std::u16string EnglishFullNormalizer(std::u16string_view word) { return Upper(Decompose(word), "English"); }

std::u16string SpanishFullNormalizer(std::u16string_view word) { return Upper(Decompose(word), "Spanish"); }

std::u16string TurkishFullNormalizer(std::u16string_view word) {
  // The dots come last, since decomposition splits the dotted capital I: "iz" is first İZ, then I,
  // U+0307, Z, and finally İZ again. Other letters, such as Ş, stay split.
  return TurkishDots(Upper(Decompose(word), "Turkish"));
}

std::u16string Upper(std::u16string_view word, std::string_view language) {
  if (language != "Turkish") return Text::ToUpper(word);
  // Both small letters are replaced before the general upper-casing, which would turn i and ı
  // alike into I.
  return Text::ToUpper(Fold(word, {{u'i', kDottedCapitalI}, {kDotlessI, u'I'}}));
}

std::u16string TurkishDots(std::u16string_view word) {
  constexpr std::u16string_view kSplit = u"I\u0307";
  std::u16string result(word);
  for (size_t at = result.find(kSplit); at != std::u16string::npos; at = result.find(kSplit, at)) {
    result.replace(at, kSplit.size(), 1, kDottedCapitalI);
  }
  return result;
}

}  // namespace Brackenhold::Game::WordNormalizeUtil
