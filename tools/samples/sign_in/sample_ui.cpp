/*
 * Carries one sign-in from the click to the picture. The click starts the credential process,
 * whose answer returns through the bridge's static events. Success fills the user group and starts
 * a routine that fetches the picture; failure fills the exception group instead.
 */
#include "samples/sign_in/sample_ui.h"

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "social/friends/remote_avatars.h"

namespace Brackenhold::Samples {
namespace {

using Pelm::Core::CredentialBridge::CredentialManager;

/// The picture through the fetch that the game's avatars use; an empty sprite when it could not be had.
Task<Sprite> FetchPicture(const std::string& url) {
  // The lambda holds its own copy of the source, so the callback can complete the task after this
  // function has returned.
  TaskSource<Sprite> picture;
  Social::Friends::RemoteAvatars::Load(url, [picture](const Sprite& sprite) { picture.SetResult(sprite); });
  return picture.GetTask();
}

}  // namespace

void SampleUI::OnCreated() {
  _wiring.m_button.onClick.Add({this, &SampleUI::HandleLoginBtn});
  CredentialManager::OnLoginSucess->Add({this, &SampleUI::OnLoginSucess});
  CredentialManager::OnLoginFailed->Add({this, &SampleUI::OnLoginFailed});
  // No answer has come yet, so all three groups start hidden.
  for (Group* group : {&_wiring.m_userGroup, &_wiring.m_excepetionGroup, &_wiring.m_loading}) {
    ChangeGroupState(*group, false);
  }
}

// An answer that comes after the screen is gone reaches nothing.
void SampleUI::OnDestroyed() {
  CredentialManager::OnLoginSucess->Remove({this, &SampleUI::OnLoginSucess});
  CredentialManager::OnLoginFailed->Remove({this, &SampleUI::OnLoginFailed});
}

void SampleUI::ChangeGroupState(Group& group, bool state) {
  // Opacity alone would leave an unseen group interactable and blocking touches, so the three
  // settings change together.
  group.SetOpacity(state ? 1 : 0);
  group.SetInteractable(state);
  group.SetBlocksTouch(state);
}

void SampleUI::HandleLoginBtn() {
  // The client id is handed over before the process that needs it starts.
  CredentialManager::SetupOathID(_wiring.OathClientID);
  CredentialManager::StartCredentialProcess();
}

void SampleUI::OnLoginSucess(const CredentialUserData& userData) {
  ChangeGroupState(_wiring.m_userGroup, true);
  ChangeGroupState(_wiring.m_excepetionGroup, false);
  _wiring.m_name.SetText(userData.displayName);
  // Despite its name, this label shows the account's id.
  _wiring.m_email.SetText(userData.id);
  StartRoutine(DownloadAvatarSprite(userData.profilePictureUri));
}

void SampleUI::OnLoginFailed(const CredentialExceptionData& exceptionData) {
  ChangeGroupState(_wiring.m_userGroup, false);
  ChangeGroupState(_wiring.m_excepetionGroup, true);
  _wiring.m_excepetionType.SetText(exceptionData.type);
  _wiring.m_excepetionMessage.SetText(exceptionData.message);
}

// The address is taken by value, since the coroutine can go on after OnLoginSucess has returned
// and its `userData` is gone.
Routine SampleUI::DownloadAvatarSprite(std::string url) {
  if (m_running) co_return;
  StartLoading();
  const Sprite picture = co_await FetchPicture(url);
  if (picture) {
    _wiring.m_avatar.SetSprite(picture);
  } else {
    Log::Error("The picture of {} could not be fetched", url);
  }
  // Reached with or without a picture; if a failed fetch skipped it, the spinner would stay, the
  // button would remain disabled and m_running would turn away later downloads.
  StopLoading();
}

void SampleUI::StartLoading() {
  ChangeGroupState(_wiring.m_loading, true);
  m_running = true;
  _wiring.m_button.SetInteractable(false);
  Log::Info("Start loading avatar");
}

void SampleUI::StopLoading() {
  ChangeGroupState(_wiring.m_loading, false);
  m_running = false;
  _wiring.m_button.SetInteractable(true);
  Log::Info("Stop loading avatar");
}

}  // namespace Brackenhold::Samples
