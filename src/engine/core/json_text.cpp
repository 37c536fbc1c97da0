// A JSON tree to and from text. The only file that compiles the JSON library, which mends broken UTF-8 in a text
// written.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/core/format.h"
#include "engine/core/json_tree.h"
#include "engine/core/text.h"

namespace Brackenhold::inline Engine {
namespace {

/// The characters that a backslash and a letter stand for; any other control character is written as "\u" and its
/// number, and a "\/" is read as a slash.
struct ShortEscape {
  char letter;
  char byte;
};
constexpr ShortEscape kEscapes[] = {{'"', '"'},  {'\\', '\\'}, {'b', '\b'}, {'f', '\f'},
                                    {'n', '\n'}, {'r', '\r'},  {'t', '\t'}};

/// Reads JSON text straight into a tree, as strictly as the standard asks: no comments, no trailing commas, strings of
/// well-formed UTF-8 without raw control characters, and nothing after the value but white space. A leading byte order
/// mark is skipped. Of two members with one name the later one wins, in the first one's place. An integer too large
/// for 64 bits becomes a float; a float too large for a double is refused.
///
/// The game reads its stored records and the backend's answers in the frames of play, so the reader copies a string's
/// plain runs whole and builds each value in its place, rather than going through a character at a time.
class Reader {
 public:
  explicit Reader(std::string_view text) : _begin(text.data()), _at(text.data()), _end(text.data() + text.size()) {}

  Json Document() {
    if (_end - _at >= 3 && std::string_view(_at, 3) == "\xEF\xBB\xBF") _at += 3;
    Json value = Value(0);
    SkipSpace();
    if (_at != _end) Fail();
    return value;
  }

 private:
  /// Most objects hold a few members, which a look along them finds sooner than a hash of their names; a larger one
  /// gets its index when it grows past them.
  class Members {
   public:
    static constexpr size_t kLookedAlong = 16;

    void Add(std::string name, Json value) {
      if (const std::optional<size_t> place = Find(name)) {
        _members[*place].value = std::move(value);
        return;
      }
      if (!_places.empty()) _places.emplace(name, _members.size());
      _members.push_back({std::move(name), std::move(value)});
      if (_members.size() == kLookedAlong + 1) {
        for (size_t at = 0; at < _members.size(); ++at) _places.emplace(_members[at].name, at);
      }
    }
    std::vector<JsonMember> Take() { return std::move(_members); }

   private:
    std::optional<size_t> Find(const std::string& name) const {
      if (_places.empty()) {
        const auto found = std::ranges::find(_members, name, &JsonMember::name);
        return found == _members.end() ? std::nullopt : std::optional<size_t>(found - _members.begin());
      }
      const auto found = _places.find(name);
      return found == _places.end() ? std::nullopt : std::optional(found->second);
    }

    std::vector<JsonMember> _members;
    std::unordered_map<std::string, size_t> _places;  // Only past kLookedAlong members.
  };

  [[noreturn]] void Fail() const { throw JsonError(fmt::format("Malformed JSON at byte {}", _at - _begin + 1)); }

  void SkipSpace() {
    while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
  }

  /// Past white space, the next byte, which must be `expected`.
  void Expect(char expected) {
    SkipSpace();
    if (_at == _end || *_at != expected) Fail();
    ++_at;
  }

  bool TakeIf(char wanted) {
    SkipSpace();
    if (_at == _end || *_at != wanted) return false;
    ++_at;
    return true;
  }

  Json Value(int depth) {
    SkipSpace();
    if (_at == _end) Fail();
    switch (*_at) {
      case '{': return Object(depth + 1);
      case '[': return Array(depth + 1);
      case '"': return Json(String());
      case 't': return Literal("true", true);
      case 'f': return Literal("false", false);
      case 'n': return Literal("null", nullptr);
      default: return Number();
    }
  }

  Json Literal(std::string_view word, Json value) {
    if (static_cast<size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) Fail();
    _at += word.size();
    return value;
  }

  void Open(int depth) const {
    if (depth > Json::kMaxDepth) throw JsonError(fmt::format("JSON nested deeper than {}", Json::kMaxDepth));
  }

  Json Object(int depth) {
    Open(depth);
    ++_at;
    Members members;
    if (!TakeIf('}')) {
      do {
        SkipSpace();
        if (_at == _end || *_at != '"') Fail();
        std::string name = String();
        Expect(':');
        members.Add(std::move(name), Value(depth));
      } while (TakeIf(','));
      Expect('}');
    }
    return Json::Object(members.Take());
  }

  Json Array(int depth) {
    Open(depth);
    ++_at;
    std::vector<Json> items;
    if (!TakeIf(']')) {
      do {
        items.push_back(Value(depth));
      } while (TakeIf(','));
      Expect(']');
    }
    return Json::Array(std::move(items));
  }

  // Strings.

  static bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
  }

  /// Steps over one well-formed UTF-8 character of two to four bytes, or fails.
  void StepOverCharacter() {
    const auto lead = static_cast<unsigned char>(*_at);
    int more = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;  // Not a surrogate.
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      Fail();
    }
    if (_end - _at <= more) Fail();
    if (!IsContinuation(static_cast<unsigned char>(_at[1]), low, high)) Fail();
    for (int at = 2; at <= more; ++at) {
      if (!IsContinuation(static_cast<unsigned char>(_at[at]))) Fail();
    }
    _at += more + 1;
  }

  /// After a quote, up to and past the closing one.
  std::string String() {
    ++_at;
    std::string text;
    const char* run = _at;
    while (true) {
      if (_at == _end) Fail();
      const auto byte = static_cast<unsigned char>(*_at);
      if (byte == '"') break;
      if (byte == '\\') {
        text.append(run, _at);
        Escape(text);
        run = _at;
      } else if (byte < 0x20) {
        Fail();
      } else if (byte < 0x80) {
        ++_at;
      } else {
        StepOverCharacter();
      }
    }
    text.append(run, _at);
    ++_at;
    return text;
  }

  unsigned HexQuad() {
    if (_end - _at < 4) Fail();
    unsigned value = 0;
    for (int digit = 0; digit < 4; ++digit, ++_at) {
      const char c = *_at;
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        Fail();
      }
    }
    return value;
  }

  /// A "\u" escape's character; a surrogate only as the first half of a pair.
  char32_t EscapedCharacter() {
    const unsigned unit = HexQuad();
    if (unit >= 0xDC00 && unit <= 0xDFFF) Fail();
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') Fail();
    _at += 2;
    const unsigned second = HexQuad();
    if (second < 0xDC00 || second > 0xDFFF) Fail();
    return 0x10000 + ((unit - 0xD800) << 10) + (second - 0xDC00);
  }

  static void AppendUtf8(std::string& text, char32_t character) {
    const auto byte = [&](unsigned value) { text += static_cast<char>(value); };
    if (character < 0x80) {
      byte(character);
    } else if (character < 0x800) {
      byte(0xC0 | (character >> 6));
      byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
      byte(0xE0 | (character >> 12));
      byte(0x80 | ((character >> 6) & 0x3F));
      byte(0x80 | (character & 0x3F));
    } else {
      byte(0xF0 | (character >> 18));
      byte(0x80 | ((character >> 12) & 0x3F));
      byte(0x80 | ((character >> 6) & 0x3F));
      byte(0x80 | (character & 0x3F));
    }
  }

  /// At a backslash: the character it stands for, and past it.
  void Escape(std::string& text) {
    if (_end - _at < 2) Fail();
    const char kind = _at[1];
    _at += 2;
    if (kind == 'u') return AppendUtf8(text, EscapedCharacter());
    if (kind == '/') {
      text += '/';
      return;
    }
    const auto escape = std::ranges::find(kEscapes, kind, &ShortEscape::letter);
    if (escape == std::end(kEscapes)) {
      --_at;
      Fail();
    }
    text += escape->byte;
  }

  // Numbers.

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  /// Steps over digits; false when there are none.
  bool Digits() {
    const char* start = _at;
    while (_at != _end && IsDigit(*_at)) ++_at;
    return _at != start;
  }

  Json Number() {
    const char* start = _at;
    const bool negative = *_at == '-';
    if (negative) ++_at;
    if (_at == _end || !IsDigit(*_at)) Fail();
    const char* integer = _at;
    if (*_at == '0') {
      ++_at;
    } else {
      Digits();
    }
    const char* integerEnd = _at;
    bool isFloat = false;
    if (_at != _end && *_at == '.') {
      ++_at;
      if (!Digits()) Fail();
      isFloat = true;
    }
    if (_at != _end && (*_at == 'e' || *_at == 'E')) {
      ++_at;
      if (_at != _end && (*_at == '+' || *_at == '-')) ++_at;
      if (!Digits()) Fail();
      isFloat = true;
    }
    if (!isFloat) {
      if (negative) {
        std::int64_t value = 0;
        if (std::from_chars(start, _at, value).ec == std::errc()) return Json(value);
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(start, _at, value).ec == std::errc()) return Json(value);
      }
    }
    double value = 0;
    const std::errc error = std::from_chars(start, _at, value).ec;
    if (error == std::errc::result_out_of_range) {
      // Too small becomes zero; too large is refused.
      if (IsAtLeastOne(integer, integerEnd, _at)) Fail();
      value = negative ? -0.0 : 0.0;
    } else if (error != std::errc()) {
      Fail();
    }
    return Json(value);
  }

  /// Whether a number's magnitude is one or more, from its integer digits, fraction and exponent.
  static bool IsAtLeastOne(const char* integer, const char* integerEnd, const char* end) {
    std::int64_t exponent = 0;
    const char* at = integerEnd;
    std::int64_t leadingZeros = 0;
    bool seenDigit = *integer != '0';
    if (at != end && *at == '.') {
      for (++at; at != end && IsDigit(*at); ++at) {
        if (!seenDigit && *at == '0') ++leadingZeros;
        seenDigit |= *at != '0';
      }
    }
    if (at != end && (*at == 'e' || *at == 'E')) {
      ++at;
      const bool down = *at == '-';
      if (*at == '+' || *at == '-') ++at;
      for (; at != end && IsDigit(*at); ++at) exponent = std::min<std::int64_t>(exponent * 10 + (*at - '0'), 1'000'000);
      if (down) exponent = -exponent;
    }
    const std::int64_t order = *integer != '0' ? (integerEnd - integer - 1) + exponent : exponent - leadingZeros - 1;
    return order >= 0;
  }

  const char* _begin;
  const char* _at;
  const char* _end;
};

/// Writes a tree. The library's writer does not always find a float's shortest form, so it only quotes the strings.
class TreeWriter {
 public:
  explicit TreeWriter(bool indented) : _indented(indented) {}

  std::string Write(const Json& json) && {
    Value(json);
    return std::move(_text);
  }

 private:
  void Value(const Json& json) {
    switch (json.GetKind()) {
      case Json::Kind::Null: _text += "null"; break;
      case Json::Kind::Bool: _text += json == true ? "true" : "false"; break;
      case Json::Kind::Integer: _text += json.AsInt64() ? ToText(json.AsInt64()) : ToText(json.AsUInt64()); break;
      case Json::Kind::Float: Float(json.AsDouble().value_or(0)); break;
      case Json::Kind::String: String(json.ToString()); break;
      case Json::Kind::Array: List('[', json.Items(), ']'); break;
      case Json::Kind::Object: List('{', json.Members(), '}'); break;
    }
  }

  void Value(const JsonMember& member) {
    String(member.name);
    _text += _indented ? ": " : ":";
    Value(member.value);
  }

  void Float(double number) {
    const std::string digits = ToText(number);
    if (!std::isfinite(number)) return String(digits);
    _text += digits;
    if (digits.find_first_of(".e") == std::string::npos) _text += ".0";
  }

  // Written as the library writes it, without its copy of each string: the stored models and the backend's bodies
  // hold thousands of them. Only a text with bytes past ASCII is checked for broken UTF-8, which is left to the
  // library to mend: most texts are plain ASCII, and the one pass over them suffices.
  void String(std::string_view text) {
    const std::size_t start = _text.size();
    _text += '"';
    std::size_t unwritten = 0;
    bool isAscii = true;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const auto byte = static_cast<unsigned char>(text[at]);
      isAscii &= byte < 0x80;
      if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
      _text.append(text.substr(unwritten, at - unwritten));
      Escape(byte);
      unwritten = at + 1;
    }
    _text.append(text.substr(unwritten));
    _text += '"';
    if (isAscii || Text::IsValidUtf8(text)) return;
    _text.resize(start);
    _text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  void Escape(unsigned char byte) {
    const auto escape = std::ranges::find(kEscapes, static_cast<char>(byte), &ShortEscape::byte);
    if (escape == std::end(kEscapes)) {
      _text += fmt::format("\\u{:04x}", byte);
      return;
    }
    _text += '\\';
    _text += escape->letter;
  }

  template <class Element>
  void List(char open, const std::vector<Element>& elements, char close) {
    _text += open;
    ++_depth;
    for (const Element& element : elements) {
      if (&element != elements.data()) _text += ',';
      NewLine();
      Value(element);
    }
    --_depth;
    if (!elements.empty()) NewLine();
    _text += close;
  }

  void NewLine() {
    if (_indented) _text.append("\n").append(_depth * 2, ' ');
  }

  bool _indented;
  size_t _depth = 0;
  std::string _text;
};

}  // namespace

Json Json::Parse(std::string_view text) { return Reader(text).Document(); }

std::optional<Json> Json::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

std::string Json::Dump() const { return TreeWriter(false).Write(*this); }
std::string Json::DumpIndented() const { return TreeWriter(true).Write(*this); }

}  // namespace Brackenhold::inline Engine
