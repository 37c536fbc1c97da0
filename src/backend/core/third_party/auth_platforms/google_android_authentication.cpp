#include "backend/core/third_party/auth_platforms/google_android_authentication.h"

#include "engine/core/log.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms {

using Pelm::Core::CredentialBridge::CredentialManager;
using enum PelmExceptionErrorCode;

PelmExceptionErrorCode GoogleAndroidAuthentication::MapErrorCode(std::string_view type) {
  if (type == CredentialManager::BridgeErrorType) return MisConfiguration;
  if (type == CredentialManager::InvalidResponseType) return InvalidResponse;
  if (type == UserCanceledType) return Canceled;
  if (type == NoCredentialType) return NotFound;
  if (type == InterruptedType) return TransportError;
  if (type == UnsupportedType || type == ProviderConfigurationType) return ServiceUnavailable;
  return Unknown;
}

void GoogleAndroidAuthentication::Authenticate() {
  if (_settings.ThirdParty() != Data::ThirdParty::google) {
    Log::Error("AndroidAuthentication only supports Google");
    return OnLoginFailed({});
  }
  CredentialManager::SetupOathID(_settings.ClientId());
  CredentialManager::StartCredentialProcess({this, &GoogleAndroidAuthentication::OnLoginSuccess},
                                            {this, &GoogleAndroidAuthentication::OnLoginFailed});
}

void GoogleAndroidAuthentication::OnLoginSuccess(const Pelm::Core::CredentialBridge::CredentialUserData& account) {
  // The record's type only: the account itself stays out of the log.
  Log::Info("OnLoginSuccess: {}", "CredentialUserData");
  Json extra = ToJson(account);
  extra.Set("idToken", Json());
  const Data::LinkAccountInfo info{.social_account_id = account.id,
                                   .email = account.id,
                                   .name = account.givenName,
                                   .last_name = account.familyName,
                                   .display_name = account.displayName,
                                   .profile_picture = account.profilePictureUri,
                                   .extra_data = extra.Dump(),
                                   .id_token = account.idToken};
  OnSignInSuccessCallback->Raise(info, _settings);
}

void GoogleAndroidAuthentication::OnLoginFailed(const Pelm::Core::CredentialBridge::CredentialExceptionData& failure) {
  Log::Error("OnLoginFailed: {} {}", failure.type, failure.message);
  OnSignInFailureCallback->Raise(Data::ThirdParty::google, PelmException(failure.message, MapErrorCode(failure.type)));
}

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms
