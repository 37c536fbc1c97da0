/*
 * Holds what the sign-in services share: the stored token per kind, the session token, the
 * player's messages and the anonymous sign-in flow. That flow first checks that no external
 * identity is in play, then waits for the backend client's ready or failure event, or goes
 * straight on if the client is ready. Success fills in missing tokens, loads unread messages and
 * raises OnSignedIn, while errors raise SignInFailed. Session token and messages are class-level,
 * so a change made through one service shows in the others.
 */
#include "backend/core/authentication/services/authentication_service.h"

#include <algorithm>

#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/authentication/authentication_prefs.h"
#include "backend/core/authentication/pelm_tools.h"
#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core::Authentication::Services {
namespace {

struct ClassState {
  bool anonymousSignInInFlight = false;
  // The very delegates that were added to the client's events, kept so that the cleanup can remove
  // them again.
  Delegate<> onAnonymousSignInSuccess;
  Delegate<Pelm::Core::PelmException> onAnonymousSignInFailure;
  std::optional<std::string> sessionToken;
  std::vector<Notification> notifications;
};

PerRun<ClassState> classState;

namespace SdkAuthentication = Pelm::Core::User::Authentication;

}  // namespace

Task<> AuthenticationService::DeInitialize() {
  SetExternalToken(std::nullopt);
  co_return;
}

// IdentityType is virtual, so each kind of service reads and writes its own entry through the same
// code.
std::string AuthenticationService::ExternalToken() const {
  return AuthenticationPrefs::GetExternalToken(IdentityType());
}

void AuthenticationService::SetExternalToken(const std::optional<std::string>& token) const {
  AuthenticationPrefs::SetExternalToken(IdentityType(), token);
}

const std::optional<std::string>& AuthenticationService::SessionToken() { return classState->sessionToken; }
void AuthenticationService::SetSessionToken(std::optional<std::string> token) {
  classState->sessionToken = std::move(token);
}

void AuthenticationService::ResetAnonymousSignInFlag() { classState->anonymousSignInInFlight = false; }

void AuthenticationService::UnprotectedSignInAnonymously() {
  if (!ShouldProceedWithAnonymousSignIn()) return;
  MyDebug::Verbose("Starting anonymous sign-in process");
  classState->anonymousSignInInFlight = true;
  // Messages of an earlier sign-in are dropped, so that they are not taken for those of this one.
  classState->notifications.clear();
  // A client that is already ready is not waited for: the success path runs at once, detached from
  // the caller, and reports through the events.
  if (Pelm::Core::PelmServices::Ready()) return OnAnonymousSignInSuccess().Forget();
  SetupAnonymousSignInCallbacks();
  Pelm::Core::PelmServices::InitializeAsync();
}

bool AuthenticationService::ShouldProceedWithAnonymousSignIn() {
  if (classState->anonymousSignInInFlight) {
    MyDebug::Verbose("Anonymous sign-in already in flight; ignoring duplicate call");
    return false;
  }
  if (AuthenticationManager::SigningInOrHasNonAnonymousService()) {
    MyDebug::Verbose("Anonymous sign-in blocked: Non-anonymous authentication is active");
    return false;
  }
  return true;
}

void AuthenticationService::SetupAnonymousSignInCallbacks() {
  // Drops what an earlier attempt subscribed, so that one answer of the client does not run the
  // outcome twice.
  CleanupAnonymousSignInCallbacks();
  classState->onAnonymousSignInSuccess = {this, [this] { OnAnonymousSignInSuccess().Forget(); }};
  classState->onAnonymousSignInFailure = {
      this, [this](const Pelm::Core::PelmException& error) { OnAnonymousSignInFailure(error); }};
  Pelm::Core::PelmServices::OnServicesReady->Add(classState->onAnonymousSignInSuccess);
  Pelm::Core::PelmServices::OnInitializationFailed->Add(classState->onAnonymousSignInFailure);
}

void AuthenticationService::CleanupAnonymousSignInCallbacks() {
  ClassState& state = *classState;
  state.anonymousSignInInFlight = false;
  // Removal needs the stored delegates, so they are set to null only afterwards.
  Pelm::Core::PelmServices::OnServicesReady->Remove(state.onAnonymousSignInSuccess);
  Pelm::Core::PelmServices::OnInitializationFailed->Remove(state.onAnonymousSignInFailure);
  state.onAnonymousSignInSuccess = nullptr;
  state.onAnonymousSignInFailure = nullptr;
}

Task<> AuthenticationService::OnAnonymousSignInSuccess() {
  // Comes before the first await, so that a further client event cannot enter this path again
  // while messages load.
  CleanupAnonymousSignInCallbacks();
  // Checked a second time because the player may have chosen an external identity while the client
  // was starting; the anonymous result must not replace it then, and no event is raised.
  if (AuthenticationManager::SigningInOrHasNonAnonymousService()) {
    co_return MyDebug::Verbose(
        "Anonymous sign-in success callback: Skipping because non-anonymous authentication is now active");
  }
  MyDebug::Verbose("Anonymous sign-in success callback: Proceeding with anonymous authentication");
  // The exception is taken as a value, so that a refusal by the backend, which carries messages,
  // gets its own handler and everything else the general one. OnSignedIn is reached only when
  // there is none.
  const std::exception_ptr failure = co_await Pelm::Core::FailureOf(ProcessAnonymousAuthentication());
  if (const auto* refusal = Pelm::Core::FailureAs<SdkAuthentication::AuthenticationException>(failure)) {
    co_return HandleAnonymousAuthenticationException(*refusal);
  }
  if (failure) co_return HandleAnonymousAuthenticationError(failure);
  OnSignedIn->Raise(this);
}

void AuthenticationService::OnAnonymousSignInFailure(const Pelm::Core::PelmException& error) {
  CleanupAnonymousSignInCallbacks();
  MyDebug::Info("Anonymous sign-in failed: {} - {}", error.ErrorCode, error.what());
  SignInFailed->Raise(this, PelmTools::ConvertPelmExceptionToKnownErrorCode(error.ErrorCode));
}

Task<> AuthenticationService::ProcessAnonymousAuthentication() {
  const std::string& uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  // The caller catches this through FailureOf, and it ends as SignInFailed with Unknown.
  if (uuid.empty()) throw std::runtime_error("Anonymous sign-in success callback but UserInfo is null");
  // Only gaps are filled: a token that is already set stays, such as the placeholder stored by the
  // anonymous web login.
  if (!SessionToken()) SetSessionToken(uuid);
  if (ExternalToken().empty()) SetExternalToken(uuid);
  co_await LoadNotificationsIfNeeded();
}

void AuthenticationService::HandleAnonymousAuthenticationException(
    const SdkAuthentication::AuthenticationException& error) {
  // The messages that came with the refusal replace the list instead of adding to it, and are in
  // place before SignInFailed is raised, so its listeners can read them.
  classState->notifications.clear();
  for (const auto& record : error.Notifications) {
    classState->notifications.push_back(ConvertPelmNotificationToNotification(record));
  }
  MyDebug::Info("Anonymous authentication failed: {}", error.what());
  SignInFailed->Raise(this, ErrorCode::Unknown);
}

void AuthenticationService::HandleAnonymousAuthenticationError(const std::exception_ptr& error) {
  MyDebug::Info("Anonymous authentication error: {}", MessageOf(error));
  SignInFailed->Raise(this, ErrorCode::Unknown);
}

Task<> AuthenticationService::LoadNotificationsIfNeeded() {
  const std::optional<std::string>& newest = *SdkAuthentication::AuthenticationService::LastNotificationDate;
  const std::optional<std::int64_t> date = newest ? Text::ParseInt64(*newest) : std::nullopt;
  // With 200 as the last date read, a newest date of 200 loads nothing and one of 250 starts the
  // fetch. A missing or unreadable newest date counts as nothing new, and the list stays as it is.
  if (!date || GetLastNotificationReadDate() >= *date) co_return;
  const std::vector<SdkAuthentication::Notification> records =
      co_await SdkAuthentication::AuthenticationService::GetNotificationsAsync();
  // Cleared after the await, so the old list stays readable during the fetch and survives one that
  // throws.
  classState->notifications.clear();
  for (const auto& record : records) classState->notifications.push_back(ConvertPelmNotificationToNotification(record));
}

Notification AuthenticationService::ConvertPelmNotificationToNotification(
    const SdkAuthentication::Notification& record) {
  return {record, nullptr};
}

std::vector<Notification>& AuthenticationService::Notifications() { return classState->notifications; }

// Points into the shared list, so the result holds only until the list changes, for example
// through OnNotificationRead; an empty list gives null. Dates of 300, 100 and 200 select the entry
// of 100. An unreadable date counts as 0 and so comes before any positive one.
const Notification* AuthenticationService::GetOldestNotification() {
  const std::vector<Notification>& list = Notifications();
  const auto createdAt = [](const Notification& entry) { return Text::ParseInt64(entry.CreatedAt).value_or(0); };
  const auto oldest = std::ranges::min_element(list, {}, createdAt);
  return oldest == list.end() ? nullptr : &*oldest;
}

void AuthenticationService::OnNotificationRead(const Notification& notification) {
  MyDebug::Info("Notification read: {}", notification.Message);
  const std::optional<std::int64_t> createdAt = Text::ParseInt64(notification.CreatedAt);
  // Without a readable date the message can neither move the mark nor leave the list.
  if (!createdAt) return;
  // The mark only moves forward: with 500 stored, reading a message of 300 leaves it at 500.
  if (*createdAt > GetLastNotificationReadDate()) SaveNotificationReadDate(*createdAt);
  // A copy of the key, since `notification` may be an entry that the erasing moves.
  const std::string id = notification.Id;
  const std::string created = notification.CreatedAt;
  const auto read = std::ranges::find_if(
      Notifications(), [&](const Notification& entry) { return entry.Id == id && entry.CreatedAt == created; });
  if (read != Notifications().end()) Notifications().erase(read);
}

std::int64_t AuthenticationService::GetLastNotificationReadDate() {
  const std::int64_t date = AuthenticationPrefs::LastNotificationReadDate();
  MyDebug::Verbose("Notification read date: {}", date);
  return date;
}

void AuthenticationService::SaveNotificationReadDate(std::int64_t date) {
  MyDebug::Verbose("Notification read date: {}", date);
  AuthenticationPrefs::SetLastNotificationReadDate(date);
}

}  // namespace Brackenhold::Pelm::Core::Authentication::Services
