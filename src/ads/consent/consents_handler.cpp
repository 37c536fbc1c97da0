/*
 * Drives the consent flow as a chain: the tracking answer starts the consent platform's request,
 * which runs against a timer and may lead to a form. An answer without a form, a closed form, a
 * failure and the time-out all end in AuthorizationDecided(), which sets the flag and informs
 * analytics and the listeners. The static consent questions stand beside the flow: they ask the
 * platform afresh on each call and fall back to a fixed answer if that throws. The flow's state is
 * kept per run, and Instance() can be null.
 */
#include "ads/consent/consents_handler.h"

#include "ads/consent/context_screen_manager.h"
#include "engine/core/service.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/logging/my_debug.h"
#include "platform/ads/consent_platform.h"
#include "platform/analytics/consent_answers.h"

namespace Brackenhold::Ads {
namespace {

// processStarted stops a second start, and isAuthorizationDecided stops steps that come after a
// decision; they differ while an answer is awaited.
struct State {
  Handle<ConsentsHandler> instance;
  bool debug = false;
  std::string debugDeviceId;
  bool processStarted = false;
  bool isAuthorizationDecided = false;
};
PerRun<State> state;

/// "{first}: {message}. {second}."
void Warn(std::string_view first, const std::exception& error, std::string_view second) {
  MyDebug::LogWarning("{}: {}. {}.", first, error.what(), second);
}

/// Asks the consent platform; a failure, or no platform at all, gives `fallback` after its warning.
template <class Question>
bool Ask(Question question, bool fallback, std::string_view first, std::string_view second) {
  try {
    return question();
  } catch (const std::exception& error) {
    Warn(first, error, second);
    return fallback;
  }
}

const Platform::IConsentAnswers& Answers() { return Service<Platform::IConsentAnswers>(); }
Platform::IConsentPlatform& ConsentPlatform() { return Service<Platform::IConsentPlatform>(); }

bool IsFormRequired() {
  return Ask([] { return ConsentPlatform().IsConsentFormRequired(); }, false, "Google UMP IsFormRequired check failed",
             "Assuming no form required");
}

/// When GDPR applies the platform's answer, else granted; granted on failure.
template <class Question>
bool GrantedUnderGdpr(Question question) {
  return Ask([&] { return !Answers().GdprApplies() || question(); }, true, "Google UMP consent check failed",
             "Defaulting to granted");
}

}  // namespace

ConsentsHandler* ConsentsHandler::Instance() { return state->instance.Get(); }

void ConsentsHandler::OnCreated() {
  // A second handler removes its own node before it touches the state, so the first one's settings
  // stay in force.
  if (Instance()) return GetNode().Destroy();
  bool debug = false;
  if (AnalyticsPrefs::UserDebugMode()) {
    MyDebug::LogWarning("General debug mode, make sure to disable it before release");
    debug = true;
  }
  state->instance = this;
  Scenes::KeepAcrossLoads(GetNode());
  state->debug = debug || _settings.debugMode;
  state->debugDeviceId = _settings.debugDeviceID;
}

void ConsentsHandler::OnStarted() {
  if (_settings.askOnStart) HandleATTAuthorization();
}

void ConsentsHandler::HandleATTAuthorization() {
  ConsentsHandler* handler = Instance();
  // Returns before processStarted is set, so a call without a handler does not use up the run's
  // one start.
  if (!handler) return MyDebug::LogError("No ConsentsHandler found in the scene.");
  if (state->processStarted) return;
  state->processStarted = true;
  if (state->isAuthorizationDecided) return;
  // Subscribed before asking, because ContextScreenManager raises the event inside the call below
  // and a later subscription would miss it.
  ContextScreenManager::OnAuthorizationDecided->Add({handler, &ConsentsHandler::HandleGoogleUMP});
  ContextScreenManager::HandleAskingForATTAuthorization();
}

void ConsentsHandler::HandleGoogleUMP(int /*trackingStatus*/) {
  // The tracking event can be raised again, for example by CheckATTStatus(), and without this
  // removal consent could be requested twice.
  ContextScreenManager::OnAuthorizationDecided->Remove({this, &ConsentsHandler::HandleGoogleUMP});
  if (state->isAuthorizationDecided) return;
  MyDebug::Info("Handling Google UMP");
  // Debug mode asks for stored consent to be reset; if the setup throws, the flow goes on without
  // it.
  if (state->debug) {
    try {
      ConsentPlatform().SetDebug({.testDeviceId = state->debugDeviceId, .resetConsent = true, .debugGeography = false});
    } catch (const std::exception& error) {
      Warn("Google UMP debug setup failed", error, "Continuing without debug mode");
    }
  }
  // Started before the request, so that a platform that never answers still leads to a decision.
  _timeoutRoutine = StartRoutine(TimeoutRoutine());
  try {
    // The answer may come on the platform's thread; all of its handling moves to the main thread.
    ConsentPlatform().RequestConsentInfoUpdate([](std::optional<std::string> error) {
      PostToMainThread([error = std::move(error)] { OnConsentInfoUpdated(error); });
    });
  } catch (const std::exception& error) {
    // The decision follows right here, so the timer must not make a second one.
    StopRoutine(_timeoutRoutine);
    Warn("Google UMP initialization failed", error, "Proceeding without Google consent");
    AuthorizationDecided();
  }
}

// Static, because the handler may be gone when the posted call runs; the answer is then dropped.
void ConsentsHandler::OnConsentInfoUpdated(std::optional<std::string> error) {
  if (ConsentsHandler* handler = Instance()) handler->FinishConsentInfo(error);
}

void ConsentsHandler::FinishConsentInfo(const std::optional<std::string>& error) {
  // The limit covers the wait for this answer and not the form, which the player may keep open for
  // longer.
  StopRoutine(_timeoutRoutine);
  if (error) MyDebug::LogWarning("Google UMP consent update failed: {}. Proceeding without consent form.", *error);
  try {
    if (!error && ConsentPlatform().IsConsentFormRequired()) {
      // Returning leaves the decision to the close callback, which ignores a close error and
      // decides either way. If no form is needed, or showing it throws, control reaches the
      // decision at the end.
      return ConsentPlatform().ShowConsentForm([](const std::optional<std::string>& /*closeError*/) {
        PostToMainThread([] {
          if (ConsentsHandler* handler = Instance()) handler->AuthorizationDecided();
        });
      });
    }
  } catch (const std::exception& failure) {
    Warn("Google UMP form handling failed", failure, "Proceeding without consent form");
  }
  AuthorizationDecided();
}

Routine ConsentsHandler::TimeoutRoutine() {
  co_await Delay(_settings.umpTimeoutSeconds);
  // The routine is about to end by itself, so its handle is cleared and a later StopRoutine() gets
  // no finished routine.
  _timeoutRoutine = {};
  if (state->isAuthorizationDecided) co_return;
  MyDebug::Info(
      "Google UMP did not respond within {}s. Proceeding without consent form (Google servers likely unreachable).",
      _settings.umpTimeoutSeconds);
  AuthorizationDecided();
}

void ConsentsHandler::AuthorizationDecided() {
  // Set before the event, so a listener that asks IsAuthorizationDecided() gets true.
  state->isAuthorizationDecided = true;
  NotifyConsentResolved();
}

bool ConsentsHandler::IsAuthorizationDecided() {
  // The form check serves the log line alone; the result is the flag.
  MyDebug::Verbose("IsAuthorizationDecided: {} Form required: {}", state->isAuthorizationDecided, IsFormRequired());
  return state->isAuthorizationDecided;
}

void ConsentsHandler::NotifyConsentResolved() {
  // Analytics gets its consent before the listeners run, so what they trigger already falls under
  // the new answer.
  AnalyticsManager::SetGDPRConsent(IsAnalyticsConsentGranted());
  AnalyticsManager::SetAnalyticsConsents();
  OnAuthorizationDecided->Raise();
}

bool ConsentsHandler::IsGDPRRequired() {
  // On failure GDPR counts as not applying, and SetRegulations() in the ad adapter then passes no
  // consent value.
  return Ask([] { return Answers().GdprApplies(); }, false, "Google UMP consent check failed", "Defaulting to granted");
}

bool ConsentsHandler::IsGDPRConsentGranted() {
  return GrantedUnderGdpr([] { return Answers().AllowsAdStorage(); });
}

bool ConsentsHandler::IsPersonalizedAdsConsentGranted() {
  return GrantedUnderGdpr([] { return Answers().AllowsAdPersonalization(); });
}

bool ConsentsHandler::IsAnalyticsConsentGranted() {
  return GrantedUnderGdpr([] { return Answers().HasVendorConsent(Platform::IConsentAnswers::kGoogleVendorId); });
}

bool ConsentsHandler::CanRequestGoogleAds() {
  // Ads are held back only while a form is still required. A failing check lets them through, so a
  // broken platform does not hold them for the whole run.
  return Ask([] { return !ConsentPlatform().IsConsentFormRequired(); }, true, "Google UMP CanRequestAds check failed",
             "Assuming ads are requestable");
}

void ConsentsHandler::SetTargetChildren(bool coppaFlag) {
  try {
    ConsentPlatform().SetTargetChildren(coppaFlag);
  } catch (const std::exception& error) {
    Warn("Google UMP SetTargetChildren failed", error, "COPPA flag not set");
  }
}

int ConsentsHandler::GetDebugATTStatus() {
  const ConsentsHandler* handler = Instance();
  // Without a handler the result is 0, the same as the setting's default.
  return handler ? handler->_settings.debugATTStatus : 0;
}

Node* ConsentsHandler::GetTransform() {
  ConsentsHandler* handler = Instance();
  if (!handler) {
    MyDebug::LogError("No ConsentsHandler found in the scene.");
    return nullptr;
  }
  return &handler->GetNode();
}

}  // namespace Brackenhold::Ads
