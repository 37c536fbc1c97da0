// The names of an enumeration's members, declared once and used for printing, parsing and JSON.
#pragma once

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/text.h"

/// Stands in the enumeration's namespace, after it (for a nested one: after its class).
///
///   enum class Suit { Hearts, Spades = 4 };
///   LURBIN_ENUM_NAMES(Suit, Hearts, Spades);
#define LURBIN_ENUM_NAMES(Type, ...)                                                     \
  [[maybe_unused]] constexpr auto DescribeEnum(Type) {                                   \
    using enum Type;                                                                     \
    return ::Brackenhold::Engine::EnumTable{#__VA_ARGS__, std::to_array({__VA_ARGS__})}; \
  }                                                                                      \
  static_assert(std::is_enum_v<Type>)

namespace Brackenhold::inline Engine {

/// Takes the first name off a macro's argument list, "a, b, c".
constexpr std::string_view TakeListedName(std::string_view& list) {
  const size_t comma = list.find(',');
  std::string_view name = list.substr(0, comma);
  list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
  if (name.starts_with(' ')) name.remove_prefix(1);
  return name;
}

template <class Enum, size_t Count>
struct EnumTable {
  constexpr EnumTable(std::string_view list, std::array<Enum, Count> members) : values(members) {
    for (std::string_view& name : names) name = TakeListedName(list);
  }

  std::array<Enum, Count> values;
  std::array<std::string_view, Count> names;
};

template <class Enum>
concept NamedEnum = std::is_enum_v<Enum> && requires(Enum value) { DescribeEnum(value); };

template <NamedEnum Enum>
inline constexpr auto kEnumTable = DescribeEnum(Enum{});

/// Every member, in the order of the declaration.
template <NamedEnum Enum>
constexpr const auto& EnumValues() {
  return kEnumTable<Enum>.values;
}

/// Whether `value` is a member; numbers from saves and servers need not be.
template <NamedEnum Enum>
constexpr bool IsEnumMember(Enum value) {
  for (const Enum member : EnumValues<Enum>()) {
    if (member == value) return true;
  }
  return false;
}

/// The member's name, or the number of a value that is no member.
template <NamedEnum Enum>
std::string EnumName(Enum value) {
  const auto& table = kEnumTable<Enum>;
  for (size_t i = 0; i < table.values.size(); ++i) {
    if (table.values[i] == value) return std::string(table.names[i]);
  }
  return std::to_string(static_cast<int64_t>(value));
}

/// The member of that name, in any case.
template <NamedEnum Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
  const auto& table = kEnumTable<Enum>;
  for (size_t i = 0; i < table.values.size(); ++i) {
    if (Text::EqualsIgnoreCase(table.names[i], name)) return table.values[i];
  }
  return std::nullopt;
}

}  // namespace Brackenhold::inline Engine

template <Brackenhold::NamedEnum Enum>
struct fmt::formatter<Enum> : fmt::formatter<fmt::string_view> {
  template <class Context>
  auto format(Enum value, Context& context) const {
    return fmt::formatter<fmt::string_view>::format(Brackenhold::EnumName(value), context);
  }
};
