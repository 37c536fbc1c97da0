/*
 * Builds new instances of the three providers in a fixed order; it starts none of them, so each
 * drops its reports until its Initialize has been called and has taken effect.
 */
#include "foundation/analytics/providers/default_providers.h"

#include "engine/storage/settings.h"
#include "foundation/analytics/providers/app_metrica_events.h"
#include "foundation/analytics/providers/firebase_events.h"
#include "foundation/analytics/providers/game_analytics_events.h"

namespace Brackenhold::inline Foundation {

AnalyticsServices MakeAnalyticsProviders() {
  return {std::make_shared<GameAnalyticsEvents>(), std::make_shared<FirebaseEvents>(),
          std::make_shared<AppMetricaEvents>(Settings::Section("analytics")["appMetricaKey"].ToString())};
}

}  // namespace Brackenhold::inline Foundation
