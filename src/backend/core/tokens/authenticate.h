// Signs the device's player in without asking anything: registers once, then keeps the access token fresh.
#pragma once

#include <exception>
#include <string>

#include "backend/core/tokens/token_data.h"
#include "backend/core/user/user_info.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Core::Authenticate {

inline PerRun<Event<TokenData>> OnUserRegistered;
inline PerRun<Event<TokenData>> OnTokenRefreshed;
/// The sign-in sequence has ended well.
inline PerRun<Event<UserInfo>> OnUserReady;

/// The sign-in sequence, which `PelmServices` runs: tokens first, then the player's record when it is due.
Task<> AuthenticateUser(bool forceRegister, bool forceRefresh, bool forceSyncPlayerInfo);

/// Whether a sign-in sequence is under way; it fetches the record of a player registered meanwhile.
bool SignInRunning();

/// One registration at a time. Unless forced, it does nothing when a player is stored by its turn.
Task<> RegisterOnce(bool forceRegister);
/// All callers during one refresh share its request.
Task<> RefreshTokenIfNeeded(bool force = false);

/// "Bearer " and the stored access token.
std::string GetAuthorizationHeader();

/// When the backend refuses the app or the player, sign-in stops for an hour, and every call above fails with this.
std::exception_ptr StoppedError();
void ThrowIfStopped();
double SecondsUntilSignInRetry();
/// True once for each stop.
bool TakeStopAnnouncement();
/// Whether the pause was long enough to lift a stop.
bool OnAppResumed(double pausedSeconds);
void ResetFailurePolicy();

/// A change of either makes the player's record due again.
std::string PlayerInfoBuild();
std::string PlayerInfoLocale();

}  // namespace Brackenhold::Pelm::Core::Authenticate
