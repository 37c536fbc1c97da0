// A JSON tree to and from text. The only file that compiles the JSON library.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/core/format.h"
#include "engine/core/json_tree.h"
#include "engine/core/text.h"

namespace Brackenhold::inline Engine {
namespace {

/// Builds a tree from the parser's events. Of two members with one name the later one wins.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Json TakeResult() { return std::move(_result); }

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(int64_t value) override { return Add(value); }
  bool number_unsigned(uint64_t value) override { return Add(value); }
  bool number_float(double value, const std::string&) override { return Add(value); }
  bool string(std::string& value) override { return Add(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_array(size_t) override { return Open(); }
  bool start_object(size_t) override { return Open(); }
  bool end_array() override { return Add(Json::Array(Close().items)); }
  bool end_object() override { return Add(Json::Object(Close().members)); }

  bool key(std::string& name) override {
    Level& level = _open.back();
    const std::optional<size_t> place = level.Find(name);
    level.current = place.value_or(level.members.size());
    if (!place) level.members.push_back({std::move(name), nullptr});
    return true;
  }

  // The library's own message quotes the input, which may hold a token.
  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) override {
    throw JsonError(fmt::format("Malformed JSON at byte {}", position));
  }

 private:
  struct Level {
    /// Most objects hold a few members, which a look along them finds sooner than a hash of their names; a larger
    /// one gets its index when it grows past them.
    static constexpr size_t kMembersLookedAlong = 16;

    std::optional<size_t> Find(const std::string& name) {
      if (members.size() <= kMembersLookedAlong) {
        const auto found = std::ranges::find(members, name, &JsonMember::name);
        if (found != members.end()) return found - members.begin();
        if (members.size() == kMembersLookedAlong) {
          for (size_t at = 0; at < members.size(); ++at) places.emplace(members[at].name, at);
          places.emplace(name, members.size());
        }
        return std::nullopt;
      }
      const auto [place, isNew] = places.try_emplace(name, members.size());
      return isNew ? std::nullopt : std::optional(place->second);
    }

    std::vector<Json> items;
    std::vector<JsonMember> members;
    std::unordered_map<std::string, size_t> places;  // Only past kMembersLookedAlong members.
    size_t current = 0;
  };

  bool Open() {
    if (std::ssize(_open) == Json::kMaxDepth)
      throw JsonError(fmt::format("JSON nested deeper than {}", Json::kMaxDepth));
    _open.emplace_back();
    return true;
  }

  Level Close() {
    Level level = std::move(_open.back());
    _open.pop_back();
    return level;
  }

  bool Add(Json value) {
    if (_open.empty()) {
      _result = std::move(value);
    } else if (Level& level = _open.back(); level.members.empty()) {
      level.items.push_back(std::move(value));
    } else {
      level.members[level.current].value = std::move(value);
    }
    return true;
  }

  std::vector<Level> _open;
  Json _result;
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
    switch (byte) {
      case '"': _text += "\\\""; break;
      case '\\': _text += "\\\\"; break;
      case '\b': _text += "\\b"; break;
      case '\f': _text += "\\f"; break;
      case '\n': _text += "\\n"; break;
      case '\r': _text += "\\r"; break;
      case '\t': _text += "\\t"; break;
      default: _text += fmt::format("\\u{:04x}", byte); break;
    }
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

Json Json::Parse(std::string_view text) {
  TreeBuilder builder;
  nlohmann::json::sax_parse(text, &builder);
  return builder.TakeResult();
}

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
