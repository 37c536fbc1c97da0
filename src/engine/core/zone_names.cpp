/*
 * Asks ICU for the English names of a zone, and for the versions of ICU and of its zone data.
 */
#include "engine/core/zone_names.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/uversion.h>

#include <memory>

namespace Brackenhold::inline Engine {

ZoneNames ZoneNames::Of(const std::string& zoneId) {
  // ICU answers an unknown id with a zone that behaves as GMT, not with null, so the pointer can
  // be used unchecked.
  const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
  const auto name = [&](bool daylight, icu::TimeZone::EDisplayType style) {
    icu::UnicodeString wide;
    std::string text;
    return zone->getDisplayName(daylight, style, icu::Locale::getEnglish(), wide).toUTF8String(text);
  };
  // The offset is that of standard time even in summer: "GMT-08:00 America/Los_Angeles".
  return {.display = name(false, icu::TimeZone::LONG_GMT) + " " + zoneId,
          .standard = name(false, icu::TimeZone::LONG),
          .daylight = name(true, icu::TimeZone::LONG),
          .usesDaylightSaving = zone->useDaylightTime() != 0};
}

std::string ZoneNames::DataVersion() {
  UErrorCode status = U_ZERO_ERROR;
  const char* zones = icu::TimeZone::getTZDataVersion(status);
  return std::string(U_ICU_VERSION) + " " + (U_SUCCESS(status) ? zones : "");
}

}  // namespace Brackenhold::inline Engine
