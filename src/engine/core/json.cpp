#include "engine/core/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/text.h"

namespace Brackenhold::inline Engine {
namespace {

std::string_view KindName(Json::Kind kind) {
  constexpr std::array<std::string_view, 7> kNames = {"null",   "a flag", "an integer", "a fraction",
                                                      "a text", "a list", "an object"};
  return kNames[static_cast<size_t>(kind)];
}

template <class T>
T Expect(const std::optional<T>& value, std::string_view expected, const Json& found) {
  if (!value) JsonDetail::ThrowExpected(expected, found);
  return *value;
}

std::optional<int64_t> WholeNumber(const Json& json) {
  if (json.IsString()) return Text::ParseInt64(json.ToString());
  if (!json.IsFloat()) return json.AsInt64();
  const double number = json.AsDouble().value_or(0);
  if (number != std::trunc(number) || std::abs(number) >= 0x1p63) return std::nullopt;
  return static_cast<int64_t>(number);
}

bool IsEmpty(const Json& json) {
  return json.IsNull() || json == "" || ((json.IsArray() || json.IsObject()) && json.Size() == 0);
}

}  // namespace

void JsonDetail::ThrowExpected(std::string_view expected, const Json& found) {
  throw JsonError(fmt::format("expected {} but found {}", expected, KindName(found.GetKind())));
}

bool JsonDetail::HasContent(const Json& json, Json::Kind kind) {
  if (!json.IsNull() && json.GetKind() != kind) ThrowExpected(KindName(kind), json);
  return !json.IsNull();
}

int64_t JsonDetail::ReadInteger(const Json& json, int64_t min, int64_t max) {
  const int64_t number = Expect(WholeNumber(json), "an integer", json);
  if (number < min || number > max) throw JsonError(fmt::format("{} is out of range", number));
  return number;
}

JsonMapper::JsonMapper(const Json* source, const JsonOptions& options)
    : _source(source), _options(options), _written(Json::Object()) {}

JsonMapper::~JsonMapper() = default;

Json JsonMapper::TakeWritten() { return std::move(_written); }

void JsonMapper::MapField(std::string_view name, void* value, const JsonFieldRules& rules, Reader read, Writer write) {
  if (IsReading()) {
    ReadField(name, value, rules, read);
  } else {
    WriteField(name, value, rules, write);
  }
}

void JsonMapper::ReadField(std::string_view name, void* value, const JsonFieldRules& rules, Reader read) {
  const Json* member = _options.light ? _source->Find(name) : _source->FindIgnoreCase(name);
  if (rules.required && (!member || member->IsNull())) throw JsonError(fmt::format("{}: missing", name));
  if (!member) return;
  _taken.push_back(member);
  if (!read || (member->IsNull() && _options.nullKeepsDefault)) return;
  try {
    read(*member, value, _options);
  } catch (const JsonError& error) {
    if (!_options.light) throw JsonError(fmt::format("{}: {}", name, error.what()));
  }
}

void JsonMapper::WriteField(std::string_view name, const void* value, const JsonFieldRules& rules, Writer write) {
  JsonOptions options = _options;
  options.enumsByName |= rules.enumByName;
  Json member = write(value, options);
  if (rules.emptyAsNull && member == "") member = nullptr;
  if (member.IsNull() && (rules.omitNull || options.omitNulls || options.omitDefaults)) return;
  if (rules.omitEmpty && IsEmpty(member)) return;
  if (options.omitDefaults && (member == rules.usual || member == false)) return;
  _written.Set(name, std::move(member));
}

void JsonMapper::OtherMembers(Json& others) {
  if (!IsReading()) {
    for (const auto& [name, value] : others.Members()) {
      if (!_written.Has(name)) _written.Set(name, value);
    }
    return;
  }
  for (const auto& [name, value] : _source->Members()) {
    if (std::ranges::find(_taken, &value) == _taken.end()) others.Set(name, value);
  }
}

void JsonCodec<bool>::Read(const Json& json, bool& value, const JsonOptions&) {
  if (json.IsInteger()) {
    value = json != 0;
  } else {
    value = Expect(json.IsString() ? Text::ParseBool(json.ToString()) : json.AsBool(), "a flag", json);
  }
}

Json JsonCodec<bool>::Write(const bool& value, const JsonOptions&) { return value; }

void JsonCodec<char16_t>::Read(const Json& json, char16_t& value, const JsonOptions& options) {
  if (!json.IsString()) {
    value = FromJson<uint16_t>(json, options);
    return;
  }
  const std::u16string text = Text::ToUtf16(json.ToString());
  if (text.size() != 1) JsonDetail::ThrowExpected("one character", json);
  value = text.front();
}

Json JsonCodec<char16_t>::Write(const char16_t& value, const JsonOptions&) { return Text::ToUtf8(value); }

void JsonCodec<uint64_t>::Read(const Json& json, uint64_t& value, const JsonOptions&) {
  const std::optional<uint64_t> exact = json.AsUInt64();
  value = exact ? *exact : static_cast<uint64_t>(JsonDetail::ReadInteger(json, 0, std::numeric_limits<int64_t>::max()));
}

Json JsonCodec<uint64_t>::Write(const uint64_t& value, const JsonOptions&) { return value; }

void JsonCodec<float>::Read(const Json& json, float& value, const JsonOptions& options) {
  value = static_cast<float>(FromJson<double>(json, options));
}

Json JsonCodec<float>::Write(const float& value, const JsonOptions&) { return value; }

void JsonCodec<double>::Read(const Json& json, double& value, const JsonOptions&) {
  value = Expect(json.IsString() ? Text::ParseDouble(json.ToString()) : json.AsDouble(), "a number", json);
}

Json JsonCodec<double>::Write(const double& value, const JsonOptions&) { return value; }

void JsonCodec<std::string>::Read(const Json& json, std::string& value, const JsonOptions&) {
  if (json.IsArray() || json.IsObject()) JsonDetail::ThrowExpected("a text", json);
  value = json.ToString();
}

Json JsonCodec<std::string>::Write(const std::string& value, const JsonOptions&) { return value; }

void JsonCodec<std::u16string>::Read(const Json& json, std::u16string& value, const JsonOptions& options) {
  value = Text::ToUtf16(FromJson<std::string>(json, options));
}

Json JsonCodec<std::u16string>::Write(const std::u16string& value, const JsonOptions&) { return Text::ToUtf8(value); }

void JsonCodec<DateTime>::Read(const Json& json, DateTime& value, const JsonOptions&) {
  value = Expect(DateTime::Parse(json.ToString()), "a date", json);
}

Json JsonCodec<DateTime>::Write(const DateTime& value, const JsonOptions&) {
  return value.ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK");
}

void JsonCodec<TimeSpan>::Read(const Json& json, TimeSpan& value, const JsonOptions&) {
  value = Expect(TimeSpan::Parse(json.ToString()), "a time span", json);
}

Json JsonCodec<TimeSpan>::Write(const TimeSpan& value, const JsonOptions&) { return value.ToString(); }

void JsonCodec<Json>::Read(const Json& json, Json& value, const JsonOptions&) { value = json; }
Json JsonCodec<Json>::Write(const Json& value, const JsonOptions&) { return value; }

}  // namespace Brackenhold::inline Engine
