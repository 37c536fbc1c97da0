// The entry point of the backend client: it signs in, retries, keeps the session alive and says when it may be used.
//
// A module goes on at once when `Ready()`. Otherwise it subscribes to the two events and calls `InitializeAsync()`.
#pragma once

#include <string>
#include <string_view>

#include "backend/core/errors/pelm_exception.h"
#include "backend/core/user/user_info.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Core::PelmServices {

/// Once for each ready period: after the first start, a recovery or a change of player.
inline PerRun<Event<>> OnServicesReady;
/// A start attempt failed. The client retries by itself.
inline PerRun<Event<PelmException>> OnInitializationFailed;

/// Signed in, with a player and a usable token. Cheap enough to ask every frame.
bool Ready();
/// The same without the token.
bool BasicReady();
/// Throws `NotReady` with `message`, "PelmServices is not initialized. Cannot <action>.", unless `Ready()`.
void RequireReady(std::string_view message);

const Core::UserInfo& UserInfo();

/// Starts the client, or joins the start that is under way. Safe to call any number of times.
void InitializeAsync();
/// Ends with the attempt, also when that fails; only the caller's own cancellation is thrown.
Task<> InitializeAwaitableAsync(CancellationToken cancellation = {});

int QueuedRequestCount();
std::string GetQueueStatus();

}  // namespace Brackenhold::Pelm::Core::PelmServices
