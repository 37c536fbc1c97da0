/*
 * Subscribes to the engine's log, then runs the analytics start-up calls, so that lines they log
 * reach the label as well. Lines may come from other threads, and those take a detour through the
 * main thread before they are appended.
 */
#include "samples/analytics/demo_init_call.h"

#include "engine/core/workers.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/build_data/build_data.h"

namespace Brackenhold::Analytics::Demo {

void DemoInitCall::OnCreated() {
  // Set before subscribing, because LogCallback compares against it from the first line on.
  _mainThread = std::this_thread::get_id();
  Log::Written().Add({this, &DemoInitCall::LogCallback});
  AnalyticsManager::SetDebugMode(_wiring.debugMode);
  AnalyticsManager::SaveUserIdentifier(_wiring.customUserId);
  AnalyticsManager::SetGDPRConsent(true);
  AnalyticsManager::SetStore(Store::GooglePlay);
  AnalyticsManager::Initialize({});
  AnalyticsManager::ErrorEvent(BrackenholdErrorSeverity::InfoSeverity,
                               "This is a test error message, our current store is " + EnumName(Utils::GetStore()));
}

// Lines that come after the component is gone reach nothing.
void DemoInitCall::OnDestroyed() { Log::Written().Remove({this, &DemoInitCall::LogCallback}); }

void DemoInitCall::LogCallback(LogSeverity /*type*/, const std::string& condition) {
  if (std::this_thread::get_id() == _mainThread) return Mirror(condition);
  // Holds a handle and a copy of the text, since the component may be destroyed before the posted
  // call runs.
  PostToMainThread([self = Handle<DemoInitCall>(this), condition] {
    if (DemoInitCall* call = self.Get()) call->Mirror(condition);
  });
}

}  // namespace Brackenhold::Analytics::Demo
