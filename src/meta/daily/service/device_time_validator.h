// A check of the device's clock beside the trusted today: whether UTC now lies before the last time it was seen.
#pragma once

namespace Brackenhold::Meta::Daily::DeviceTimeValidator {

inline constexpr const char* kLastSeenUtcTicksKey = "DailyChallenge_LastSeenUtcTicks";

/// When the clock is not behind, remembers now as the last time seen.
bool IsDeviceTimeSuspicious();

}  // namespace Brackenhold::Meta::Daily::DeviceTimeValidator
