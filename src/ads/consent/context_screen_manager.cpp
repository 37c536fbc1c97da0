/*
 * Answers the tracking step without a prompt: a request is met with status 0 through
 * OnAuthorizationDecided before the call returns, and the last status stays readable for the run.
 */
#include "ads/consent/context_screen_manager.h"

#include "engine/scene/node.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads {
namespace {

struct State {
  Handle<ContextScreenManager> instance;
  bool attInProgress = false;
  int lastATTStatus = 0;
};
PerRun<State> state;

void LogNotChecked() { MyDebug::Info("ATT status not checked: the tracking prompt exists only on iOS"); }

}  // namespace

ContextScreenManager* ContextScreenManager::Instance() { return state->instance.Get(); }
int ContextScreenManager::LastATTStatus() { return state->lastATTStatus; }

void ContextScreenManager::OnCreated() {
  if (Instance()) return GetNode().Destroy();
  state->instance = this;
}

void ContextScreenManager::HandleAskingForATTAuthorization() {
  if (!Instance()) {
    MyDebug::LogError("No ContextScreenManager found in the scene.");
    // Answered even without an instance, because ConsentsHandler waits for this event before it
    // turns to the consent platform.
    return ATTResponse(0);
  }
  if (state->attInProgress) return MyDebug::LogWarning("ATT flow already in progress.");
  MyDebug::Info("Checking for ATT Authorization");
  LogNotChecked();
  ATTResponse(0);
}

void ContextScreenManager::ATTResponse(int status) {
  // Both fields are updated before the event, so a listener that reads LastATTStatus() gets the
  // new status.
  state->attInProgress = false;
  state->lastATTStatus = status;
  OnAuthorizationDecided->Raise(status);
}

void ContextScreenManager::CheckATTStatus() {
  LogNotChecked();
  ATTResponse(0);
}

std::string_view ContextScreenManager::ATTStatusName(int status) {
  switch (status) {
    case 1: return "restricted";
    case 2: return "denied";
    case 3: return "authorized";
    default: return "not_determined";
  }
}

}  // namespace Brackenhold::Ads
