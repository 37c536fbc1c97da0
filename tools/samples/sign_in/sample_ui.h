// The sign-in test screen of the Android credential bridge: one button asks for a Google account, and the answer
// shows the account's name, id and picture, or the failure's type and message.
#pragma once

#include <string>

#include "backend/core/credential_bridge/credential_manager.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Samples {

class SampleUI final : public Component {
 public:
  using CredentialUserData = Pelm::Core::CredentialBridge::CredentialUserData;
  using CredentialExceptionData = Pelm::Core::CredentialBridge::CredentialExceptionData;

  struct Wiring {
    std::string OathClientID;
    Button& m_button;
    Group& m_userGroup;
    Picture& m_avatar;
    Label& m_email;
    Label& m_name;
    Group& m_excepetionGroup;
    Label& m_excepetionType;
    Label& m_excepetionMessage;
    Group& m_loading;
  };

  explicit SampleUI(const Wiring& wiring) : _wiring(wiring) {}

  void HandleLoginBtn();
  void OnLoginSucess(const CredentialUserData& userData);
  void OnLoginFailed(const CredentialExceptionData& exceptionData);
  static void ChangeGroupState(Group& group, bool state);

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  /// One at a time: a second sign-in during a download keeps the first picture request.
  Routine DownloadAvatarSprite(std::string url);
  void StartLoading();
  void StopLoading();

  Wiring _wiring;
  bool m_running = false;
};

}  // namespace Brackenhold::Samples
