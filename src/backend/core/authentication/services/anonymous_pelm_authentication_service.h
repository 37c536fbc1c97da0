// The backend's own player as an identity: ready when the backend client is, and always there.
#pragma once

#include "backend/core/authentication/services/authentication_service.h"

namespace Brackenhold::Pelm::Core::Authentication::Services {

class AnonymousPelmAuthenticationService final : public AuthenticationService {
 public:
  bool Initialized() const override;
  AuthType IdentityType() const override { return AuthType::Anonymous; }
  Task<> Initialize() override;
  /// There is nothing to link: it answers at once.
  void LoginWithWeb() override;
  Task<> SignInToSpecificService() override;
  void UpdateEvents() override {}
  UserInfo GetUserInfo() const override;
  /// Refused with `InvalidRequest`.
  void UnLink() override;

 private:
  void OnPelmServicesReady();
  void OnPelmInitializationFailed(const Pelm::Core::PelmException& error);
  void Unlisten();
};

}  // namespace Brackenhold::Pelm::Core::Authentication::Services
