#include "meta/daily/service/device_time_validator.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Meta::Daily::DeviceTimeValidator {

bool IsDeviceTimeSuspicious() {
  const std::string text = Prefs::GetString(kLastSeenUtcTicksKey, "0");
  std::int64_t lastSeen = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), lastSeen).ec != std::errc{}) lastSeen = 0;
  const std::int64_t now = DateTime::UtcNow().Ticks();
  if (lastSeen > 0 && now < lastSeen) return true;
  Prefs::SetString(kLastSeenUtcTicksKey, std::to_string(now));
  Prefs::Flush();
  return false;
}

}  // namespace Brackenhold::Meta::Daily::DeviceTimeValidator
