/*
 * Turns the player's JSON events into NativeAdEvent values and back, and answers load and show
 * calls where there is no player. Parse reads the members through helpers that throw Unreadable,
 * and catches it itself, so a bad member costs the whole event but never reaches the caller as an
 * exception. One table of names serves both directions, which keeps reading and writing in step.
 */
#include "ads/house/logic/ad_player.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/json_tree.h"
#include "engine/core/text.h"

namespace Brackenhold::Ads::House {

namespace AdFormats {
bool IsFullscreen(std::string_view format) { return format == Interstitial || format == Rewarded; }
bool IsPlayerFormat(std::string_view format) { return IsFullscreen(format) || format == Banner; }
}  // namespace AdFormats

namespace {

// Unknown has no row, so it is what remains when a lookup fails. A new event type needs a row here
// and a larger array size.
constexpr std::array<std::pair<std::string_view, NativeAdEventType>, 7> kEventNames{{
    {"loaded", NativeAdEventType::Loaded},
    {"loadFailed", NativeAdEventType::LoadFailed},
    {"shown", NativeAdEventType::Shown},
    {"showFailed", NativeAdEventType::ShowFailed},
    {"clicked", NativeAdEventType::Clicked},
    {"rewarded", NativeAdEventType::Rewarded},
    {"closed", NativeAdEventType::Closed},
}};

struct Unreadable {};

// A text member: numbers and flags become their text; objects and arrays make the event unreadable.
std::optional<std::string> TextMember(const Json& object, std::string_view name) {
  const Json* member = object.Find(name);
  if (!member || member->IsNull()) return std::nullopt;
  if (member->IsArray() || member->IsObject()) throw Unreadable{};
  return member->ToString();
}

// A duration that is missing or not a number counts as 0; only a number that does not fit 64 bits
// makes the event unreadable.
std::int64_t DurationMember(const Json& object) {
  const Json* member = object.Find("durationMs");
  if (!member || !member->IsNumber()) return 0;
  if (member->IsInteger()) {
    if (const auto whole = member->AsInt64()) return *whole;
    throw Unreadable{};
  }
  const double value = std::nearbyint(*member->AsDouble());  // The default rounding sends ties to even.
  // The bounds are -2^63 and 2^63; the upper one is excluded because it is one past the largest
  // 64-bit value. Casting a double outside them is undefined behaviour. The negated test also
  // catches NaN, which fails every comparison.
  if (!(value >= -9.2233720368547758e18 && value < 9.2233720368547758e18)) throw Unreadable{};
  return static_cast<std::int64_t>(value);
}

}  // namespace

NativeAdEventType NativeAdEvent::ParseType(std::string_view name) {
  for (const auto& [text, type] : kEventNames) {
    if (text == name) return type;
  }
  return NativeAdEventType::Unknown;
}

std::string_view EventName(NativeAdEventType type) {
  for (const auto& [text, member] : kEventNames) {
    if (member == type) return text;
  }
  // This text is not in the table, so ParseType turns it back into Unknown.
  return "unknown";
}

std::optional<NativeAdEvent> NativeAdEvent::Parse(std::string_view json) {
  if (Text::IsBlank(json)) return std::nullopt;
  const std::optional<Json> object = Json::TryParse(json);
  if (!object || !object->IsObject()) return std::nullopt;
  try {
    NativeAdEvent event;
    event.Format = TextMember(*object, "format");
    // A missing name is looked up as empty text, so the event still parses, with the type Unknown.
    event.Type = ParseType(TextMember(*object, "event").value_or(""));
    event.Media = TextMember(*object, "media");
    event.DurationMs = DurationMember(*object);
    event.Error = TextMember(*object, "error");
    event.Message = TextMember(*object, "message");
    return event;
  } catch (const Unreadable&) {
    return std::nullopt;
  }
}

std::string NativeAdEvent::ToJson() const {
  Json json = Json::Object({{"format", Format}, {"event", EventName(Type)}});
  if (Media) json.Set("media", *Media);
  // A duration of 0 is left out, and DurationMember reads a missing member as 0, so the value
  // survives the round trip.
  if (DurationMs != 0) json.Set("durationMs", DurationMs);
  if (Error) json.Set("error", *Error);
  if (Message) json.Set("message", *Message);
  return json.Dump();
}

void NullAdPlayer::Load(std::string_view format, std::string_view) {
  Report(format, NativeAdEventType::LoadFailed, NativeAdErrors::NoFill);
}

void NullAdPlayer::Show(std::string_view format, std::string_view) {
  Report(format, NativeAdEventType::ShowFailed, NativeAdErrors::NotLoaded);
}

void NullAdPlayer::Report(std::string_view format, NativeAdEventType type, std::string_view error) {
  // Calling an empty std::function would throw, so without a receiver the answer is dropped.
  if (_report) {
    _report(
        {.Format = std::string(format), .Type = type, .Error = std::string(error), .Message = std::string(Message)});
  }
}

}  // namespace Brackenhold::Ads::House
