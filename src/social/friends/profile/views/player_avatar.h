// The player's avatar in the menu's head. It follows the profile and opens the profile panel.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "social/friends/profile_model.h"

namespace Brackenhold::Social::Friends {

class PlayerAvatar final : public Component {
 public:
  struct Wiring {
    PlayerProfileVariable& playerProfileVariable;
    Picture& avatarBlock;
    Button* vexaButton = nullptr;
  };

  explicit PlayerAvatar(const Wiring& wiring) : _wiring(wiring) {}

  void ShowProfileView() const;

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnProfileChanged(ProfileModel profile);

  Wiring _wiring;
};

}  // namespace Brackenhold::Social::Friends
