// The bridge to the phone's messaging service: it attaches to the service's token and message events once the hub
// asks it to start, and hands what they bring to the hub.
#pragma once

#include "platform/messaging.h"

namespace Brackenhold::Pelm::Push::FirebaseBridge::PelmFirebaseMessagingBridge {

/// At the earliest stage of a launch.
void ResetState();
/// Before the first scene: waits for the hub's start request.
void Listen();
void Subscribe();
void RequestCurrentToken();
void OnTokenReceived(const std::string& token);
void OnMessageReceived(const Platform::MessagingMessage& message);

}  // namespace Brackenhold::Pelm::Push::FirebaseBridge::PelmFirebaseMessagingBridge
