// What a time zone is called, in English.
#pragma once

#include <string>

namespace Brackenhold::inline Engine {

struct ZoneNames {
  static ZoneNames Of(const std::string& zoneId);

  std::string display;
  std::string standard;
  std::string daylight;
  bool usesDaylightSaving = false;
};

}  // namespace Brackenhold::inline Engine
