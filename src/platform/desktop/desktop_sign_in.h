// The platforms' sign-in on the desktop. Each sign-in answers after a moment with what the section "sign_in" of the
// settings chooses: the first or the second of its two accounts, a cancel or a failure. An account's id token comes
// from the provider beside the local backend, so that the sign-in fails as a real one does when it is out of reach.
// Apple's credential state of a stored account is `appleCredentialState`, so a revoked credential can be tried too.
#pragma once

#include "platform/sign_in.h"

namespace Brackenhold::Platform::Desktop {

class DesktopSignIn final : public ICredentialBridgeClass, public OAuth::IProvider, public Apple::ISignIn {
 public:
  void GetUserDataEngine(const std::string& clientId, const std::string& requestId, const std::string& objectName,
                         const std::string& successMethod, const std::string& exceptionMethod,
                         Messenger sendMessage) override;

  std::unique_ptr<OAuth::ISession> MakeGoogleSession(const OAuth::ClientSettings& client,
                                                     OAuth::Browser browser) override;

  bool IsSupported() const override;
  void Update() override {}
  Task<Apple::CredentialState> GetCredentialState(const std::string& userId) override;
  Task<Apple::Credential> LoginWithAppleId(int options, const std::string& nonce, const std::string& state) override;
  Task<Apple::Credential> QuickLogin() override;
};

}  // namespace Brackenhold::Platform::Desktop
