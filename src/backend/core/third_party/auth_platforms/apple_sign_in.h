// Sign in with Apple, where the platform offers it. At start it asks whether the stored Apple account still may.
#pragma once

#include "backend/core/third_party/auth_platforms/platform_authentication.h"
#include "engine/core/task.h"
#include "platform/sign_in.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms {

class AppleSignIn final : public IPlatformAuthentication {
 public:
  explicit AppleSignIn(Data::ThirdPartySettings settings);

  const Data::ThirdPartySettings& ThirdPartySettings() const override { return _settings; }
  void Authenticate() override;
  void Update() override;
  /// Signs in with an existing credential, without asking; linking does not use it.
  void AttemptQuickLogin();

 private:
  Task<> CheckCredentialState(std::string userId);
  Task<> Login(Task<Platform::Apple::Credential> login);
  void OnCredential(const Platform::Apple::Credential& credential);
  void OnLoginError(const Platform::Apple::Error& error);

  Data::ThirdPartySettings _settings;
  /// Null where the platform has no Sign in with Apple.
  Platform::Apple::ISignIn* _manager = nullptr;
};

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms
