// The platforms' own sign-in: Android's credential manager, a browser sign-in with an authorization code, and Sign in
// with Apple. The game's handlers turn what these give into an account to link.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/enum_names.h"
#include "engine/core/task.h"

namespace Brackenhold::Platform {

/// The Android class that asks the credential manager for a Google account. It answers later, on the main thread,
/// by sending one JSON text to `successMethod` or `exceptionMethod` of the engine object `objectName`.
class ICredentialBridgeClass {
 public:
  /// The method and the JSON text of one answer.
  using Messenger = Delegate<std::string, std::string>;

  virtual ~ICredentialBridgeClass() = default;

  /// Throws when the class cannot be reached.
  virtual void GetUserDataEngine(const std::string& clientId, const std::string& requestId,
                                 const std::string& objectName, const std::string& successMethod,
                                 const std::string& exceptionMethod, Messenger sendMessage) = 0;
};

namespace OAuth {

struct ClientSettings {
  std::string clientId;
  std::string clientSecret;
  std::string redirectUri;
  std::string scope;
};

/// Where the party's page is shown and how its redirect comes back.
enum class Browser { WebAuthenticationSession, DeepLink, StandaloneWithListener };

struct TokenResponse {
  std::string accessToken;
  std::string refreshToken;
  std::string tokenType;
  int expiresInSeconds = 0;
  std::string scope;
  /// Absent when the party gave none.
  std::optional<std::string> idToken;
  long long issuedAtUnixSeconds = 0;
};

struct UserInfo {
  std::string id;
  std::string name;
  std::string email;
  std::string picture;
};

/// The authorization step or the token exchange answered with an error.
class RequestError : public std::runtime_error {
 public:
  enum class Step { AuthorizationCode, AccessToken };

  RequestError(Step failedStep, std::string errorCode, const std::string& errorDescription, std::string errorUri)
      : std::runtime_error(errorDescription),
        step(failedStep),
        code(std::move(errorCode)),
        description(errorDescription),
        uri(std::move(errorUri)) {}

  Step step;
  std::string code;
  std::string description;
  std::string uri;
};

/// The local listener for the redirect failed.
class HttpListenerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A client of one party in one browser. Its tasks fail with the errors above, or any other exception.
class ISession {
 public:
  virtual ~ISession() = default;

  virtual Task<TokenResponse> SignIn() = 0;
  virtual bool OffersUserInfo() const = 0;
  virtual std::string ClientName() const = 0;
  virtual Task<UserInfo> GetUserInfo(CancellationToken cancellation) = 0;
  virtual Task<TokenResponse> RefreshToken() = 0;
};

class IProvider {
 public:
  virtual ~IProvider() = default;

  virtual std::unique_ptr<ISession> MakeGoogleSession(const ClientSettings& client, Browser browser) = 0;
};

}  // namespace OAuth

namespace Apple {

/// Numbered as the platform numbers them.
enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };
LURBIN_ENUM_NAMES(CredentialState, Revoked, Authorized, NotFound, Transferred);
enum class AuthorizationErrorCode { Unknown = 1000, Canceled, InvalidResponse, NotHandled, Failed };
LURBIN_ENUM_NAMES(AuthorizationErrorCode, Unknown, Canceled, InvalidResponse, NotHandled, Failed);

enum LoginOptions { IncludeFullName = 1, IncludeEmail = 2 };

class Error : public std::runtime_error {
 public:
  Error(AuthorizationErrorCode errorCode, const std::string& text) : std::runtime_error(text), code(errorCode) {}

  AuthorizationErrorCode code;
};

struct FullName {
  std::string givenName;
  std::string familyName;
};

struct Credential {
  std::string userId;
  /// False for a credential of another kind, which carries nothing but its user id.
  bool isAppleIdCredential = true;
  std::optional<std::string> email;
  std::optional<FullName> fullName;
  std::vector<std::string> authorizedScopes;
  /// 0 unsupported, 1 unknown, 2 likely real.
  int realUserStatus = 1;
  /// Bytes; empty when absent.
  std::string identityToken;
};

class ISignIn {
 public:
  virtual ~ISignIn() = default;

  virtual bool IsSupported() const = 0;
  /// The per-frame tick, by which answers arrive.
  virtual void Update() = 0;
  /// These fail with `Error`.
  virtual Task<CredentialState> GetCredentialState(const std::string& userId) = 0;
  virtual Task<Credential> LoginWithAppleId(int options, const std::string& nonce, const std::string& state) = 0;
  virtual Task<Credential> QuickLogin() = 0;
};

}  // namespace Apple
}  // namespace Brackenhold::Platform
