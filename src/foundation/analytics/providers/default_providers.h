// The providers that the game reports to.
#pragma once

#include "foundation/analytics/analytic_service_provider.h"

namespace Brackenhold::inline Foundation {

/// GameAnalytics, Firebase and AppMetrica, the last with its key from the "analytics" settings.
AnalyticsServices MakeAnalyticsProviders();

}  // namespace Brackenhold::inline Foundation
