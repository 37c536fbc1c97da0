/*
 * Keeps a JSON value as a kind and one payload: 64 raw bits for a bool or number, a text, a list
 * of items or a list of members. Constructors and the Array and Object factories set kind and
 * payload together, and the As methods check the kind before they read the bits back. The []
 * operators return references into the tree, or to one shared null on a miss, so lookups can be
 * chained; adding or removing elements can invalidate references and pointers taken earlier.
 */
#include "engine/core/json_tree.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <ostream>
#include <utility>

#include "engine/core/text.h"

namespace Brackenhold::inline Engine {
namespace {

const Json& Null() {
  static const Json kNull;
  return kNull;
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(double number) : _kind(Kind::Float), _bits(std::bit_cast<uint64_t>(number)) {}
// Goes through the float's shortest decimal: 0.8f prints as "0.8" and is read back as the double
// 0.8, where plain widening would give about 0.800000012.
Json::Json(float number) : Json(Text::ParseDouble(fmt::to_string(number)).value_or(number)) {}
Json::Json(std::string text) : _kind(Kind::String), _text(std::move(text)) {}
Json::Json(std::string_view text) : Json(std::string(text)) {}
Json::Json(const char* text) : Json(std::string(text)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

// By value, so that a tree can be given one of its own branches.
Json& Json::operator=(Json other) noexcept {
  _kind = other._kind;
  _negative = other._negative;
  _bits = other._bits;
  _text = std::move(other._text);
  _items = std::move(other._items);
  _members = std::move(other._members);
  return *this;
}

Json Json::Array() { return Array(std::vector<Json>()); }
Json Json::Array(std::initializer_list<Json> items) { return Array(std::vector<Json>(items)); }

Json Json::Array(std::vector<Json> items) {
  Json array;
  array._kind = Kind::Array;
  array._items = std::move(items);
  return array;
}

Json Json::Object() { return Object(std::vector<JsonMember>()); }
Json Json::Object(std::initializer_list<JsonMember> members) { return Object(std::vector<JsonMember>(members)); }

Json Json::Object(std::vector<JsonMember> members) {
  Json object;
  object._kind = Kind::Object;
  object._members = std::move(members);
  return object;
}

// A null's text is empty, since only the string constructors fill it.
std::string Json::ToString() const { return IsString() || IsNull() ? _text : Dump(); }

std::optional<bool> Json::AsBool() const { return IsBool() ? std::optional(_bits != 0) : std::nullopt; }

std::optional<int> Json::AsInt() const {
  const std::optional<int64_t> number = AsInt64();
  if (!number || !std::in_range<int>(*number)) return std::nullopt;
  return static_cast<int>(*number);
}

std::optional<int64_t> Json::AsInt64() const {
  // A value from 2^63 up, such as 9223372036854775808, has no signed form and gives none; AsUInt64
  // still returns it.
  if (!IsInteger() || (!_negative && !std::in_range<int64_t>(_bits))) return std::nullopt;
  return static_cast<int64_t>(_bits);
}

std::optional<uint64_t> Json::AsUInt64() const {
  return IsInteger() && !_negative ? std::optional(_bits) : std::nullopt;
}

std::optional<double> Json::AsDouble() const {
  if (IsFloat()) return std::bit_cast<double>(_bits);
  if (!IsInteger()) return std::nullopt;
  // The bits of -1 are all ones, so without the signed cast it would come out as about 1.8e19.
  return _negative ? static_cast<double>(static_cast<int64_t>(_bits)) : static_cast<double>(_bits);
}

std::optional<std::string> Json::AsString() const { return IsString() ? std::optional(_text) : std::nullopt; }

// At most one of the two lists is filled, so the sum is the count of whichever applies, and zero
// for scalars and strings.
size_t Json::Size() const { return _items.size() + _members.size(); }

const Json& Json::operator[](std::string_view name) const {
  const Json* member = Find(name);
  return member ? *member : Null();
}

const Json& Json::operator[](size_t index) const { return index < _items.size() ? _items[index] : Null(); }

const Json* Json::Find(std::string_view name) const {
  const auto member = std::ranges::find(_members, name, &JsonMember::name);
  return member == _members.end() ? nullptr : &member->value;
}

Json* Json::Find(std::string_view name) { return const_cast<Json*>(std::as_const(*this).Find(name)); }

const Json* Json::FindIgnoreCase(std::string_view name) const {
  if (const Json* exact = Find(name)) return exact;
  for (const JsonMember& member : _members) {
    if (Text::EqualsIgnoreCase(member.name, name)) return &member.value;
  }
  return nullptr;
}

Json& Json::Set(std::string_view name, Json value) {
  if (!IsObject()) *this = Object();
  if (Json* member = Find(name)) {
    *member = std::move(value);
  } else {
    _members.push_back({std::string(name), std::move(value)});
  }
  return *this;
}

bool Json::Remove(std::string_view name) {
  return std::erase_if(_members, [name](const JsonMember& member) { return member.name == name; }) > 0;
}

Json& Json::Push(Json item) {
  if (!IsArray()) *this = Array();
  _items.push_back(std::move(item));
  return *this;
}

bool Json::operator==(const Json& other) const {
  // A value that is not a number gives none here and so differs from every float; a NaN differs
  // even from itself.
  if (IsFloat() || other.IsFloat()) return AsDouble() == other.AsDouble();
  const auto isInOther = [&other](const JsonMember& member) {
    const Json* theirs = other.Find(member.name);
    return theirs && *theirs == member.value;
  };
  // The sign flag tells -1 from 18446744073709551615, which share their bits. Equal sizes make the
  // one-way member lookup enough, as long as names within an object differ.
  return _kind == other._kind && _bits == other._bits && _negative == other._negative && _text == other._text &&
         _items == other._items && Size() == other.Size() && std::ranges::all_of(_members, isInOther);
}

std::ostream& operator<<(std::ostream& stream, const Json& json) { return stream << json.Dump(); }

}  // namespace Brackenhold::inline Engine
