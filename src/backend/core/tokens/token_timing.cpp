#include "backend/core/tokens/token_timing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/encoding.h"
#include "engine/core/json_tree.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Core {
namespace {

/// None for a number beyond 64 bits.
std::optional<std::int64_t> ReadSeconds(const Json& payload, std::string_view claim) {
  const Json& value = payload[claim];
  if (value.IsInteger()) return value.AsInt64();
  if (const auto number = value.AsDouble()) {
    return std::abs(*number) < 0x1p63 ? std::optional(static_cast<std::int64_t>(*number)) : std::nullopt;
  }
  return Text::ParseInt64(value.AsString().value_or("")).value_or(0);
}

}  // namespace

std::optional<JwtTimes> JwtTimes::TryRead(std::string_view token) {
  const std::vector<std::string> pieces = Text::Split(token, ".");
  if (pieces.size() != 3) return std::nullopt;
  const Json payload = Json::TryParse(FromBase64Url(pieces[1]).value_or("")).value_or(Json());
  const auto issuedAt = ReadSeconds(payload, "iat");
  const auto expiresAt = ReadSeconds(payload, "exp");
  if (!payload.IsObject() || !issuedAt || !expiresAt) return std::nullopt;
  return JwtTimes{*issuedAt, *expiresAt};
}

bool TokenTiming::IsValid(JwtTimes times, std::int64_t serverNow) {
  const bool fromTheFuture = times.IssuedAt > 0 && times.IssuedAt - IssuedAtToleranceSeconds > serverNow;
  return !fromTheFuture && IsUnexpired(times, serverNow);
}

bool TokenTiming::IsUnexpired(JwtTimes times, std::int64_t serverNow) {
  return times.ExpiresAt <= 0 || serverNow < times.ExpiresAt - ExpirySafetySeconds;
}

std::optional<double> TokenTiming::RefreshAt(JwtTimes times, double random01) {
  if (times.ExpiresAt <= 0) return std::nullopt;
  const double fraction = random01 > 0 ? std::min(random01, 1.0) : 0;
  const auto issuedAt = static_cast<double>(times.IssuedAt);
  const auto expiresAt = static_cast<double>(times.ExpiresAt);
  const double at = expiresAt - std::lerp(RefreshLeadMinSeconds, RefreshLeadMaxSeconds, fraction);
  return issuedAt > 0 && issuedAt < expiresAt ? std::max(at, (issuedAt + expiresAt) / 2) : at;
}

std::optional<double> TokenTiming::SecondsUntilRefresh(JwtTimes times, std::int64_t serverNow, double random01) {
  const std::optional<double> at = RefreshAt(times, random01);
  return at ? std::optional(std::max(0.0, *at - static_cast<double>(serverNow))) : std::nullopt;
}

std::optional<JwtTimes> TokenTimesCache::TryGet(std::string_view token) {
  if (token.empty()) return std::nullopt;
  if (token == _second.Token) return _second.Times;
  if (token != _first.Token) {
    ++_decodes;
    _second = std::exchange(_first, {std::string(token), JwtTimes::TryRead(token)});
  }
  return _first.Times;
}

}  // namespace Brackenhold::Pelm::Core
