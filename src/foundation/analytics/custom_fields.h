// The named values that travel with an analytics event: CustomFields{{"level", 3}, {"mode", "journey"}}.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"

namespace Brackenhold::inline Engine {
class Json;
}

namespace Brackenhold::inline Foundation {

/// A flag, a number, a text or nothing. The services tell the kinds apart, so each is kept as it was given.
class FieldValue {
 public:
  using Content = std::variant<std::monostate, bool, std::int64_t, float, double, std::string>;

  FieldValue() = default;
  FieldValue(float number) : _content(number) {}
  FieldValue(double number) : _content(number) {}
  FieldValue(std::string text) : _content(std::move(text)) {}
  FieldValue(std::string_view text) : _content(std::string(text)) {}
  FieldValue(const char* text) : _content(std::string(text)) {}
  template <std::integral T>
  FieldValue(T value) : _content(static_cast<std::conditional_t<std::same_as<T, bool>, bool, std::int64_t>>(value)) {}
  template <NamedEnum Enum>
  FieldValue(Enum value) : _content(EnumName(value)) {}
  template <class T>
  FieldValue(const std::optional<T>& value) : FieldValue(value ? FieldValue(*value) : FieldValue()) {}

  bool HasValue() const { return !As<std::monostate>(); }
  /// Null for a value of another kind.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&_content);
  }
  /// Empty for no value.
  std::string ToString() const;
  Json ToJson() const;

  bool operator==(const FieldValue&) const = default;

 private:
  Content _content;
};

/// Keeps the order in which the names were first set.
class CustomFields {
 public:
  struct Field {
    std::string name;
    FieldValue value;

    bool operator==(const Field&) const = default;
  };

  CustomFields() = default;
  CustomFields(std::initializer_list<Field> fields);

  void Set(std::string_view name, FieldValue value);
  /// Throws `std::invalid_argument` when the name is taken.
  void Add(std::string_view name, FieldValue value);
  /// A copy with one more field set.
  CustomFields With(std::string_view name, FieldValue value) const;
  /// Sets every field of `other`.
  void Merge(const CustomFields& other);
  const FieldValue* Find(std::string_view name) const;

  bool IsEmpty() const { return _fields.empty(); }
  int Count() const { return static_cast<int>(_fields.size()); }
  auto begin() const { return _fields.begin(); }
  auto end() const { return _fields.end(); }

  Json ToJson() const;

  bool operator==(const CustomFields&) const = default;

 private:
  std::vector<Field> _fields;
};

}  // namespace Brackenhold::inline Foundation
