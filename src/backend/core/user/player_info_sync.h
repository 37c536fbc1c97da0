// When the player's record must be fetched again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace Brackenhold::Pelm::Core {

struct PlayerInfoSyncRecord {
  std::string user;
  std::string build;
  std::string locale;
  std::int64_t at = 0;  ///< Unix seconds.

  LURBIN_JSON(user, build, locale, at)
};

namespace PlayerInfoSync {

inline constexpr std::int64_t MaxAgeSeconds = 86400;

inline bool IsDue(const std::optional<PlayerInfoSyncRecord>& last, std::string_view user, std::string_view build,
                  std::string_view locale, std::int64_t now) {
  if (!last || user.empty() || last->user != user || last->build != build || last->locale != locale) return true;
  return now < last->at || last->at <= now - MaxAgeSeconds;
}

}  // namespace PlayerInfoSync
}  // namespace Brackenhold::Pelm::Core
