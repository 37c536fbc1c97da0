/*
 * Keeps the latest UTC time seen in the prefs and calls the clock suspicious while it reads
 * earlier than that.
 */
#include "meta/daily/service/device_time_validator.h"

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Meta::Daily::DeviceTimeValidator {

bool IsDeviceTimeSuspicious() {
  const std::int64_t lastSeen = Text::ParseInt64(Prefs::GetString(kLastSeenUtcTicksKey, "0")).value_or(0);
  const std::int64_t now = DateTime::UtcNow().Ticks();
  // The stored time stays untouched here, so the answer remains true until the clock has caught up
  // with it.
  if (lastSeen > 0 && now < lastSeen) return true;
  Prefs::SetString(kLastSeenUtcTicksKey, std::to_string(now));
  Prefs::Flush();
  return false;
}

}  // namespace Brackenhold::Meta::Daily::DeviceTimeValidator
