// Google through an authorization-code sign-in in a browser; on iPhone, the system's web authentication session.
#pragma once

#include <memory>

#include "backend/core/third_party/auth_platforms/platform_authentication.h"
#include "engine/core/task.h"
#include "platform/sign_in.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms {

class GoogleIOSAuthentication : public IPlatformAuthentication {
 public:
  explicit GoogleIOSAuthentication(Data::ThirdPartySettings settings) : _settings(std::move(settings)) {}

  const Data::ThirdPartySettings& ThirdPartySettings() const override { return _settings; }
  void Authenticate() override;
  void Update() override {}

  /// The account as the session's user info describes it; throws `InvalidRequest` without a session.
  Task<Data::LinkAccountInfo> GetUserInfoAsync();
  /// Not part of linking; a failure is only logged.
  Task<> RefreshTokenAsync();

 protected:
  virtual Platform::OAuth::Browser GetSuitableBrowsers() const;

 private:
  Task<> AuthenticateAsync();
  Task<> SignInWithSession();
  void ReportFailure(const std::exception_ptr& failure);

  Data::ThirdPartySettings _settings;
  std::unique_ptr<Platform::OAuth::ISession> _session;
};

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms
