// Keeps the player's name and avatar: fills the profile from the stored copy or the Pelm player record, applies what
// the player picks on the change-name panel, uploads it, and drops a Google picture once Google is no longer linked.
#pragma once

#include "backend/core/third_party/linking_data.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "social/friends/avatar_database.h"
#include "social/friends/profile_model.h"

namespace Brackenhold::Social::Friends {

class ProfileManager final : public Component {
 public:
  struct Wiring {
    ChangeProfileAvatarGameEvent& onAvatarChanged;
    PlayerProfileVariable& playerProfileVariable;
    const AvatarDatabase& avatarDatabase;
  };

  explicit ProfileManager(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize();
  /// Uploads without waiting, with the failure toast on.
  void ChangeProfile(const AvatarModel& avatar);
  /// Never fails to its caller.
  Task<> SaveNewProfileRequest(bool showFailure);
  void SetProfilePic(ProfileModel& profile);
  void OnNameChanged(AvatarModel avatar);
  void DropUnlinkedGooglePicture();

 private:
  void OnCreated() override;
  /// The start-up's fill; the services' readiness fills it again.
  void OnStarted() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  void OnUnlinked(const Pelm::Core::User::ThirdPartyAuthentication::Data::UnlinkResponse&) {
    DropUnlinkedGooglePicture();
  }
  void OnAccessRevoked(Pelm::Core::User::ThirdPartyAuthentication::Data::ThirdParty) { DropUnlinkedGooglePicture(); }
  /// Null when nothing can be read.
  std::optional<ProfileModel> Current();
  void ShowFailure() const;

  Wiring _wiring;
};

}  // namespace Brackenhold::Social::Friends
