// Turns the steps of a design event into the one name that a provider accepts.
#pragma once

#include <string>

#include "foundation/analytics/analytics_provider.h"

namespace Brackenhold::inline Foundation::Utils {

/// What exceeds a limit is cut to one unit less than the limit: the services already hold those names.
std::string GetEventName(const IAnalytics& service, EventSteps eventSteps);

}  // namespace Brackenhold::inline Foundation::Utils
