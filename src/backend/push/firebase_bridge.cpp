/*
 * Attaches to the device's messaging service when the hub asks for a start, and passes tokens and
 * messages on to the hub. Listen registers Subscribe with the hub; Subscribe attaches the two
 * event handlers, then asks for the current token, which is reported apart from event tokens.
 */
#include "backend/push/firebase_bridge.h"

#include "backend/push/logic/push_hub.h"
#include "backend/push/logic/push_protocol.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/service.h"

namespace Brackenhold::Pelm::Push::FirebaseBridge::PelmFirebaseMessagingBridge {
namespace {

PerRun<bool> subscribed;

const Delegate<> kSubscribe{&Subscribe};

}  // namespace

void ResetState() { *subscribed = false; }

void Listen() { Logic::PushHub::AddFirebaseStartRequested(kSubscribe); }

void Subscribe() {
  if (*subscribed) return;
  auto* messaging = FindService<Platform::IMessaging>();
  try {
    // Thrown inside the try so that a missing service ends like a failed subscribe: a warning, and
    // the flag stays false, so another call tries again.
    if (!messaging) throw std::runtime_error("no messaging service on this device");
    // Detaches first, so that handlers still attached from before are not called twice.
    messaging->Unsubscribe();
    messaging->Subscribe(&OnTokenReceived, &OnMessageReceived);
    *subscribed = true;
  } catch (const std::exception& error) {
    try {
      if (messaging) messaging->Unsubscribe();
    } catch (const std::exception&) {
      // Detaching again is only a courtesy here.
    }
    Log::Warning("[Pelm-Push] Firebase Messaging could not start: {}", error.what());
    return;
  }
  try {
    // This has a try of its own: without a token now the subscription still stands, and one can
    // arrive by the event.
    RequestCurrentToken();
  } catch (const std::exception& error) {
    Log::Warning("[Pelm-Push] Firebase Messaging gave no token: {}", error.what());
  }
}

void RequestCurrentToken() {
  auto* messaging = FindService<Platform::IMessaging>();
  if (!messaging) return;
  messaging->RequestToken([](const std::optional<std::string>& token, const std::string& failure) {
    if (token) return Logic::PushHub::ReportCurrentToken(*token);
    Log::Warning("[Pelm-Push] Firebase Messaging gave no token: {}", failure.empty() ? "canceled" : failure);
  });
}

void OnTokenReceived(const std::string& token) { Logic::PushHub::ReportToken(token); }

void OnMessageReceived(const Platform::MessagingMessage& message) {
  Logic::PushHub::ReportMessage(
      Logic::PushProtocol::FromData(&message.data, message.title, message.body, message.openedFromNotification));
}

}  // namespace Brackenhold::Pelm::Push::FirebaseBridge::PelmFirebaseMessagingBridge
