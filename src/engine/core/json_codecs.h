// How each kind of field is read from and written to JSON. Include json.h, not this.
#pragma once

#include "engine/core/json.h"

namespace Brackenhold::inline Engine {
namespace JsonDetail {

[[noreturn]] void ThrowExpected(std::string_view expected, const Json& found);
/// Whether there is something to read: false for null. Throws for any kind but `kind`.
bool HasContent(const Json& json, Json::Kind kind);
int64_t ReadInteger(const Json& json, int64_t min, int64_t max);

template <class T>
concept HasOwnForm = requires(const T& value, const Json& json) {
  { value.ToJson() } -> std::same_as<Json>;
  { T::FromJson(json) } -> std::same_as<T>;
};

template <class T>
concept Record = !HasOwnForm<T> && requires(T& value, JsonMapper& mapper) { value.MapJson(mapper); };

template <class T>
concept Map = !Record<T> && !HasOwnForm<T> && requires { typename T::mapped_type; };

template <class T>
concept List = !Record<T> && !HasOwnForm<T> && !Map<T> &&
               requires(T& list, typename T::value_type item) { list.insert(list.end(), std::move(item)); };

}  // namespace JsonDetail

#define LURBIN_DECLARE_JSON_CODEC(Type)                                          \
  template <>                                                                    \
  struct JsonCodec<Type> {                                                       \
    static void Read(const Json& json, Type& value, const JsonOptions& options); \
    static Json Write(const Type& value, const JsonOptions& options);            \
  }
LURBIN_DECLARE_JSON_CODEC(bool);
LURBIN_DECLARE_JSON_CODEC(char16_t);
LURBIN_DECLARE_JSON_CODEC(uint64_t);
LURBIN_DECLARE_JSON_CODEC(float);
LURBIN_DECLARE_JSON_CODEC(double);
LURBIN_DECLARE_JSON_CODEC(std::string);
LURBIN_DECLARE_JSON_CODEC(std::u16string);
LURBIN_DECLARE_JSON_CODEC(DateTime);
LURBIN_DECLARE_JSON_CODEC(TimeSpan);
LURBIN_DECLARE_JSON_CODEC(Json);
#undef LURBIN_DECLARE_JSON_CODEC

template <std::integral T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& value, const JsonOptions&) {
    value = static_cast<T>(JsonDetail::ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
  static Json Write(T value, const JsonOptions&) { return value; }
};

template <class T>
  requires std::is_enum_v<T>
struct JsonCodec<T> {
  using Number = std::underlying_type_t<T>;

  static void Read(const Json& json, T& value, const JsonOptions& options) {
    if constexpr (NamedEnum<T>) {
      if (const std::optional<T> named = json.IsString() ? ParseEnum<T>(json.ToString()) : std::nullopt) {
        value = *named;
        return;
      }
    }
    value = static_cast<T>(FromJson<Number>(json, options));
  }

  static Json Write(T value, const JsonOptions& options) {
    if constexpr (NamedEnum<T>) {
      if (options.enumsByName) return EnumName(value);
    }
    return static_cast<Number>(value);
  }
};

template <JsonDetail::HasOwnForm T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& value, const JsonOptions&) { value = T::FromJson(json); }
  static Json Write(const T& value, const JsonOptions&) { return value.ToJson(); }
};

template <JsonDetail::Record T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& value, const JsonOptions& options) {
    if (!JsonDetail::HasContent(json, Json::Kind::Object)) {
      value = T{};
      return;
    }
    JsonMapper mapper(&json, options);
    value.MapJson(mapper);
  }

  static Json Write(const T& value, const JsonOptions& options) {
    JsonMapper mapper(nullptr, options);
    const_cast<T&>(value).MapJson(mapper);  // One function serves both ways; a writing mapper changes nothing.
    return mapper.TakeWritten();
  }
};

template <class T>
struct JsonCodec<std::optional<T>> {
  static void Read(const Json& json, std::optional<T>& value, const JsonOptions& options) {
    if (json.IsNull()) return value.reset();
    T content = value ? *value : T{};
    JsonCodec<T>::Read(json, content, options);
    value = std::move(content);
  }

  static Json Write(const std::optional<T>& value, const JsonOptions& options) {
    return value ? JsonCodec<T>::Write(*value, options) : Json();
  }
};

template <class T>
struct JsonCodec<std::shared_ptr<T>> {
  using Content = std::remove_const_t<T>;

  static void Read(const Json& json, std::shared_ptr<T>& value, const JsonOptions& options) {
    value = json.IsNull() ? nullptr : std::make_shared<Content>(FromJson<Content>(json, options));
  }

  static Json Write(const std::shared_ptr<T>& value, const JsonOptions& options) {
    return value ? JsonCodec<Content>::Write(*value, options) : Json();
  }
};

template <JsonDetail::List T>
struct JsonCodec<T> {
  using Item = typename T::value_type;

  static void Read(const Json& json, T& list, const JsonOptions& options) {
    T items;
    if (JsonDetail::HasContent(json, Json::Kind::Array)) {
      for (const Json& item : json.Items()) items.insert(items.end(), FromJson<Item>(item, options));
    }
    list = std::move(items);
  }

  static Json Write(const T& list, const JsonOptions& options) {
    Json array = Json::Array();
    for (const Item& item : list) array.Push(JsonCodec<Item>::Write(item, options));
    return array;
  }
};

/// Keys are texts, numbers or enumerations (by name).
template <JsonDetail::Map T>
struct JsonCodec<T> {
  static void Read(const Json& json, T& map, const JsonOptions& options) {
    if (!JsonDetail::HasContent(json, Json::Kind::Object)) map.clear();
    for (const auto& [name, value] : json.Members()) {
      map.insert_or_assign(FromJson<typename T::key_type>(name), FromJson<typename T::mapped_type>(value, options));
    }
  }

  static Json Write(const T& map, const JsonOptions& options) {
    std::vector<JsonMember> members;
    for (const auto& [key, value] : map)
      members.push_back({ToJson(key, {.enumsByName = true}).ToString(), ToJson(value, options)});
    return Json::Object(std::move(members));
  }
};

}  // namespace Brackenhold::inline Engine
