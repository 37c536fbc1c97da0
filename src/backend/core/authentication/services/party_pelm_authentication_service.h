// An outside account (Google or Apple) linked to the backend's player, as an identity. Account linking does the
// platform's sign-in and the link; this service turns its outcomes into the identity's events.
#pragma once

#include <vector>

#include "backend/core/authentication/services/authentication_service.h"
#include "backend/core/third_party/linking_data.h"

namespace Brackenhold::Pelm::Core::Authentication::Services {

class PartyPelmAuthenticationService : public AuthenticationService {
 public:
  using ThirdParty = Pelm::Core::User::ThirdPartyAuthentication::Data::ThirdParty;

  /// What the log says of one party, word for word.
  struct PartyTexts {
    const char* loginFailedWithoutPlayer;
    const char* signInFailedWithoutToken;
    const char* unlinked;
    const char* alreadyLinked;
    const char* fastInitializing;
  };

  bool Initialized() const override { return InitializedFlag(); }
  AuthType IdentityType() const override { return _type; }
  Task<> Initialize() override;
  /// Links the party's account, or takes a link that is listed already.
  void LoginWithWeb() override;
  Task<> SignInToSpecificService() override;
  UserInfo GetUserInfo() const override;
  void UnLink() override;
  void Dispose() override;
  Task<> DeInitialize() override;

 protected:
  PartyPelmAuthenticationService(AuthType type, ThirdParty party, const PartyTexts& texts);

  /// One flag per class, shared by all its services.
  virtual bool& InitializedFlag() const = 0;
  ThirdParty Party() const { return _party; }
  /// Whether the player record lists the party.
  bool IsLinkable() const;

  /// Waits for account linking to start; the party decides how it listens.
  virtual void ListenForLinking() = 0;
  void HandleInitSuccess();
  void HandleInitFailure(const Pelm::Core::PelmException& error);

 private:
  bool FastInitialize();
  void OnLoginCompleted(const Pelm::Core::User::ThirdPartyAuthentication::Data::LinkPostResponse& link);
  void OnLoginFailed(ThirdParty party, const Pelm::Core::PelmException& error);
  void OnUnlinkedSuccess(const Pelm::Core::User::ThirdPartyAuthentication::Data::UnlinkResponse& answer);
  void AccessRevoked(ThirdParty party);

  AuthType _type;
  ThirdParty _party;
  const PartyTexts& _texts;
};

class GooglePelmAuthenticationService final : public PartyPelmAuthenticationService {
 public:
  GooglePelmAuthenticationService();

  Task<> Initialize() override;
  void UpdateEvents() override;
  void Dispose() override;

 private:
  struct Pair {
    int id;
    Delegate<> success;
    Delegate<Pelm::Core::PelmException> failure;
  };

  bool& InitializedFlag() const override;
  /// Each call adds a pair of its own, which ends when either of them runs.
  void ListenForLinking() override;
  void EndPair(int id);

  std::vector<Pair> _pairs;
  int _lastPair = 0;
};

class ApplePelmAuthenticationService final : public PartyPelmAuthenticationService {
 public:
  ApplePelmAuthenticationService();

  Task<> Initialize() override;
  void UpdateEvents() override;
  void Dispose() override;

 private:
  bool& InitializedFlag() const override;
  /// Held once.
  void ListenForLinking() override;
  void Unlisten();
  void OnLinkingReady();
  void OnLinkingFailed(const Pelm::Core::PelmException& error);
};

}  // namespace Brackenhold::Pelm::Core::Authentication::Services
