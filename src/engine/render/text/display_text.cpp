#include "engine/render/text/display_text.h"

#include <glib.h>
#include <pango/pango.h>
#include <unicode/uchar.h>
#include <unicode/ushape.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace Brackenhold::inline Engine {
namespace {

constexpr char32_t kNonJoiner = 0x200C;
constexpr char32_t kIsolateStart = 0x2068;
constexpr char32_t kIsolateEnd = 0x2069;
constexpr char32_t kLeftToRightIsolate = 0x2066;
constexpr char32_t kRightToLeftIsolate = 0x2067;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kArabicYeh = 0x064A;
constexpr char32_t kPersianYeh = 0x06CC;
constexpr char32_t kFinalPersianYeh = 0xFBFD;
constexpr char32_t kPersianZero = 0x06F0;
constexpr char32_t kPersianNine = 0x06F9;
constexpr char32_t kPersianDecimalSeparator = 0x066B;
constexpr char32_t kPersianThousandsSeparator = 0x066C;
constexpr char32_t kPersianPercent = 0x066A;
constexpr float kLargestTagScale = 8;

/// Takes the first code point off `text`. A byte that is not UTF-8, or is zero, reads as U+FFFD.
char32_t TakeCodePoint(std::string_view& text) {
  const gunichar code = g_utf8_get_char_validated(text.data(), std::ssize(text));
  const bool isValid = code != 0 && g_unichar_validate(code);
  text.remove_prefix(isValid ? g_unichar_to_utf8(code, nullptr) : 1);
  return isValid ? code : kReplacement;
}

void Append(std::string& text, char32_t code) {
  std::array<char, 6> bytes{};
  text.append(bytes.data(), g_unichar_to_utf8(code, bytes.data()));
}

void AppendUnlessControl(std::string& text, char32_t code) {
  if (!u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_BIDI_CONTROL)) Append(text, code);
}

bool IsPresentationForm(char32_t code) {
  return (code >= 0xFB50 && code <= 0xFDFF) || (code >= 0xFE70 && code <= 0xFEFC);
}

void AppendFolded(std::string& text, char32_t code) {
  if (!IsPresentationForm(code)) return Append(text, code == kArabicYeh ? kPersianYeh : code);
  std::string form;
  Append(form, code);
  g_autofree char* letters = g_utf8_normalize(form.c_str(), -1, G_NORMALIZE_NFKC);
  for (std::string_view rest = letters; !rest.empty();) {
    const char32_t letter = TakeCodePoint(rest);
    Append(text, letter == kArabicYeh ? kPersianYeh : letter);
  }
  if (code == kFinalPersianYeh) Append(text, kNonJoiner);
}

/// Whether a digit that follows `text` belongs to a Latin word, as in "Lurbin_12". One letter ("x2") is no word.
bool EndsInLatinWord(std::string_view text) {
  int letters = 0;
  for (; !text.empty() && (g_ascii_isalnum(text.back()) || text.back() == '_'); text.remove_suffix(1)) {
    letters += g_ascii_isalpha(text.back());
  }
  return letters > 1;
}

bool IsPersianDigit(gunichar code) { return code >= kPersianZero && code <= kPersianNine; }

bool EndsInPersianDigit(std::string_view text) {
  if (text.empty()) return false;
  const gchar* last = g_utf8_find_prev_char(text.data(), text.data() + text.size());
  return last && IsPersianDigit(g_utf8_get_char(last));
}

bool StartsWithDigit(std::string_view text) {
  if (text.empty()) return false;
  return g_ascii_isdigit(text.front()) || IsPersianDigit(g_utf8_get_char_validated(text.data(), std::ssize(text)));
}

/// A number's separators and percent sign in Persian digits' own forms: "۱٬۲۵۰", "۳٫۵", "۶۰٪", also where the text
/// came with Persian digits, as the store's titles do ("۱,۰۰۰ سکه"). Anything else, such as the full stop after a
/// number that ends a sentence, stays as it is.
char32_t PersianNumberSign(char32_t code, std::string_view text, std::string_view rest) {
  if (!EndsInPersianDigit(text)) return code;
  const bool digitFollows = StartsWithDigit(rest);
  if (code == '.' && digitFollows) return kPersianDecimalSeparator;
  if (code == ',' && digitFollows) return kPersianThousandsSeparator;
  if (code == '%') return kPersianPercent;
  return code;
}

/// A plus sign that opens a number, as a gain's "+50": it stands at the number's left in Persian as in English, the
/// way sums are written, whatever the direction of the words around it. Not a sum's plus between two numbers.
bool OpensSignedNumber(char32_t code, std::string_view text, std::string_view rest) {
  return code == '+' && StartsWithDigit(rest) && !EndsInPersianDigit(text) && !EndsInLatinWord(text);
}

/// Whether `code` goes on with the number before it: a digit, or a separator between two digits.
bool GoesOnWithNumber(char32_t code, std::string_view rest) {
  const bool isDigit = (code >= '0' && code <= '9') || IsPersianDigit(code);
  return isDigit || ((code == '.' || code == ',') && StartsWithDigit(rest));
}

/// By the first strong letter. Isolated text only counts when there is no letter outside it.
bool StartsRightToLeft(std::string_view text) {
  std::optional<bool> ofIsolated;
  bool isIsolated = false;
  while (!text.empty()) {
    const char32_t code = TakeCodePoint(text);
    if (code == kIsolateStart || code == kIsolateEnd) isIsolated = code == kIsolateStart;
    const UCharDirection direction = u_charDirection(static_cast<UChar32>(code));
    const bool isRightToLeft = direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
    if (!isRightToLeft && direction != U_LEFT_TO_RIGHT) continue;
    if (!isIsolated) return isRightToLeft;
    if (!ofIsolated) ofIsolated = isRightToLeft;
  }
  return ofIsolated.value_or(false);
}

std::optional<Color> ParseColor(std::string_view value) {
  PangoColor color;
  guint16 alpha = 0;
  if (!pango_color_parse_with_alpha(&color, &alpha, std::string(value).c_str())) return std::nullopt;
  const auto unit = [](guint16 channel) { return static_cast<float>(channel) / G_MAXUINT16; };
  return Color{unit(color.red), unit(color.green), unit(color.blue), unit(alpha)};
}

std::optional<float> ParseScale(std::string_view value, float styleSize) {
  float number = 0;
  const auto [end, error] = std::from_chars(value.begin(), value.end(), number);
  const std::string_view unit(end, value.end());
  if (error != std::errc() || !(number > 0) || !(unit.empty() || unit == "%")) return std::nullopt;
  return std::min(number / (unit.empty() ? styleSize : 100), kLargestTagScale);
}

std::optional<Font> ParseFont(std::string_view value) {
  if (value == "Bold") return Font::Bold;
  if (value == "Medium") return Font::Medium;
  if (value == "Icons") return Font::Icons;
  return std::nullopt;
}

/// The tags that are open at a point of the text.
class OpenTags {
 public:
  explicit OpenTags(const TextStyle& style) : _styleSize(style.size), _fonts{style.font} {}

  /// Takes a tag off the start of `text`. Anything else, a tag it does not know included, stays to be drawn.
  bool Take(std::string_view& text) {
    const std::size_t end = text.starts_with('<') ? text.find('>') : std::string_view::npos;
    if (end == std::string_view::npos || !Apply(text.substr(1, end - 1))) return false;
    text.remove_prefix(end + 1);
    return true;
  }

  DisplayText::Span SpanFrom(std::size_t start) const {
    return {start, _fonts.back(), _scales.back(), _colors.back(), _latinDigits.back()};
  }

 private:
  bool Apply(std::string_view tag) {
    const std::string_view name = tag.substr(0, tag.find('='));
    std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
    if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"')) value = value.substr(1, value.size() - 2);

    if (name == "color") return Open(_colors, ParseColor(value));
    if (name == "size") return Open(_scales, ParseScale(value, _styleSize));
    if (name == "font") return Open(_fonts, ParseFont(value));
    if (tag == "b") return Open(_fonts, std::optional(Font::Bold));
    if (tag == "latin") return Open(_latinDigits, std::optional(true));
    if (tag == "/latin") return Close(_latinDigits);
    if (tag == "/color") return Close(_colors);
    if (tag == "/size") return Close(_scales);
    return (tag == "/font" || tag == "/b") && Close(_fonts);
  }

  static bool Open(auto& stack, const auto& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }

  static bool Close(auto& stack) {
    if (stack.size() > 1) stack.pop_back();
    return true;
  }

  float _styleSize;
  std::vector<Font> _fonts;
  std::vector<float> _scales{1};
  std::vector<std::optional<Color>> _colors{std::nullopt};
  std::vector<bool> _latinDigits{false};
};

}  // namespace

char32_t PresentationFormOf(char32_t letter) {
  if (letter > 0xFFFF) return letter;
  const auto source = static_cast<UChar>(letter);
  UChar shaped = 0;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      u_shapeArabic(&source, 1, &shaped, 1, U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL, &status);
  return U_SUCCESS(status) && length == 1 && shaped != 0 ? shaped : letter;
}

std::string Literal(std::string_view outsideText) {
  std::string text;
  Append(text, kIsolateStart);
  // Without its own direction controls the text cannot end the isolation early.
  while (!outsideText.empty()) AppendUnlessControl(text, TakeCodePoint(outsideText));
  Append(text, kIsolateEnd);
  return text;
}

/// Whether the first letter of a direction in `text` reads from the right, as an isolate that takes its direction
/// from its content decides.
bool FirstStrongIsRightToLeft(std::string_view text) {
  while (!text.empty()) {
    const UCharDirection direction = u_charDirection(static_cast<UChar32>(TakeCodePoint(text)));
    if (direction == U_LEFT_TO_RIGHT) return false;
    if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return true;
  }
  return false;
}

std::string LiteralWithLatinDigits(std::string_view outsideText) {
  // The whole name stands in an isolate of its own direction, so that its parts keep their order among the words
  // around it ("Player PY0X" in a Persian sentence). That isolate names its direction, since one that finds it would
  // also hide the digits' tags.
  std::string text;
  Append(text, FirstStrongIsRightToLeft(outsideText) ? kRightToLeftIsolate : kLeftToRightIsolate);
  while (!outsideText.empty()) {
    const bool digits = g_ascii_isdigit(outsideText.front());
    const auto part = std::ranges::find_if(outsideText, [&](char c) { return g_ascii_isdigit(c) != digits; });
    const std::string_view run(outsideText.begin(), part);
    // Digits alone can spell no tag and turn no direction, so only the rest is isolated.
    text += digits ? "<latin>" + std::string(run) + "</latin>" : Literal(run);
    outsideText.remove_prefix(run.size());
  }
  Append(text, kIsolateEnd);
  return text;
}

std::string PlainTextOf(std::string_view source, const TextStyle& style, int characterCount) {
  const auto characters = DisplayText(source, style, false).characters;
  std::string text;
  for (int index = 0; index < characterCount && index + 1 < std::ssize(characters); ++index) {
    std::string_view rest = source.substr(characters[index].inSource);
    AppendUnlessControl(text, TakeCodePoint(rest));
  }
  return text;
}

DisplayText::DisplayText(std::string_view source, const TextStyle& style, bool persianDigits) {
  OpenTags tags(style);
  spans.push_back(tags.SpanFrom(0));
  bool isLiteral = false;
  bool inSignedNumber = false;
  for (std::string_view rest = source; !rest.empty();) {
    if (style.tags && !isLiteral && tags.Take(rest)) {
      spans.push_back(tags.SpanFrom(text.size()));
      continue;
    }
    characters.push_back({source.size() - rest.size(), text.size()});
    const char32_t code = TakeCodePoint(rest);
    // The number's end starts what follows it, so that a caret there stays with the number's last digit.
    if (inSignedNumber && !GoesOnWithNumber(code, rest)) {
      Append(text, kIsolateEnd);
      inSignedNumber = false;
    }
    if (code == kIsolateStart || code == kIsolateEnd) isLiteral = code == kIsolateStart;
    const bool substitutes =
        persianDigits && !style.latinDigits && !spans.back().latinDigits && spans.back().font != Font::Icons;
    if (substitutes && !inSignedNumber && OpensSignedNumber(code, text, rest)) {
      Append(text, kLeftToRightIsolate);
      Append(text, code);
      inSignedNumber = true;
    } else if (substitutes && code >= '0' && code <= '9' && !EndsInLatinWord(text)) {
      Append(text, kPersianZero + (code - '0'));
    } else if (substitutes) {
      AppendFolded(text, PersianNumberSign(code, text, rest));
    } else {
      AppendFolded(text, code);
    }
  }
  characters.push_back({source.size(), text.size()});
  if (inSignedNumber) Append(text, kIsolateEnd);
  isRightToLeft = style.rightToLeft || StartsRightToLeft(text);
}

const DisplayText::Span& DisplayText::SpanAt(std::size_t offset) const {
  return *(std::ranges::upper_bound(spans, offset, {}, &Span::start) - 1);
}

std::size_t DisplayText::ToText(std::size_t sourceOffset) const {
  return std::ranges::lower_bound(characters, std::min(sourceOffset, characters.back().inSource), {},
                                  &Character::inSource)
      ->inText;
}

std::size_t DisplayText::ToSource(std::size_t textOffset) const {
  return std::ranges::lower_bound(characters, std::min(textOffset, text.size()), {}, &Character::inText)->inSource;
}

}  // namespace Brackenhold::inline Engine
