/*
 * Each path here takes a copy of the stored profile or builds a new one, sets its picture with
 * SetProfilePic and writes it back to the one shared variable. Changes are stored first and
 * uploaded second, because SaveNewProfileRequest reads the profile from that variable. A remote
 * picture arrives later through a callback that writes to the same variable, after checking that
 * the profile still names it.
 */
#include "social/friends/profile/profile_manager.h"

#include "backend/core/pelm_services.h"
#include "backend/core/third_party/linking_prefs.h"
#include "backend/core/third_party/social_authentication.h"
#include "backend/core/user/user_api_handler.h"
#include "engine/core/log.h"
#include "social/friends/remote_avatars.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::Social::Friends {
namespace {

namespace Auth = Pelm::Core::User::ThirdPartyAuthentication;

/// The player record, when there is one: the stand-in names every player when it registers them.
const Pelm::Core::UserInfo* PlayerRecord() {
  // Readiness is tested before the record is touched. The result points at the services' own
  // record, so it is for immediate use and not for keeping.
  if (!Pelm::Core::PelmServices::Ready()) return nullptr;
  const Pelm::Core::UserInfo& record = Pelm::Core::PelmServices::UserInfo();
  // A record without a uuid counts as none, so Initialize does not replace a stored profile with a
  // blank one.
  return record.uuid.empty() ? nullptr : &record;
}

}  // namespace

void ProfileManager::OnCreated() {
  // These four last from creation to destruction, while the avatar listener follows activation: an
  // unlink is handled even when the manager is inactive.
  Pelm::Core::PelmServices::OnServicesReady->Add({this, &ProfileManager::Initialize});
  Auth::SocialAuthentication::OnInitializationSuccess->Add({this, &ProfileManager::DropUnlinkedGooglePicture});
  Auth::SocialAuthentication::OnUnlinkSuccessCallback->Add({this, &ProfileManager::OnUnlinked});
  Auth::SocialAuthentication::OnAccessRevoked->Add({this, &ProfileManager::OnAccessRevoked});
}

void ProfileManager::OnDestroyed() {
  // Each pair must match the one added in OnCreated, or the signal keeps an entry for a manager
  // that is gone.
  Pelm::Core::PelmServices::OnServicesReady->Remove({this, &ProfileManager::Initialize});
  Auth::SocialAuthentication::OnInitializationSuccess->Remove({this, &ProfileManager::DropUnlinkedGooglePicture});
  Auth::SocialAuthentication::OnUnlinkSuccessCallback->Remove({this, &ProfileManager::OnUnlinked});
  Auth::SocialAuthentication::OnAccessRevoked->Remove({this, &ProfileManager::OnAccessRevoked});
}

void ProfileManager::OnStarted() { Initialize(); }

void ProfileManager::OnActivated() { _wiring.onAvatarChanged.RegisterListener({this, &ProfileManager::OnNameChanged}); }

void ProfileManager::OnDeactivated() {
  _wiring.onAvatarChanged.UnregisterListener({this, &ProfileManager::OnNameChanged});
}

std::optional<ProfileModel> ProfileManager::Current() {
  _wiring.playerProfileVariable.SetAsideIfUnreadable();
  const ProfileModel* stored = _wiring.playerProfileVariable.Load();
  // A copy, so callers can edit it freely; nothing changes in the variable until they call
  // SetValue.
  return stored ? std::optional(*stored) : std::nullopt;
}

void ProfileManager::Initialize() {
  std::optional<ProfileModel> stored = Current();
  const Pelm::Core::UserInfo* record = PlayerRecord();
  const AvatarAssetModel& fallback = _wiring.avatarDatabase.GetDefaultAvatar();
  // Without a record the stored profile stays as it is apart from its picture, and a first start
  // gets the placeholder name and the default avatar.
  if (!record) {
    ProfileModel profile = stored ? *stored
                                  : ProfileModel{.name = std::string(kUnregisteredName),
                                                 .profilePicUrl = fallback.avatarUrl,
                                                 .profilePic = fallback.avatar};
    SetProfilePic(profile);
    _wiring.playerProfileVariable.SetValue(profile);
    return;
  }
  // The server's record wins, even over a change that could not be uploaded.
  ProfileModel profile{.name = record->name,
                       .profilePicUrl = RemoteAvatars::IsRemote(record->avatar_asset)
                                            ? record->avatar_asset
                                            : _wiring.avatarDatabase.GetAvatar(record->avatar_asset).avatarUrl,
                       .id = record->uuid};
  SetProfilePic(profile);
  _wiring.playerProfileVariable.SetValue(profile);
}

void ProfileManager::SetProfilePic(ProfileModel& profile) {
  if (std::optional<Sprite> loaded = RemoteAvatars::TryGetLoaded(profile.profilePicUrl)) {
    profile.profilePic = *loaded;
    return;
  }
  // Set for a remote address too, so that the caller has a picture to store whatever becomes of
  // the download.
  profile.profilePic = _wiring.avatarDatabase.GetAvatar(profile.profilePicUrl).avatar;
  if (!RemoteAvatars::IsRemote(profile.profilePicUrl)) return;
  // The address is captured by value because the profile is the caller's local and may be gone
  // when the picture arrives; the handle tells whether the manager still exists.
  RemoteAvatars::Load(profile.profilePicUrl,
                      [handle = Handle<ProfileManager>(this), key = profile.profilePicUrl](const Sprite& picture) {
                        if (!picture || !handle) return;
                        std::optional<ProfileModel> now = handle->Current();
                        // The player may have chosen another avatar meanwhile.
                        if (!now || now->profilePicUrl != key) return;
                        // Only the picture changes in a freshly read copy, so a name chosen during
                        // the download is kept.
                        now->profilePic = picture;
                        handle->_wiring.playerProfileVariable.SetValue(*now);
                      });
}

void ProfileManager::OnNameChanged(AvatarModel avatar) {
  std::optional<ProfileModel> profile = Current();
  if (!profile) profile = ProfileModel{};
  profile->name = avatar.name;
  profile->profilePicUrl = avatar.avatarUrl;
  SetProfilePic(*profile);
  // Must come before ChangeProfile, which ignores its argument and uploads what the variable
  // holds.
  _wiring.playerProfileVariable.SetValue(*profile);
  ChangeProfile(avatar);
}

void ProfileManager::ChangeProfile(const AvatarModel& /*avatar*/) { SaveNewProfileRequest(true).Forget(); }

Task<> ProfileManager::SaveNewProfileRequest(bool showFailure) {
  const std::optional<ProfileModel> profile = Current();
  if (!profile) co_return;
  // Used only before the await below, since the services may change their record while this waits.
  const Pelm::Core::UserInfo* cached = PlayerRecord();
  Pelm::Core::UserInfo changes;
  // Only what differs from the server's record is sent: a new name with the same avatar uploads
  // the name alone. Without a record both are sent.
  if (!cached || cached->name != profile->name) changes.RecordName(profile->name);
  if (!cached || cached->avatar_asset != profile->profilePicUrl) changes.RecordAvatarAsset(profile->profilePicUrl);
  try {
    co_await Pelm::Core::UserApiHandler::UpdatePlayerInfoAsync(changes, false);
  } catch (const std::exception& error) {
    Log::Warning("[Profile] The profile could not be saved: {}", error.what());
    if (showFailure) ShowFailure();
  }
}

void ProfileManager::ShowFailure() const {
  Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Ui::MessagePopupIds::NOTIFFMESSAGEPOPUP,
       Ui::NotiffMessagePopupData{.message = "Msg/LeaderboardNameSaveWentWrong", .hideDelay = 2},
       Handle<Node>(&GetNode())});
}

// Runs once social sign-in is initialised, after an unlink and after revoked access. The provider
// in the event does not matter, as the test looks at the links that remain.
void ProfileManager::DropUnlinkedGooglePicture() {
  std::optional<ProfileModel> profile = Current();
  if (!profile) return;
  const std::vector<Auth::Data::LinkPostResponse> links = Auth::LinkingPrefs::Links();
  if (!RemoteAvatars::IsOrphaned(profile->profilePicUrl, &links)) return;
  profile->profilePicUrl = _wiring.avatarDatabase.GetDefaultAvatar().avatarUrl;
  SetProfilePic(*profile);
  _wiring.playerProfileVariable.SetValue(*profile);
  // The player did not ask for this change, so a failed upload is logged without a popup.
  SaveNewProfileRequest(false).Forget();
}

}  // namespace Brackenhold::Social::Friends
