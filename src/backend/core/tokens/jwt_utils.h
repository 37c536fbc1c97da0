// Making the registration token, and judging the player's tokens by the server's clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/core/tokens/token_timing.h"
#include "engine/core/date_time.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::Pelm::Core {
namespace JwtUtils {

/// An HS256 token. Without an "iat" the claims get one, as a text, which is how the backend expects it.
std::string GenerateJwt(Json claims, std::string_view secret);

// An unreadable token is neither valid nor unexpired, and is due for a refresh at once.
bool IsTokenValid(std::string_view token);
bool IsTokenUnexpired(std::string_view token);
std::optional<double> SecondsUntilRefresh(std::string_view token, double random01);

/// The device's clock, corrected by the offset that the last new token gave: the time to hold against the server's
/// own times, whatever the phone's clock says.
DateTime ServerUtcNow();
/// The same in Unix seconds.
std::int64_t ServerNow();
void FillTimesOffset(std::string_view accessToken);
/// 0 when it cannot be read.
std::int64_t GetIATFromToken(std::string_view token);

std::optional<JwtTimes> TryGetTimes(std::string_view token);
void InvalidateTokenCache();

}  // namespace JwtUtils

/// The UTC clock, moved by a fixed offset.
class OffsetDateTimeProvider {
 public:
  explicit OffsetDateTimeProvider(std::int64_t offsetSeconds) : _offsetSeconds(offsetSeconds) {}

  /// The plain time when the offset leads out of the calendar.
  DateTime GetNow() const;

 private:
  std::int64_t _offsetSeconds;
};

}  // namespace Brackenhold::Pelm::Core
