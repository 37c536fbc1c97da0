// Reads the service's answers strictly: a member of the wrong kind makes its record unreadable (a fraction is not an
// integer, a text is not a number, and a number is range-checked before it is narrowed), while a missing or null
// member keeps the field's default.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_tree.h"

namespace Brackenhold::Pelm::Matches::Logic::Wire {

/// A record that reads its own members from an object.
template <class T>
concept Readable = requires(T& record, const Json& object) { record.ReadFrom(object); };

/// The member, or none when it is missing or null.
const Json* Member(const Json& object, std::string_view name);

int AsInt32(const Json& value);
std::string AsText(const Json& value);
bool AsFlag(const Json& value);
/// Throws unless the value is an object.
const Json& AsObject(const Json& value);

void Read(const Json& object, std::string_view name, std::string& field);
void Read(const Json& object, std::string_view name, int& field);
void Read(const Json& object, std::string_view name, std::optional<int>& field);
void Read(const Json& object, std::string_view name, std::optional<std::int64_t>& field);
void Read(const Json& object, std::string_view name, bool& field);
void Read(const Json& object, std::string_view name, std::vector<std::string>& field);
/// Any value but null.
void Read(const Json& object, std::string_view name, Json& field);

template <Readable T>
T ReadRecord(const Json& value) {
  T record;
  record.ReadFrom(AsObject(value));
  return record;
}

template <Readable T>
void Read(const Json& object, std::string_view name, std::optional<T>& field) {
  if (const Json* value = Member(object, name)) field = ReadRecord<T>(*value);
}

template <Readable T>
void Read(const Json& object, std::string_view name, std::shared_ptr<T>& field) {
  if (const Json* value = Member(object, name)) field = std::make_shared<T>(ReadRecord<T>(*value));
}

template <Readable T>
void Read(const Json& object, std::string_view name, T& field) {
  if (const Json* value = Member(object, name)) field = ReadRecord<T>(*value);
}

template <Readable T>
void Read(const Json& object, std::string_view name, std::vector<T>& field) {
  const Json* value = Member(object, name);
  if (!value) return;
  if (!value->IsArray()) throw JsonError(std::string(name) + " is not an array");
  std::vector<T> items;
  items.reserve(value->Items().size());
  for (const Json& item : value->Items()) items.push_back(ReadRecord<T>(item));
  field = std::move(items);
}

template <Readable T>
void Read(const Json& object, std::string_view name, std::map<std::string, T>& field) {
  const Json* value = Member(object, name);
  if (!value) return;
  std::map<std::string, T> items;
  for (const JsonMember& member : AsObject(*value).Members())
    items.insert_or_assign(member.name, ReadRecord<T>(member.value));
  field = std::move(items);
}

/// A whole number in a text, with blanks and a sign allowed.
std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace Brackenhold::Pelm::Matches::Logic::Wire
