/*
 * Turns single JSON values into typed fields. Each Read looks its member up through Member,
 * converts it with one of the As functions or its own check, and assigns only once that has
 * succeeded, so a JsonError leaves that field as it was.
 */
#include "backend/matches/logic/wire_reader.h"

#include <limits>

#include "engine/core/text.h"

namespace Brackenhold::Pelm::Matches::Logic::Wire {
namespace {

[[noreturn]] void Refuse(std::string_view expected) { throw JsonError("expected " + std::string(expected)); }

}  // namespace

const Json* Member(const Json& object, std::string_view name) {
  const Json* value = object.Find(name);
  return value && !value->IsNull() ? value : nullptr;
}

// The two checks refuse different input: 1.5 is not an integer at all, while 3000000000 is one but
// does not fit 32 bits.
int AsInt32(const Json& value) {
  if (!value.IsInteger()) Refuse("an integer");
  const std::optional<int> number = value.AsInt();
  if (!number) Refuse("a 32-bit integer");
  return *number;
}

std::string AsText(const Json& value) {
  if (!value.IsString()) Refuse("a text");
  return value.ToString();
}

bool AsFlag(const Json& value) {
  if (!value.IsBool()) Refuse("a flag");
  // The dereference relies on the kind check above it.
  return *value.AsBool();
}

const Json& AsObject(const Json& value) {
  if (!value.IsObject()) Refuse("an object");
  return value;
}

void Read(const Json& object, std::string_view name, std::string& field) {
  if (const Json* value = Member(object, name)) field = AsText(*value);
}

void Read(const Json& object, std::string_view name, int& field) {
  if (const Json* value = Member(object, name)) field = AsInt32(*value);
}

void Read(const Json& object, std::string_view name, std::optional<int>& field) {
  if (const Json* value = Member(object, name)) field = AsInt32(*value);
}

void Read(const Json& object, std::string_view name, std::optional<std::int64_t>& field) {
  const Json* value = Member(object, name);
  if (!value) return;
  if (!value->IsInteger() || !value->AsInt64()) Refuse("a 64-bit integer");
  field = value->AsInt64();
}

void Read(const Json& object, std::string_view name, bool& field) {
  if (const Json* value = Member(object, name)) field = AsFlag(*value);
}

void Read(const Json& object, std::string_view name, std::vector<std::string>& field) {
  const Json* value = Member(object, name);
  if (!value) return;
  if (!value->IsArray()) Refuse("an array");
  // Items are gathered aside, so an element of the wrong kind leaves the field untouched, and a
  // good array replaces the old content instead of adding to it. A null element becomes an empty
  // text, which keeps the positions of the others.
  std::vector<std::string> items;
  for (const Json& item : value->Items()) items.push_back(item.IsNull() ? std::string() : AsText(item));
  field = std::move(items);
}

void Read(const Json& object, std::string_view name, Json& field) {
  if (const Json* value = Member(object, name)) field = *value;
}

std::optional<int> ParseWholeNumber(std::string_view text) { return Text::ParseInt(Text::Trim(text)); }

}  // namespace Brackenhold::Pelm::Matches::Logic::Wire
