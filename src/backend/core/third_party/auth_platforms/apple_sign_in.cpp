/*
 * Runs the platform's sign-in and turns its outcome into the callbacks that account linking
 * listens to. Construction looks for platform support and, if an account id is stored, asks
 * whether its credential still stands. Both the full and the quick login go through Login, which
 * sends a credential to OnCredential and a failure to OnLoginError. Without support the manager
 * stays null, and each entry point has to check for it.
 */
#include "backend/core/third_party/auth_platforms/apple_sign_in.h"

#include "backend/core/errors/failures.h"
#include "backend/core/third_party/linking_prefs.h"
#include "engine/core/log.h"
#include "engine/core/service.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms {
namespace {

using enum PelmExceptionErrorCode;
namespace Apple = Platform::Apple;

// The bare names are the client's codes, the qualified ones the platform's. NotHandled and Failed
// both become Unknown, so only the message tells them apart.
PelmException LoginFailure(Apple::AuthorizationErrorCode code) {
  switch (code) {
    case Apple::AuthorizationErrorCode::Canceled: return {"User canceled", Canceled};
    case Apple::AuthorizationErrorCode::InvalidResponse: return {"Invalid response", InvalidResponse};
    case Apple::AuthorizationErrorCode::NotHandled: return {"Not handled", Unknown};
    case Apple::AuthorizationErrorCode::Failed: return {"Failed", Unknown};
    default: return {"Unknown error", Unknown};
  }
}

Json FullNameJson(const std::optional<Apple::FullName>& name) {
  if (!name) return {};
  return Json::Object({{"GivenName", name->givenName}, {"FamilyName", name->familyName}});
}

}  // namespace

AppleSignIn::AppleSignIn(Data::ThirdPartySettings settings) : _settings(std::move(settings)) {
  Apple::ISignIn* platform = FindService<Apple::ISignIn>();
  // Leaving before the manager is set is what marks sign-in as unsupported for the other methods.
  if (!platform || !platform->IsSupported()) return;
  _manager = platform;
  Log::Info("Setting up Apple Sign In");
  const std::string stored = LinkingPrefs::GetUserId(Data::ThirdParty::apple);
  if (stored.empty()) return;
  // The account's id stays out of the log, which also reaches analytics.
  Log::Info("Checking credential status of the stored account");
  CheckCredentialState(stored).Forget();
}

// The id is taken by value because the coroutine can outlive the constructor's local string.
Task<> AppleSignIn::CheckCredentialState(std::string userId) {
  // The task is kept in a variable because awaiting it through FailureOf yields only the failure;
  // the state is read from it once a failure is ruled out.
  Task<Apple::CredentialState> asking = _manager->GetCredentialState(userId);
  const std::exception_ptr failure = co_await FailureOf(asking);
  if (const auto* error = FailureAs<Apple::Error>(failure)) {
    co_return Log::Warning("Error while trying to get credential state {} {}", EnumName(error->code), error->what());
  }
  if (failure) co_return Log::Warning("Error while trying to get credential state {}", MessageOf(failure));
  const Apple::CredentialState state = asking.Result();
  Log::Info("Credential state: {}", EnumName(state));
  // Only a revoked credential is announced. Other states and failed queries are just logged, so
  // being unable to ask does not count as a revocation.
  if (state == Apple::CredentialState::Revoked) OnAccessRevoked->Raise(_settings);
}

void AppleSignIn::Update() {
  if (_manager) _manager->Update();
}

void AppleSignIn::Authenticate() {
  Log::Info("Sign in with Apple");
  // Goes through the usual error path, so listeners get "Not handled" with the code Unknown, while
  // "Not supported here" appears only in the log.
  if (!_manager) return OnLoginError(Apple::Error(Apple::AuthorizationErrorCode::NotHandled, "Not supported here"));
  Login(_manager->LoginWithAppleId(Apple::IncludeFullName | Apple::IncludeEmail, "", "")).Forget();
}

void AppleSignIn::AttemptQuickLogin() {
  // Unlike Authenticate, this stays silent without support: no callback is raised.
  if (_manager) Login(_manager->QuickLogin()).Forget();
}

// Failures are taken as values rather than thrown, since both callers forget this task and would
// not see an exception.
Task<> AppleSignIn::Login(Task<Apple::Credential> login) {
  const std::exception_ptr failure = co_await FailureOf(login);
  if (const auto* error = FailureAs<Apple::Error>(failure)) co_return OnLoginError(*error);
  // A foreign exception is wrapped so that it takes the same path. Its own message reaches the
  // log, and listeners get "Unknown error".
  if (failure) co_return OnLoginError(Apple::Error(Apple::AuthorizationErrorCode::Unknown, MessageOf(failure)));
  OnCredential(login.Result());
}

void AppleSignIn::OnCredential(const Apple::Credential& credential) {
  LinkingPrefs::SetUserId(Data::ThirdParty::apple, credential.userId);
  if (!credential.isAppleIdCredential) {
    Log::Error("Sign in with Apple failed, credential is null");
    return OnSignInFailureCallback->Raise(Data::ThirdParty::apple,
                                          PelmException("Credential is null", InvalidResponse));
  }
  // Neither the account's id nor its e-mail address goes into the log.
  Log::Info("Sign in with Apple succeeded");
  // The platform gives the name and e-mail only when the user first authorizes the app, so later
  // sign-ins normally arrive here without them.
  const std::string given = credential.fullName ? credential.fullName->givenName : "";
  Json scopes = Json::Array();
  for (const std::string& scope : credential.authorizedScopes) scopes.Push(scope);
  // A missing e-mail or name stays an empty Json value here, whereas the account fields below turn
  // it into an empty string.
  const Json extra = Json::Object({{"User", credential.userId},
                                   {"Email", credential.email ? Json(*credential.email) : Json()},
                                   {"FullName", FullNameJson(credential.fullName)},
                                   {"AuthorizedScopes", scopes},
                                   {"RealUserStatus", credential.realUserStatus}});
  // The given name serves as both name and display name.
  const Data::LinkAccountInfo account{.social_account_id = credential.userId,
                                      .email = credential.email.value_or(""),
                                      .name = given,
                                      .last_name = credential.fullName ? credential.fullName->familyName : "",
                                      .display_name = given,
                                      .extra_data = extra.Dump(),
                                      .id_token = credential.identityToken};
  OnSignInSuccessCallback->Raise(account, _settings);
}

// The platform's own text goes to the log only; listeners get the fixed message that LoginFailure
// picks for the code.
void AppleSignIn::OnLoginError(const Apple::Error& error) {
  Log::Warning("Sign in with Apple failed {} {}", EnumName(error.code), error.what());
  OnSignInFailureCallback->Raise(Data::ThirdParty::apple, LoginFailure(error.code));
}

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms
