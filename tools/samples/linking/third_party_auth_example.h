// The sample of account linking: links the player's account to Google or Apple, lists the links and unlinks the
// first, writing every step and answer into one status line. Tokens in the answers show masked.
#pragma once

#include <vector>

#include "backend/core/third_party/social_authentication.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::Demo {

class ThirdPartyAuthExample final : public Component {
 public:
  struct Wiring {
    Label& statusText;
    Button& linkGoogleButton;
    Button& linkAppleButton;
    Button& unlinkButton;
    Button& getAllLinksButton;
    /// One for each party that can be linked.
    std::vector<Data::ThirdPartySettings> mySettings;
  };

  explicit ThirdPartyAuthExample(const Wiring& wiring) : _wiring(wiring) {}

  void LinkGoogle();
  void LinkApple();
  void Unlink();
  void GetLinks();

  void OnPelmServicesReady();
  void OnPelmServicesInitializationFailed(const PelmException& exception);
  void OnSocialAuthenticationInitialized();
  void OnSocialAuthenticationFailed(const PelmException& exception);
  void OnLinkSuccess(const Data::LinkPostResponse& linkPostResponse);
  void OnUnlinkSuccess(const Data::UnlinkResponse& unlinkResponse);
  void OnGetAllLinksSuccess(const Data::LinkGetResponse& linkGetResponse);
  void OnFailure(Data::ThirdParty party, const PelmException& exception);
  void OnAccessRevoked(Data::ThirdParty party);
  void UpdateButtons();

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;

  void SetStatus(std::string_view text) { _wiring.statusText.SetText(text); }
  /// The listener of each button, in the order of the wiring.
  std::vector<std::pair<Button*, Callback>> ButtonListeners();

  Wiring _wiring;
};

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::Demo
