// The common face of the identities a player can use (anonymous, Google, Apple), which the authentication manager
// drives. The services report through the class-level events below and never call the manager.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/authentication/known_exceptions.h"
#include "backend/core/authentication/services/auth_type.h"
#include "backend/core/authentication/user_info.h"
#include "backend/core/errors/pelm_exception.h"
#include "backend/core/user/authentication/authentication_service.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Core::Authentication::Services {

class AuthenticationService : public Object, public std::enable_shared_from_this<AuthenticationService> {
 public:
  using AuthType = Services::AuthType;
  using ErrorCode = KnownExceptions::AuthenticationKnownErrorCode;

  static inline PerRun<Event<AuthenticationService*>> OnSignedIn;
  static inline PerRun<Event<AuthenticationService*, ErrorCode>> SignInFailed;
  static inline PerRun<Event<AuthType>> OnUnlinked;
  static inline PerRun<Event<AuthenticationService*>> OnInitialized;
  static inline PerRun<Event<AuthenticationService*, ErrorCode>> OnInitializationFailed;
  static inline PerRun<Event<AuthType>> OnAccessRevoked;
  static inline PerRun<Event<AuthenticationService*, ErrorCode>> OnWebLoginFailed;
  static inline PerRun<Event<AuthenticationService*>> OnWebLoginCompleted;
  /// An error outside signing in, such as a failed unlink.
  static inline PerRun<Event<ErrorCode>> OnException;

  virtual bool Initialized() const = 0;
  virtual AuthType IdentityType() const = 0;
  /// Answers with `OnInitialized` or `OnInitializationFailed`.
  virtual Task<> Initialize() = 0;
  /// Links the identity interactively; answers with `OnWebLoginCompleted` or `OnWebLoginFailed`.
  virtual void LoginWithWeb() = 0;
  /// Answers with `OnSignedIn` or `SignInFailed`.
  virtual Task<> SignInToSpecificService() = 0;
  virtual void UpdateEvents() = 0;
  virtual UserInfo GetUserInfo() const = 0;
  /// Answers with `OnUnlinked` or `OnException`.
  virtual void UnLink() = 0;
  virtual void Dispose() {}
  /// Forgets the identity's token.
  virtual Task<> DeInitialize();

  /// The stored token of this service's kind.
  std::string ExternalToken() const;
  void SetExternalToken(const std::optional<std::string>& token) const;

  /// The token of the current sign-in: the backend player's id, or the link's party id.
  static const std::optional<std::string>& SessionToken();
  static void SetSessionToken(std::optional<std::string> token);
  static void SignOut() { SetSessionToken(std::nullopt); }
  static void ResetAnonymousSignInFlag();

  static std::vector<Notification>& Notifications();
  static const Notification* GetOldestNotification();
  static void OnNotificationRead(const Notification& notification);
  static std::int64_t GetLastNotificationReadDate();
  static void SaveNotificationReadDate(std::int64_t date);
  /// Fetches the player's messages when some are newer than the last one read.
  static Task<> LoadNotificationsIfNeeded();
  static Notification ConvertPelmNotificationToNotification(
      const Pelm::Core::User::Authentication::Notification& record);

 protected:
  /// Signs in as the backend's player once the client is ready, unless an external identity is in play.
  void UnprotectedSignInAnonymously();

 private:
  static bool ShouldProceedWithAnonymousSignIn();
  void SetupAnonymousSignInCallbacks();
  static void CleanupAnonymousSignInCallbacks();
  Task<> OnAnonymousSignInSuccess();
  void OnAnonymousSignInFailure(const Pelm::Core::PelmException& error);
  Task<> ProcessAnonymousAuthentication();
  void HandleAnonymousAuthenticationException(const Pelm::Core::User::Authentication::AuthenticationException& error);
  void HandleAnonymousAuthenticationError(const std::exception_ptr& error);
};

}  // namespace Brackenhold::Pelm::Core::Authentication::Services
