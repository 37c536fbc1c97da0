// Records to and from JSON. A record lists its fields once, for reading and writing:
//
//   struct Prize {
//     int amount = 5;
//     std::optional<std::string> note;
//     LURBIN_JSON(amount, note)
//   };
//   std::string text = ToJsonText(prize);
//   Prize again = FromJsonText<Prize>(text);
//
// When names differ or a field needs a rule of its own, write the function that the macro stands for:
//
//   void MapJson(JsonMapper& json) {
//     json.Field("gzip_size", gzipSize);
//     json.Field("mode", mode, {.enumByName = true});
//   }
//
// A field is a flag, number, char16_t, string, u16string, enumeration, DateTime, TimeSpan, Json or record, or an
// optional, shared_ptr, list, set or map of those. A type with a form of its own has `Json ToJson() const` and
// `static T FromJson(const Json&)` instead.
//
// Reading starts from the record's defaults. A missing member keeps its default and an unknown one is ignored. Null
// empties a text, list, map or optional, resets a record, and is an error for anything else. A list replaces the
// default list whole. Numbers may come as texts and enumerations by name or number.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/enum_names.h"
#include "engine/core/json_tree.h"

/// Maps the listed fields under their own names, in this order.
#define LURBIN_JSON(...) \
  void MapJson(::Brackenhold::Engine::JsonMapper& jsonMapper) { jsonMapper.Fields(#__VA_ARGS__, __VA_ARGS__); }

/// The same for a derived record; its own fields come before those of its base.
#define LURBIN_JSON_DERIVED(Base, ...)                          \
  void MapJson(::Brackenhold::Engine::JsonMapper& jsonMapper) { \
    jsonMapper.Fields(#__VA_ARGS__, __VA_ARGS__);               \
    Base::MapJson(jsonMapper);                                  \
  }

namespace Brackenhold::inline Engine {

/// How a whole value is read or written. The defaults are the full form: names match in any case, and a member that
/// does not fit its field makes the whole value unreadable.
struct JsonOptions {
  /// The form of saved variables: names match exactly, and a member that does not fit keeps its default.
  bool light = false;
  /// Reads a nested record or map into a fresh one instead of merging into the one that the defaults hold.
  bool replace = false;
  /// Reads a null member as if it were missing.
  bool nullKeepsDefault = false;
  /// Leaves out members that are null.
  bool omitNulls = false;
  /// Leaves out members that are null, zero or false (or what JsonFieldRules::usual says).
  bool omitDefaults = false;
  bool enumsByName = false;
  bool indented = false;
};

inline constexpr JsonOptions kLightJson{.light = true};
inline constexpr JsonOptions kReplaceJson{.replace = true};

/// What holds for one field only.
struct JsonFieldRules {
  bool enumByName = false;
  bool omitNull = false;
  /// Leaves out an empty text, list or map, and null.
  bool omitEmpty = false;
  /// Writes an empty text as null.
  bool emptyAsNull = false;
  /// A record without this member is unreadable.
  bool required = false;
  /// The number that JsonOptions::omitDefaults leaves out; it should be the field's default.
  int usual = 0;
};

/// Reads and writes one type. Specialise it for a type that cannot be given members.
template <class T>
struct JsonCodec;

/// What a record's MapJson lists its fields to; it either reads them or writes them.
class JsonMapper {
 public:
  /// Reads from `source`, or writes when there is none.
  JsonMapper(const Json* source, const JsonOptions& options);
  ~JsonMapper();

  bool IsReading() const { return _source != nullptr; }

  template <class T>
  void Field(std::string_view name, T& value, const JsonFieldRules& rules = {}) {
    MapField(name, &value, rules, &ReadErased<T>, &WriteErased<T>);
  }

  /// A member that is computed: written, and ignored when read.
  template <class T>
  void Computed(std::string_view name, T value, const JsonFieldRules& rules = {}) {
    MapField(name, &value, rules, nullptr, &WriteErased<T>);
  }

  /// Collects the members that no field listed so far has taken, and writes them back.
  void OtherMembers(Json& others);

  template <class... T>
  void Fields(std::string_view names, T&... values) {
    (Field(TakeListedName(names), values), ...);
  }

  Json TakeWritten();

 private:
  using Reader = void (*)(const Json&, void*, const JsonOptions&);
  using Writer = Json (*)(const void*, const JsonOptions&);

  template <class T>
  static void ReadErased(const Json& json, void* value, const JsonOptions& options) {
    T& field = *static_cast<T*>(value);
    if (options.replace) field = T{};
    JsonCodec<T>::Read(json, field, options);
  }
  template <class T>
  static Json WriteErased(const void* value, const JsonOptions& options) {
    return JsonCodec<T>::Write(*static_cast<const T*>(value), options);
  }

  void MapField(std::string_view name, void* value, const JsonFieldRules& rules, Reader read, Writer write);
  void ReadField(std::string_view name, void* value, const JsonFieldRules& rules, Reader read);
  void WriteField(std::string_view name, const void* value, const JsonFieldRules& rules, Writer write);

  const Json* _source;
  const JsonOptions& _options;
  std::vector<const Json*> _taken;
  Json _written;
};

template <class T>
Json ToJson(const T& value, const JsonOptions& options = {}) {
  return JsonCodec<T>::Write(value, options);
}

template <class T>
std::string ToJsonText(const T& value, const JsonOptions& options = {}) {
  const Json json = JsonCodec<T>::Write(value, options);
  return options.indented ? json.DumpIndented() : json.Dump();
}

/// Reads over what `value` already holds. Throws JsonError, and may then have changed part of it.
template <class T>
void ReadJsonInto(const Json& json, T& value, const JsonOptions& options = {}) {
  JsonCodec<T>::Read(json, value, options);
}

/// Throws JsonError, which names the member at fault. Read a `std::optional<T>` to tell null from a record.
template <class T>
T FromJson(const Json& json, const JsonOptions& options = {}) {
  T value{};
  JsonCodec<T>::Read(json, value, options);
  return value;
}

/// Throws JsonError.
template <class T>
T FromJsonText(std::string_view text, const JsonOptions& options = {}) {
  return FromJson<T>(Json::Parse(text), options);
}

/// None when the value is null or does not fit.
template <class T>
std::optional<T> TryFromJson(const Json& json, const JsonOptions& options = {}) {
  if (json.IsNull()) return std::nullopt;
  try {
    return FromJson<T>(json, options);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

/// None when the text is empty, malformed or "null", or does not fit.
template <class T>
std::optional<T> TryFromJsonText(std::string_view text, const JsonOptions& options = {}) {
  return TryFromJson<T>(Json::TryParse(text).value_or(Json()), options);
}

}  // namespace Brackenhold::inline Engine

#include "engine/core/json_codecs.h"  // IWYU pragma: export
