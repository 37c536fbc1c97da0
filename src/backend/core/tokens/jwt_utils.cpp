#include "backend/core/tokens/jwt_utils.h"

#include "backend/core/user/user_prefs.h"
#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Pelm::Core {
namespace JwtUtils {
namespace {

PerRun<TokenTimesCache> timesCache;

std::int64_t DeviceNow() { return DateTime::UtcNow().ToUnixSeconds(); }

}  // namespace

std::string GenerateJwt(Json claims, std::string_view secret) {
  if (!claims.Has("iat")) claims.Set("iat", std::to_string(DeviceNow()));
  const std::string content = ToBase64Url(R"({"typ":"JWT","alg":"HS256"})") + "." + ToBase64Url(claims.Dump());
  return content + "." + ToBase64Url(HmacSha256(secret, content));
}

bool IsTokenValid(std::string_view token) {
  const std::optional<JwtTimes> times = TryGetTimes(token);
  return times && TokenTiming::IsValid(*times, ServerNow());
}

bool IsTokenUnexpired(std::string_view token) {
  const std::optional<JwtTimes> times = TryGetTimes(token);
  return times && TokenTiming::IsUnexpired(*times, ServerNow());
}

std::optional<double> SecondsUntilRefresh(std::string_view token, double random01) {
  const std::optional<JwtTimes> times = TryGetTimes(token);
  return times ? TokenTiming::SecondsUntilRefresh(*times, ServerNow(), random01) : 0.0;
}

DateTime ServerUtcNow() { return OffsetDateTimeProvider(UserPrefs::DeviceTimeOffset()).GetNow(); }

std::int64_t ServerNow() { return ServerUtcNow().ToUnixSeconds(); }

void FillTimesOffset(std::string_view accessToken) {
  const std::int64_t issuedAt = GetIATFromToken(accessToken);
  UserPrefs::SetDeviceTimeOffset(issuedAt < 1 ? 0 : issuedAt - DeviceNow());
}

std::int64_t GetIATFromToken(std::string_view token) { return TryGetTimes(token).value_or(JwtTimes{}).IssuedAt; }

std::optional<JwtTimes> TryGetTimes(std::string_view token) { return timesCache->TryGet(token); }
void InvalidateTokenCache() { timesCache->Invalidate(); }

}  // namespace JwtUtils

DateTime OffsetDateTimeProvider::GetNow() const {
  const DateTime now = DateTime::UtcNow();
  const DateTime moved = now.AddSeconds(static_cast<double>(_offsetSeconds));
  return moved == DateTime::Min() || moved == DateTime::Max() ? now : moved;
}

}  // namespace Brackenhold::Pelm::Core
