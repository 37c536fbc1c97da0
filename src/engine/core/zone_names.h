// What a time zone is called, in English.
#pragma once

#include <string>

namespace Brackenhold::inline Engine {

struct ZoneNames {
  static ZoneNames Of(const std::string& zoneId);
  /// The version of the data that the names come from: a zone's names kept from other data may have changed.
  static std::string DataVersion();

  std::string display;
  std::string standard;
  std::string daylight;
  bool usesDaylightSaving = false;
};

}  // namespace Brackenhold::inline Engine
