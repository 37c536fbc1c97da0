/*
 * Prepares and judges the text a player writes, and gathers the language and level for an entry's
 * data. `Normalize` tidies white space and ends in `CutToLimit`; `Fingerprint` normalizes the
 * message itself, so callers can pass it raw. The length limits here count UTF-16 units, so a
 * character above U+FFFF takes two.
 */
#include "app/feedback/feedback_rules.h"

#include <fmt/format.h>

#include "engine/core/text.h"
#include "engine/core/unicode.h"
#include "engine/localization/localization.h"
#include "foundation/logging/my_debug.h"
#include "game/progress/player_level_info_repository.h"

namespace Brackenhold::App {
namespace FeedbackRules {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

/// The first `MaxMessageLength` units, never ending in half a character, without white space at the end.
std::string CutToLimit(std::string_view text) {
  std::u16string units = Text::ToUtf16(text);
  if (units.size() <= MaxMessageLength) return std::string(text);
  units.resize(MaxMessageLength);
  // The cut can fall inside a surrogate pair; the lone first half would not convert to a valid
  // character.
  if (IsHighSurrogate(units.back())) units.pop_back();
  return Text::TrimEnd(Text::ToUtf8(units));
}

}  // namespace

// Any source other than the two named counts as "rate_us".
std::string TargetOf(FeedbackSource source) {
  switch (source) {
    case FeedbackSource::Settings: return "settings";
    case FeedbackSource::Pause: return "pause";
    default: return "rate_us";
  }
}

// Star indexes start at 0, so 0 to 4 become ratings 1 to 5.
int RatingFromStarIndex(int index) { return index + 1; }

bool IsLowRating(int rating) { return rating < LowRatingBelow; }

// Goes negative once the text is over the limit.
int Remaining(std::string_view text) { return MaxMessageLength - Text::Utf16Length(text); }

// White space and control characters do not count, so padding cannot bring a short message up to
// the minimum: "a b" counts 2.
int CountVisible(std::string_view text) {
  int count = 0;
  for (const char32_t character : Text::ToUtf32(text)) {
    if (Unicode::IsWhiteSpace(character) || Unicode::IsControl(character)) continue;
    count += character > 0xFFFF ? 2 : 1;
  }
  return count;
}

bool IsLongEnough(std::string_view text) { return CountVisible(text) >= MinMessageLength; }

std::string Normalize(std::string_view text) {
  // "\r\n" is replaced before "\r"; the other way round, one Windows line end would become two
  // breaks.
  const std::u32string characters = Text::ToUtf32(Text::Replace(Text::Replace(text, "\r\n", "\n"), "\r", "\n"));
  std::u32string written;
  // Blanks and breaks are held back until a visible character follows, which drops them at both
  // ends. "a \n\n\n b" becomes "a\n\nb": breaks win over blanks, and more than two shrink to two.
  bool blankPending = false;
  int breaksPending = 0;
  for (const char32_t character : characters) {
    if (character == U'\t' || character == U' ' || character == U'\u00A0') {
      blankPending = true;
    } else if (character == U'\n') {
      blankPending = false;
      ++breaksPending;
    } else if (!Unicode::IsControl(character)) {
      if (!written.empty()) {
        if (breaksPending == 1) written += U'\n';
        if (breaksPending >= 2) written += U"\n\n";
        if (breaksPending == 0 && blankPending) written += U' ';
      }
      written += character;
      blankPending = false;
      breaksPending = 0;
    }
  }
  return CutToLimit(Text::ToUtf8(written));
}

// Case and single line breaks make no difference: "Hi\nthere" and "hi there" match. Messages that
// differ only beyond the length limit also match. Any change to `Normalize` or this key stops new
// values from matching stored ones.
std::string Fingerprint(std::string_view channel, std::optional<int> rating, std::string_view message) {
  const std::string key = fmt::format("{}|{}|{}", channel, rating ? std::to_string(*rating) : "",
                                      Text::ToLower(Text::Replace(Normalize(message), "\n", " ")));
  constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  std::uint64_t hash = kOffsetBasis;
  // Whole 16-bit units, not bytes: the stored fingerprints were made so.
  for (const char16_t unit : Text::ToUtf16(key)) {
    // The exclusive-or comes before the multiplication, as in FNV-1a, and the product wraps at 64
    // bits.
    hash ^= unit;
    hash *= kPrime;
  }
  return fmt::format("{:016x}", hash);
}

// The first letter decides, and digits and punctuation before it are skipped; without a letter
// there is no answer.
std::optional<bool> StartsRightToLeft(std::string_view text) {
  for (const char32_t character : Text::ToUtf32(text)) {
    // This test has to come first, because right-to-left letters also pass `IsLetter`.
    if (IsRightToLeftLetter(character)) return true;
    if (Unicode::IsLetter(character)) return false;
  }
  return std::nullopt;
}

bool IsRightToLeftLetter(char32_t character) {
  // The ranges below also hold digits and marks, which must not decide the direction.
  if (!Unicode::IsLetter(character)) return false;
  return (character >= 0x0590 && character <= 0x08FF) || (character >= 0xFB1D && character <= 0xFDFF) ||
         (character >= 0xFE70 && character <= 0xFEFF);
}

}  // namespace FeedbackRules

namespace FeedbackContext {

Game::LanguageType CurrentLanguage() {
  const std::string_view code = Localization::LanguageCode();
  // Only the start is compared, so a code such as "fa-IR" also matches.
  if (Text::StartsWithIgnoreCase(code, "fa")) return Game::LanguageType::Persian;
  if (Text::StartsWithIgnoreCase(code, "en")) return Game::LanguageType::English;
  return Game::LanguageType::None;
}

std::map<std::string, Json> Current() {
  std::map<std::string, Json> context;
  const Game::LanguageType language = CurrentLanguage();
  // Without a known language the level cannot be looked up, so the context stays empty.
  if (language == Game::LanguageType::None) return context;
  context["lang"] = std::string(EnumName(language));
  try {
    // The right side is evaluated first, so a failed load leaves no "level" key and the language
    // is still returned.
    context["level"] = Game::PlayerLevelInfoRepository::Load(language).CurrentJourneyLevel;
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[Feedback] Could not read the journey level: {}", error.what());
  }
  return context;
}

}  // namespace FeedbackContext
}  // namespace Brackenhold::App
