// The remote switches of attribution.
#pragma once

#include "engine/core/json.h"

namespace Brackenhold::inline Foundation {

struct AnalyticsConfig {
  bool enableAdTrace = true;
  bool adTracecanTrackEvents = true;
  bool adTracecanTrackRevEvents = true;

  LURBIN_JSON(enableAdTrace, adTracecanTrackEvents, adTracecanTrackRevEvents)
};

}  // namespace Brackenhold::inline Foundation
