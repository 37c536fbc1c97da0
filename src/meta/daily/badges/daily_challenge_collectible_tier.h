// The tiers of the monthly daily-challenge badges.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Meta::Daily {

enum class DailyChallengeCollectibleTier { Bronze, Silver, Gold };
LURBIN_ENUM_NAMES(DailyChallengeCollectibleTier, Bronze, Silver, Gold);

}  // namespace Brackenhold::Meta::Daily
