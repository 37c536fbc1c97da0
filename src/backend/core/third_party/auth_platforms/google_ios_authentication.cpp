#include "backend/core/third_party/auth_platforms/google_ios_authentication.h"

#include "backend/core/errors/failures.h"
#include "engine/core/log.h"
#include "engine/core/service.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms {
namespace {

using enum PelmExceptionErrorCode;
namespace OAuth = Platform::OAuth;

PelmException SignInFailure(const std::exception_ptr& failure) {
  if (const auto* error = FailureAs<OAuth::RequestError>(failure)) {
    const bool authorizing = error->step == OAuth::RequestError::Step::AuthorizationCode;
    return {error->description, authorizing ? InvalidRequest : InvalidToken};
  }
  if (FailureAs<OAuth::HttpListenerError>(failure)) return {MessageOf(failure), AnotherOngoingInstance};
  if (const auto* error = FailureAs<PelmException>(failure)) return *error;
  return {MessageOf(failure), Unknown};
}

}  // namespace

OAuth::Browser GoogleIOSAuthentication::GetSuitableBrowsers() const { return OAuth::Browser::WebAuthenticationSession; }

void GoogleIOSAuthentication::Authenticate() { AuthenticateAsync().Forget(); }

Task<> GoogleIOSAuthentication::AuthenticateAsync() {
  if (!_session && _settings.ThirdParty() == Data::ThirdParty::google) {
    _session = Service<OAuth::IProvider>().MakeGoogleSession({.clientId = _settings.ClientId(),
                                                              .clientSecret = _settings.ClientSecret(),
                                                              .redirectUri = _settings.RedirectUri(),
                                                              .scope = _settings.Scope()},
                                                             GetSuitableBrowsers());
  }
  if (!_session) co_return Log::Warning("Authentication is not supported for this platform.");
  if (const std::exception_ptr failure = co_await FailureOf(SignInWithSession())) ReportFailure(failure);
}

Task<> GoogleIOSAuthentication::SignInWithSession() {
  const OAuth::TokenResponse tokens = co_await _session->SignIn();
  Data::LinkAccountInfo account = co_await GetUserInfoAsync();
  account.id_token = tokens.idToken.value_or("");
  OnSignInSuccessCallback->Raise(account, _settings);
}

void GoogleIOSAuthentication::ReportFailure(const std::exception_ptr& failure) {
  const PelmException error = SignInFailure(failure);
  Log::Warning("{}", error.what());
  OnSignInFailureCallback->Raise(Data::ThirdParty::google, error);
}

Task<Data::LinkAccountInfo> GoogleIOSAuthentication::GetUserInfoAsync() {
  if (!_session) throw PelmException("Authentication session is not initialized.", InvalidRequest);
  if (!_session->OffersUserInfo()) {
    Log::Warning("User info is not supported by {} client.", _session->ClientName());
    co_return Data::LinkAccountInfo{};
  }
  const OAuth::UserInfo user = co_await _session->GetUserInfo({});
  // Whose account it is stays out of the log, which also reaches analytics.
  Log::Info("User info received");
  const Json extra =
      Json::Object({{"id", user.id}, {"name", user.name}, {"email", user.email}, {"picture", user.picture}});
  co_return Data::LinkAccountInfo{.social_account_id = user.email,
                                  .email = user.email,
                                  .display_name = user.name,
                                  .profile_picture = user.picture,
                                  .extra_data = extra.DumpIndented()};
}

Task<> GoogleIOSAuthentication::RefreshTokenAsync() {
  if (!_session) co_return;
  const std::exception_ptr failure = co_await FailureOf(_session->RefreshToken());
  if (const auto* error = FailureAs<OAuth::RequestError>(failure)) {
    Log::Error("AccessTokenRequestException error: {}, description: {}, uri: {}", error->code, error->description,
               error->uri);
  } else if (failure) {
    Log::Error("{}", MessageOf(failure));
  }
}

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms
