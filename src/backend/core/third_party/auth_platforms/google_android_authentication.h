// Google on Android, through the platform's credential manager.
#pragma once

#include <string_view>

#include "backend/core/credential_bridge/credential_manager.h"
#include "backend/core/third_party/auth_platforms/platform_authentication.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms {

class GoogleAndroidAuthentication final : public IPlatformAuthentication {
 public:
  static constexpr std::string_view UserCanceledType = "android.credentials.GetCredentialException.TYPE_USER_CANCELED";
  static constexpr std::string_view NoCredentialType = "android.credentials.GetCredentialException.TYPE_NO_CREDENTIAL";
  static constexpr std::string_view InterruptedType = "android.credentials.GetCredentialException.TYPE_INTERRUPTED";
  static constexpr std::string_view UnsupportedType = "androidx.credentials.TYPE_GET_CREDENTIAL_UNSUPPORTED_EXCEPTION";
  static constexpr std::string_view ProviderConfigurationType =
      "androidx.credentials.TYPE_GET_CREDENTIAL_PROVIDER_CONFIGURATION_EXCEPTION";

  explicit GoogleAndroidAuthentication(Data::ThirdPartySettings settings) : _settings(std::move(settings)) {}

  static PelmExceptionErrorCode MapErrorCode(std::string_view type);

  const Data::ThirdPartySettings& ThirdPartySettings() const override { return _settings; }
  void Authenticate() override;
  void Update() override {}

 private:
  void OnLoginSuccess(const Pelm::Core::CredentialBridge::CredentialUserData& account);
  void OnLoginFailed(const Pelm::Core::CredentialBridge::CredentialExceptionData& failure);

  Data::ThirdPartySettings _settings;
};

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms
