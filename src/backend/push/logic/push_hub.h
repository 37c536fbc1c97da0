// Where the messaging service meets the push client. The service speaks on its own threads, perhaps before the
// client listens, so the hub keeps the latest token and the last few messages for whoever subscribes later.
// Callable from any thread; handlers always run outside the lock, so they may call back in.
#pragma once

#include <optional>
#include <string>

#include "backend/push/logic/push_types.h"
#include "engine/core/delegate.h"

namespace Brackenhold::Pelm::Push::Logic::PushHub {

/// Messages kept while nobody listens.
inline constexpr int MaxWaiting = 5;

/// A new handler hears the latest token at once.
void AddTokenReceived(Delegate<std::string> handler);
void RemoveTokenReceived(const Delegate<std::string>& handler);
/// A new handler receives the waiting messages at once, oldest first, and empties the list.
void AddMessageReceived(Delegate<PushMessage> handler);
void RemoveMessageReceived(const Delegate<PushMessage>& handler);
/// A new handler is called at once when the start was already asked for.
void AddFirebaseStartRequested(Delegate<> handler);
void RemoveFirebaseStartRequested(const Delegate<>& handler);

/// Asks the messaging bridge to start, once.
void RequestFirebaseStart();
/// A token from the service's token event.
void ReportToken(const std::string& token);
/// The answer to an explicit token request, which a token from the event overrides.
void ReportCurrentToken(const std::string& token);
void ReportMessage(const std::optional<PushMessage>& message);
void Reset();
std::optional<std::string> Token();

}  // namespace Brackenhold::Pelm::Push::Logic::PushHub
