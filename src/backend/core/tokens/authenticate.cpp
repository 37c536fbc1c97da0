/*
 * Gets the player signed in: registers when no refresh token is stored, otherwise refreshes the
 * tokens if needed, then brings the player info up to date and announces the user. The per-run
 * state holds one registration and one refresh task, so that simultaneous callers wait for each
 * other or share a run. Refused requests go to the failure policy, and once it stops, every entry
 * into registration or refresh throws the same stored error until the stop ends. Each flow checks
 * after its waits whether the stored tokens are still those it started from.
 */
#include "backend/core/tokens/authenticate.h"

#include <fmt/format.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/failures.h"
#include "backend/core/tokens/auth_request_exception.h"
#include "backend/core/tokens/jwt_utils.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/format.h"
#include "engine/core/time.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"

namespace Brackenhold::Pelm::Core::Authenticate {
namespace {

struct State {
  AuthFailurePolicy failurePolicy;
  // Set by Stop and not cleared when the stop runs out, so read it through StoppedError, which
  // asks the policy first.
  std::exception_ptr stoppedError;
  // The latest registration, running or finished. RegisterOnce waits for it before it starts
  // another.
  Task<> registration;
  // The latest refresh, which callers of RefreshTokenIfNeeded join while it runs.
  Task<> refreshRun;
  /// Sign-in sequences under way.
  int signIns = 0;
};

PerRun<State> state;

double SteadyNow() { return Time::MonotonicSeconds(); }

// With nothing stored this is an empty pair, so IsUserMissing holds and callers need no null
// check.
TokenData StoredTokens() { return UserPrefs::TokenData().value_or(TokenData{}); }
bool IsUserMissing() { return StoredTokens().Refresh.empty(); }

/// Whether another flow has stored or cleared the tokens since this refresh token was sent.
bool TokensChangedSince(const std::string& sent) { return !UserPrefs::TokenData() || StoredTokens().Refresh != sent; }

/// `message` takes the failure's own message.
[[noreturn]] void Abandon(fmt::format_string<std::string> message, const std::exception_ptr& failure) {
  // The stop error passes through as it is, so callers meet the same exception object and message
  // and not a wrapped copy. Other failures keep their code and become the inner exception, where
  // RetryAfterOf can still find the wait.
  if (failure == StoppedError()) std::rethrow_exception(failure);
  throw PelmException(fmt::format(message, MessageOf(failure)), ErrorCodeOf(failure), failure);
}

// Only records and logs the stop; the policy has already entered it when OnFailure returned Stop.
// `failure` must hold an AuthRequestException, which both callers check beforehand. The error has
// to be stored before ThrowIfStopped runs, since that rethrows it.
std::exception_ptr Stop(const std::exception_ptr& failure, std::string_view reason) {
  const auto& refusal = *FailureAs<AuthRequestException>(failure);
  const std::string message =
      fmt::format("{} ({}: {}). Sign-in stops for an hour, or until the app returns from a long pause.", reason,
                  refusal.Status, refusal.what());
  state->stoppedError = std::make_exception_ptr(PelmException(message, refusal.ErrorCode, failure));
  MyDebug::LogError("Pelm-Core: {}", message);
  return state->stoppedError;
}

/// A pair that lacks a token must never replace the stored one: that would lose the account.
TokenData ReadTokens(const HttpResponse& response, const char* unreadableMessage) {
  const std::optional<TokenData> tokens = TryFromJsonText<TokenData>(response.body);
  if (tokens && tokens->IsReadable()) return *tokens;
  throw PelmException(unreadableMessage, PelmExceptionErrorCode::TransportError);
}

void StoreNewTokens(const TokenData& tokens) {
  JwtUtils::FillTimesOffset(tokens.Access);
  UserPrefs::SetTokenData(tokens);
}

Task<> RegisterPlayer() {
  MyDebug::Verbose("[RegisterPlayer] Starting user registration process");
  // Needed although AuthenticateUser has checked already: this call may have waited in
  // RegisterOnce for the very registration that caused the stop.
  ThrowIfStopped();
  // No player token exists yet, so the request identifies itself with a JWT that names the app id
  // and is generated with the SDK token.
  const std::string token = JwtUtils::GenerateJwt(Json::Object({{"iss", UserPrefs::AppID()}}), UserPrefs::SDKToken());
  const Json body = Json::Object({{"properties", UserInfo::Properties::GeneratePropertiesDynamicPlayerProperties()}});
  const HttpResponse response = co_await DataUtils::Send({.method = "POST",
                                                          .route = "/users/register/",
                                                          .body = body.Dump(),
                                                          .headers = {{"Authorization", "Bearer " + token}}});
  if (response.result != HttpResult::Success) {
    throw AuthRequestException::From(response, AuthEndpoint::Register, "registering player");
  }

  const TokenData tokens = ReadTokens(response, "Failed to deserialize token data from registration response");
  StoreNewTokens(tokens);
  // Clears the sync mark, so that a record made for an earlier player does not carry over to the
  // new one.
  UserPrefs::SetPlayerInfoSynced(std::nullopt);
  MyDebug::Info("Player registered successfully.");
  OnUserRegistered->Raise(tokens);
}

// Only a run of bad requests stops on a 400; the other statuses that get here are refusals.
std::string RegisterStopReason(int status) {
  if (status != 400) return "Pelm refused to register this player; check the app id and SDK token in SDKSettings";
  return fmt::format("Pelm rejected the registration {} times in a row", AuthFailurePolicy::MaxRegisterBadRequests);
}

Task<> RegisterWithPolicy() {
  const std::exception_ptr failure = co_await FailureOf(RegisterPlayer());
  if (!failure) co_return state->failurePolicy.OnSucceeded(AuthEndpoint::Register);

  if (const auto* refusal = FailureAs<AuthRequestException>(failure)) {
    if (state->failurePolicy.OnFailure(*refusal, SteadyNow()) == AuthFailureAction::Stop) {
      Stop(failure, RegisterStopReason(refusal->Status));
    }
    // Covers both a stop that has just begun and one already in force. If the policy says to retry
    // later, nothing is thrown and Abandon reports the failure.
    ThrowIfStopped();
  }
  Abandon("Failed to register player: {}, abandoning the process.", failure);
}

// Takes the token by value because the coroutine needs it after the wait, when the stored one may
// have been replaced.
Task<> SendRefreshAsync(std::string refreshToken) {
  // Registering instead would abandon the account.
  if (!JwtUtils::IsTokenUnexpired(refreshToken)) {
    throw PelmException("Refresh token is invalid. Re-register player.", PelmExceptionErrorCode::InvalidRequest);
  }
  const HttpResponse response = co_await DataUtils::Send({.method = "POST",
                                                          .route = "/users/refreshtoken/",
                                                          .body = Json::Object({{"refresh", refreshToken}}).Dump(),
                                                          .withAccessToken = false});
  if (response.result != HttpResult::Success) {
    throw AuthRequestException::From(response, AuthEndpoint::Refresh, "refreshing tokens");
  }

  const TokenData tokens = ReadTokens(response, "Failed to deserialize token data from refresh response");
  // If token A was sent and another flow stored B meanwhile, the answer for A is dropped, because
  // storing it would overwrite B.
  if (TokensChangedSince(refreshToken)) {
    co_return MyDebug::Info("Pelm-Core: The tokens changed while refreshing; keeping the newer ones.");
  }
  StoreNewTokens(tokens);
  MyDebug::Info("Tokens refreshed successfully.");
  OnTokenRefreshed->Raise(tokens);
}

Task<> ReplaceDeletedPlayer() {
  MyDebug::LogWarning("Pelm-Core: Pelm deleted this player; registering a new one.");
  // The old tokens and player info go before the new registration starts, so if that fails, the
  // next sign-in finds no user and registers, and does not refresh the deleted one.
  UserPrefs::SetTokenData(std::nullopt);
  UserPrefs::SetUserInfo({});
  UserPrefs::SetPlayerInfoSynced(std::nullopt);
  // Forced, so that RegisterOnce registers even if tokens have turned up while it waited.
  return RegisterOnce(true);
}

Task<> RefreshWithPolicyAsync() {
  // Remembered before the wait, to tell afterwards whether the failure still concerns the stored
  // token.
  const std::string sent = StoredTokens().Refresh;
  const std::exception_ptr failure = co_await FailureOf(SendRefreshAsync(sent));
  if (!failure) co_return;

  if (const auto* refusal = FailureAs<AuthRequestException>(failure)) {
    // A refusal of a token no longer in use says nothing about the current one, so it must not
    // reach the policy, where it could stop sign-in or replace the player.
    if (TokensChangedSince(sent)) {
      throw PelmException(fmt::format("The tokens changed while refreshing; ignoring the answer ({})", refusal->Status),
                          PelmExceptionErrorCode::TransportError, failure);
    }
    const AuthFailureAction action = state->failurePolicy.OnFailure(*refusal, SteadyNow());
    if (action == AuthFailureAction::ReRegister) co_return co_await ReplaceDeletedPlayer();
    if (action == AuthFailureAction::Stop) Stop(failure, "Pelm refused the refresh token");
    ThrowIfStopped();
  }
  // Failures without a refusal, such as an expired refresh token, come straight here and leave the
  // policy's state alone.
  std::rethrow_exception(failure);
}

Task<> SyncPlayerInfo(bool force) {
  const UserInfo& player = UserPrefs::UserInfoInstance();
  // Noted before the fetch, because it decides afterwards whether a failure matters: with a known
  // player the old info will do, without one sign-in cannot go on.
  const bool missing = player.uuid.empty();
  const bool due = PlayerInfoSync::IsDue(UserPrefs::PlayerInfoSynced(), player.uuid, PlayerInfoBuild(),
                                         PlayerInfoLocale(), DateTime::UtcNow().ToUnixSeconds());
  // Skips the fetch only if the info is neither forced nor due and both ids are present.
  if (!force && !due && !missing && !player.public_id.empty()) co_return;

  const std::exception_ptr failure = co_await FailureOf(UserApiHandler::FetchPlayerInfo(true));
  if (failure && missing) Abandon("Failed to fetch player info: {}, abandoning the process.", failure);
  if (failure) MyDebug::Info("Failed to fetch player info: {}, continuing with the existing info.", MessageOf(failure));
}

/// Counts a sign-in sequence while it runs, however it ends.
struct SignInUnderWay {
  SignInUnderWay() { ++state->signIns; }
  ~SignInUnderWay() { --state->signIns; }
  SignInUnderWay(const SignInUnderWay&) = delete;
  SignInUnderWay& operator=(const SignInUnderWay&) = delete;
};

}  // namespace

Task<> AuthenticateUser(bool forceRegister, bool forceRefresh, bool forceSyncPlayerInfo) {
  // Lives in the coroutine's frame, so the count stays raised across the waits and drops on return
  // as well as on a throw.
  const SignInUnderWay underWay;
  MyDebug::Verbose("[AuthenticateUser] Starting authentication - forceRegister: {}, forceRefresh: {}",
                   ToText(forceRegister), ToText(forceRefresh));
  ThrowIfStopped();
  MyDebug::Verbose("[AuthenticateUser] User missing check: {}", ToText(IsUserMissing()));
  if (forceRegister || IsUserMissing()) {
    // Not wrapped like the refresh below, because RegisterWithPolicy has already passed its
    // failures through Abandon.
    co_await RegisterOnce(forceRegister);
  } else if (const std::exception_ptr failure = co_await FailureOf(RefreshTokenIfNeeded(forceRefresh))) {
    Abandon("Failed to refresh tokens: {}, abandoning the process.", failure);
  }
  co_await SyncPlayerInfo(forceSyncPlayerInfo);
  // Runs on its own: sign-in neither waits for the store check nor fails with it.
  UserApiHandler::ValidateAndUpdateStoreIfNeeded().Forget();
  // Reached only when tokens and player info are in place; any earlier throw skips the event.
  OnUserReady->Raise(UserPrefs::UserInfoInstance());
}

Task<> RegisterOnce(bool forceRegister) {
  MyDebug::Verbose("[AuthenticateUser] Acquiring registration lock...");
  while (state->registration.IsRunning()) co_await FailureOf(state->registration);
  // With two unforced callers and no user, the second finds the tokens of the first and leaves; if
  // the first failed, the second tries itself.
  if (!forceRegister && !IsUserMissing()) {
    co_return MyDebug::Verbose(
        "[AuthenticateUser] User data available after acquiring registration lock - skipping registration");
  }
  // Stored with no wait since the loop's last test, so no other caller can slip in and start a
  // second registration.
  state->registration = RegisterWithPolicy();
  co_await state->registration;
}

Task<> RefreshTokenIfNeeded(bool force) {
  ThrowIfStopped();
  if (!force && JwtUtils::IsTokenValid(StoredTokens().Access)) co_return;
  // Three callers at once send one request and share its outcome. A forced call also joins a
  // refresh under way and does not queue another.
  if (!state->refreshRun.IsRunning()) state->refreshRun = RefreshWithPolicyAsync();
  co_await state->refreshRun;
}

bool SignInRunning() { return state->signIns > 0; }

std::string GetAuthorizationHeader() { return "Bearer " + StoredTokens().Access; }

std::exception_ptr StoppedError() {
  // Null when no stop is in force, even if an old error is still stored after the hour or a long
  // pause.
  return state->failurePolicy.IsStopped(SteadyNow()) ? state->stoppedError : nullptr;
}

void ThrowIfStopped() {
  if (const std::exception_ptr stop = StoppedError()) std::rethrow_exception(stop);
}

double SecondsUntilSignInRetry() { return state->failurePolicy.SecondsUntilRetry(SteadyNow()); }
bool TakeStopAnnouncement() { return state->failurePolicy.TakeStopAnnouncement(SteadyNow()); }
bool OnAppResumed(double pausedSeconds) { return state->failurePolicy.OnResume(pausedSeconds, SteadyNow()); }

// Also forgets the bad request count and the used re-registration, so a deleted player can be
// replaced once more.
void ResetFailurePolicy() {
  state->failurePolicy.Reset();
  state->stoppedError = nullptr;
}

// Version "1.4.0" with build number 57 gives "1.4.0+57". SyncPlayerInfo passes it to IsDue along
// with the locale.
std::string PlayerInfoBuild() { return Platform::Device().appVersion + "+" + BuildDataUtils::GetUserBuildNumber(); }
std::string PlayerInfoLocale() { return Platform::Device().systemLanguage; }

}  // namespace Brackenhold::Pelm::Core::Authenticate
