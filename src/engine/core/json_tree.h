// A JSON value of any shape. For records of a known shape see json.h.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::inline Engine {

/// Text that is not JSON, or JSON that does not fit the record it is read into.
class JsonError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct JsonMember;

/// Members keep their order and integers all their 64 bits. Looking at a value never throws, whatever its shape:
///
///   Json body = Json::Object({{"name", name}, {"tags", Json::Array({1, 2})}});
///   int rank = answer["player"]["rank"].AsInt().value_or(0);
class Json {
 public:
  enum class Kind { Null, Bool, Integer, Float, String, Array, Object };

  /// Deeper nesting is refused, so that no input can exhaust the stack.
  static constexpr int kMaxDepth = 64;

  Json();
  Json(std::nullptr_t);
  Json(double number);
  /// Kept as the shortest decimal that reads back as `number`: 0.8f is 0.8.
  Json(float number);
  Json(std::string text);
  Json(std::string_view text);
  Json(const char* text);

  template <std::integral T>
  Json(T value) : Json() {
    _kind = std::same_as<T, bool> ? Kind::Bool : Kind::Integer;
    _bits = static_cast<uint64_t>(value);
    if constexpr (std::is_signed_v<T>) _negative = value < 0;
  }

  template <class T>
    requires std::constructible_from<Json, T>
  Json(const std::optional<T>& value) : Json(value ? Json(*value) : Json()) {}

  Json(const Json& other);
  Json(Json&& other) noexcept;
  Json& operator=(Json other) noexcept;
  ~Json();

  static Json Array();
  static Json Array(std::initializer_list<Json> items);
  static Json Array(std::vector<Json> items);
  static Json Object();
  /// The names must differ from each other.
  static Json Object(std::initializer_list<JsonMember> members);
  static Json Object(std::vector<JsonMember> members);

  /// Throws JsonError.
  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);

  /// Compact JSON. Broken UTF-8 is repaired, and numbers that are not finite are written as texts.
  std::string Dump() const;
  std::string DumpIndented() const;
  /// A string's own text, nothing for null, and the JSON of anything else.
  std::string ToString() const;

  Kind GetKind() const { return _kind; }
  bool IsNull() const { return _kind == Kind::Null; }
  bool IsBool() const { return _kind == Kind::Bool; }
  bool IsInteger() const { return _kind == Kind::Integer; }
  bool IsFloat() const { return _kind == Kind::Float; }
  bool IsNumber() const { return IsInteger() || IsFloat(); }
  bool IsString() const { return _kind == Kind::String; }
  bool IsArray() const { return _kind == Kind::Array; }
  bool IsObject() const { return _kind == Kind::Object; }

  // None when the value is of another kind or out of range. AsDouble also takes integers.
  std::optional<bool> AsBool() const;
  std::optional<int> AsInt() const;
  std::optional<int64_t> AsInt64() const;
  std::optional<uint64_t> AsUInt64() const;
  std::optional<double> AsDouble() const;
  std::optional<std::string> AsString() const;

  /// Empty unless this is an array.
  const std::vector<Json>& Items() const { return _items; }
  /// Empty unless this is an object.
  const std::vector<JsonMember>& Members() const { return _members; }
  size_t Size() const;

  /// A null value when there is no such member or item; Find and Has tell null from missing.
  const Json& operator[](std::string_view name) const;
  const Json& operator[](size_t index) const;
  const Json* Find(std::string_view name) const;
  Json* Find(std::string_view name);
  /// Prefers the member that is spelled exactly so.
  const Json* FindIgnoreCase(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  /// Replaces the member in its place, or adds it at the end. Any other value first becomes an empty object.
  Json& Set(std::string_view name, Json value);
  bool Remove(std::string_view name);
  /// Any other value first becomes an empty array.
  Json& Push(Json item);

  /// Deep; the order of members does not count, and 1 equals 1.0.
  bool operator==(const Json& other) const;

 private:
  Kind _kind = Kind::Null;
  bool _negative = false;  // Whether an integer's bits are to be read as signed.
  uint64_t _bits = 0;
  std::string _text;
  std::vector<Json> _items;
  std::vector<JsonMember> _members;
};

struct JsonMember {
  std::string name;
  Json value;
};

std::ostream& operator<<(std::ostream& stream, const Json& json);

}  // namespace Brackenhold::inline Engine
