/*
 * Shortens each overlong step, joins the steps with the provider's separator, then shortens the
 * whole name; lengths are counted in UTF-16 units, not bytes.
 */
#include "foundation/analytics/event_name.h"

#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::inline Foundation::Utils {

std::string GetEventName(const IAnalytics& service, EventSteps eventSteps) {
  const int stepLimit = service.EventStepLengthLimit();
  for (std::string& step : eventSteps) {
    // A negative limit means none.
    if (stepLimit < 0 || Text::Utf16Length(step) <= stepLimit) continue;
    MyDebug::Info("Event step is too long for this provider: {}, slicing it", step);
    step = Text::Utf16Prefix(step, stepLimit - 1);
  }

  std::string name = Text::Join(eventSteps, service.EventSeparator());
  const int nameLimit = service.EventLengthLimit();
  if (nameLimit < 0) MyDebug::Verbose("Sending event: {} to {}", name, service.Name());
  // The joined name is checked separately, since steps that each fit can exceed the limit
  // together: with a limit of 40, three steps of 15 units do.
  if (nameLimit < 0 || Text::Utf16Length(name) <= nameLimit) return name;

  std::string cut = Text::Utf16Prefix(name, nameLimit - 1);
  MyDebug::Info("Event is too long for this provider: {}, slicing it to {}", name, cut);
  return cut;
}

}  // namespace Brackenhold::inline Foundation::Utils
