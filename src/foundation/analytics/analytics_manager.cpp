/*
 * Routes the game's analytics calls through one startup buffer to the composite of all providers.
 * `Initialize` picks the component that lives across scene loads, gives it the composite, counts
 * the session, starts the providers and launches the routine that flushes the buffer. Until that
 * flush, calls made through `Send` are queued, even those made before `Initialize`; afterwards
 * they go straight to the composite. Errors, consents and the end of the session bypass the
 * buffer, while the remaining setters only write preferences.
 */
#include "foundation/analytics/analytics_manager.h"

#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/analytics/analytics_startup_buffer.h"
#include "foundation/build_data/build_data.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"

namespace Brackenhold::inline Foundation {
namespace {

// Kept apart from the component, so that events can be buffered before any manager exists.
struct RunState {
  Handle<AnalyticsManager> instance;
  AnalyticsStartupBuffer startupBuffer;
  bool initCalled = false;
};

PerRun<RunState> run;

}  // namespace

// Null until `Initialize` has set both the instance and its composite; callers must check.
AnalyticServiceProvider* AnalyticsManager::Composite() {
  return run->instance ? run->instance->_composite.get() : nullptr;
}

// Packs the call into a closure that owns its arguments, since it may run many frames later, when
// the caller's strings are gone. The arguments are passed on as const and not moved out. The
// member pointer is invoked on whichever target the buffer supplies, so a queued call needs no
// composite yet.
template <class Method, class... Args>
void AnalyticsManager::Send(std::string_view description, Method method, Args... args) {
  run->startupBuffer.Send(
      [method, ... args = std::move(args)](IAnalytics& target) { std::invoke(method, target, args...); }, Composite(),
      description);
}

void AnalyticsManager::Initialize(AnalyticsServices services) {
  if (InitCalled()) return MyDebug::Info("Initialize already called");
  // Set before any other work, so a nested call from a provider or an `OnInitCalled` listener
  // returns at once.
  run->initCalled = true;

  // A manager already placed in a scene is reused; otherwise a new node is made for one.
  auto* manager = Scenes::Find<AnalyticsManager>();
  if (manager) {
    Scenes::KeepAcrossLoads(manager->GetNode());
  } else {
    manager = &Scenes::AddKeptNode("AnalyticsManager").Add<AnalyticsManager>();
  }
  // Assigned only after the component was added, so its `OnCreated` finds no other instance and
  // does not destroy it.
  run->instance = manager;
  manager->_composite = std::make_unique<AnalyticServiceProvider>(std::move(services));
  // Runs before the providers start. The buffer is still holding at this point, so the session
  // events queue ahead of whatever the providers or listeners send during `Init`.
  CountSession();
  manager->Init();
}

bool AnalyticsManager::InitCalled() { return run->initCalled; }

// With a stored count of 0 this records the installation, sends "first" and then "start" with
// value 1. The next run finds 1 and sends only "start" with value 2.
void AnalyticsManager::CountSession() {
  const int earlierSessions = AnalyticsPrefs::SessionCount();
  if (earlierSessions < 1) {
    AnalyticsPrefs::SetInstallation(Platform::Device().appVersion, BuildDataUtils::GetUserBuildNumber());
    Send("Initialize", &IAnalytics::DesignEvent, DesignReport{.eventSteps = {"BH_session", "first"}});
  }
  // Saturating, so a count at the top of the int range stays there instead of overflowing.
  const int session = SaturatingAdd(earlierSessions, 1);
  AnalyticsPrefs::SetSessionCount(session);
  Send("Initialize", &IAnalytics::DesignEvent,
       DesignReport{.eventSteps = {"BH_session", "start"}, .value = static_cast<float>(session)});
}

void AnalyticsManager::Init() {
  _composite->Initialize();
  StartRoutine(FlushWhenReady());
  // A throwing listener is logged and goes no further, so it cannot break the caller of
  // `Initialize`. The flush routine has been started by then.
  try {
    OnInitCalled->Raise();
  } catch (const std::exception& error) {
    Log::Warning("[Analytics] OnInitCalled listeners threw: {}", error.what());
  }
}

// Checks once per frame and ends the wait at the deadline, so one provider that never becomes
// ready cannot hold the events back for good. If all are ready at the first check, it flushes
// without waiting a frame.
Routine AnalyticsManager::FlushWhenReady() {
  const double deadline = Time::RealtimeSinceStartup() + ProvidersReadyTimeoutSeconds;
  while (!_composite->AreAllReady() && Time::RealtimeSinceStartup() < deadline) co_await NextFrame();
  if (!_composite->AreAllReady()) {
    Log::Warning(
        "[Analytics] Not every provider reported ready within {:.0f}s. Flushing buffered events to those that did.",
        ProvidersReadyTimeoutSeconds);
  }
  // From here on `Send` no longer queues. The dropped count outlives the flush and can still be
  // logged below.
  const int replayed = run->startupBuffer.Flush(_composite.get());
  MyDebug::Info("[Analytics] Startup flush complete: {} event(s) replayed, {} dropped.", replayed,
                run->startupBuffer.DroppedCount());
}

void AnalyticsManager::DesignEvent(EventSteps eventSteps) {
  Send("DesignEvent", &IAnalytics::DesignEvent, DesignReport{.eventSteps = std::move(eventSteps)});
}

void AnalyticsManager::DesignEvent(CustomFields customFields, EventSteps eventSteps) {
  Send("DesignEvent", &IAnalytics::DesignEvent,
       DesignReport{.eventSteps = std::move(eventSteps), .customFields = std::move(customFields)});
}

void AnalyticsManager::DesignEvent(float value, EventSteps eventSteps) {
  Send("DesignEvent", &IAnalytics::DesignEvent, DesignReport{.eventSteps = std::move(eventSteps), .value = value});
}

void AnalyticsManager::ProgressionEvent(BrackenholdProgressionStatus progressionStatus, std::string levelType,
                                        std::string levelNumber, std::optional<int> score) {
  Send("ProgressionEvent", &IAnalytics::ProgressionEvent,
       ProgressionReport{progressionStatus, std::move(levelType), std::move(levelNumber), score, {}});
}

void AnalyticsManager::ResourceEvent(BrackenholdResourceFlowType sourceFlow, std::string itemType, float amount,
                                     std::string reason, std::string source) {
  Send("ResourceEvent", &IAnalytics::ResourceEvent,
       ResourceReport{.flowType = sourceFlow,
                      .currency = std::move(itemType),
                      .amount = amount,
                      .itemType = std::move(reason),
                      .itemId = std::move(source)});
}

void AnalyticsManager::UserSegmentation(std::string name, std::string value, int dimension) {
  Send("UserSegmentation", &IAnalytics::UserSegmentation, std::move(name), std::move(value), dimension);
}

void AnalyticsManager::SignUpEvent(std::string method, CustomFields extraFields) {
  Send("SignUpEvent", &IAnalytics::SignUpEvent, std::move(method), std::move(extraFields));
}

void AnalyticsManager::BusinessEvent(BusinessReport purchase) {
  Send("BusinessEvent", &IAnalytics::BusinessEvent, std::move(purchase));
}

// Goes directly to the composite, so an error raised during startup overtakes design events that
// are still queued.
void AnalyticsManager::ErrorEvent(BrackenholdErrorSeverity severity, const std::string& message) {
  if (IsReady()) Composite()->ErrorEvent(severity, message);
}

void AnalyticsManager::SetAnalyticsConsents() {
  if (IsReady()) return Composite()->SetConsents();
  MyDebug::Verbose(
      "Consents requested before analytics initialization; providers will apply the current state when they "
      "initialize");
}

void AnalyticsManager::SetGDPRConsent(bool consent) { AnalyticsPrefs::SetGDPRConsent(consent); }

void AnalyticsManager::SetStore(Store store) { AnalyticsPrefs::SetStore(store); }

void AnalyticsManager::SaveUserIdentifier(std::string_view playerId) { AnalyticsPrefs::SetCustomUserId(playerId); }

void AnalyticsManager::SetDebugMode(bool debugMode) {
  MyDebug::Info("Debug mode set to {0}", ToText(debugMode));
  AnalyticsPrefs::SetUserDebugMode(debugMode);
}

// Removes a second manager, such as one in a scene loaded later. Before `Initialize` no instance
// is set, and nothing is removed.
void AnalyticsManager::OnCreated() {
  if (run->instance && run->instance.Get() != this) DestroyComponent();
}

void AnalyticsManager::OnAppPaused(bool isPaused) {
  if (_started)
    ErrorEvent(BrackenholdErrorSeverity::InfoSeverity, isPaused ? "BH_session_pause" : "BH_session_unpause");
}

// Sent directly, not through the buffer. A duplicate removed in `OnCreated` never received a
// composite and so reports no end of session.
void AnalyticsManager::OnDestroyed() {
  if (_started && _composite) _composite->DesignEvent({.eventSteps = {"BH_session", "end"}});
}

}  // namespace Brackenhold::inline Foundation
