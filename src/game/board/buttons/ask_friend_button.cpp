/*
 * Shows or hides the button that asks a friend for help and raises the share request when it is
 * pressed. Two conditions gate it: the remote feature flag and, if one is wired, the content lock.
 * While active, the button listens for fresh remote configuration and works out its visibility
 * again when that arrives.
 */
#include "game/board/buttons/ask_friend_button.h"

#include "backend/data/config/feature_flags_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_hints.h"
#include "game/records/game_mode.h"

namespace Brackenhold::Game::Board {
namespace {

bool AskFriendEnabled() { return Pelm::Config::FeatureFlagsConfigPrefs::IsAskFriendEnabled(); }

}  // namespace

SharingPlacement AskFriendButton::CurrentPlacement() {
  switch (Game::gameModeVariable->Value()) {
    case Game::GameMode::DailyChallenge: return SharingPlacement::DailyChallengeAskFriend;
    case Game::GameMode::Marathon: return SharingPlacement::MarathonAskFriend;
    // A mode other than the two above counts as the journey.
    default: return SharingPlacement::JourneyAskFriend;
  }
}

void AskFriendButton::OnActivated() {
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &AskFriendButton::RefreshVisibility});
  _wiring.button.onClick.Add({this, &AskFriendButton::AskFriendTest});
}

void AskFriendButton::OnDeactivated() {
  // Remove names the same object and method as the Add in OnActivated; change the two together.
  Pelm::Config::RemoteConfigController::OnDataFill->Remove({this, &AskFriendButton::RefreshVisibility});
  _wiring.button.onClick.Remove({this, &AskFriendButton::AskFriendTest});
}

void AskFriendButton::RefreshVisibility() {
  // A null unlockableContent counts as open, so the flag alone then decides.
  const bool open = !_wiring.unlockableContent || _wiring.unlockableContent->ShouldShowContent();
  SetVisible(AskFriendEnabled() && open);
}

void AskFriendButton::SetVisible(bool visible) {
  // Hidden, it leaves its room in the head to the title.
  GetNode().GetOrAdd<LayoutHints>().SetIgnoreLayout(!visible);
  _wiring.canvasGroup.SetOpacity(visible ? 1 : 0);
  _wiring.canvasGroup.SetInteractable(visible);
  _wiring.canvasGroup.SetBlocksTouch(visible);
  _wiring.button.SetInteractable(visible);
}

void AskFriendButton::UnlockContent() {
  // The unlock itself stands for the open lock here, so only the flag is read again.
  if (AskFriendEnabled()) SetVisible(true);
}

void AskFriendButton::AskFriendTest() const {
  // The flag is read at the press too, so a button still on screen after the flag went off shares
  // nothing.
  if (!AskFriendEnabled()) return;
  askFriendRequestGameEvent->Raise({.messageTerm = "Share/AskFriend/Message",
                                    .placement = CurrentPlacement(),
                                    .subjectTerm = "Share/AskFriend/Subject",
                                    .shareOnly = true,
                                    .attacheScreenshot = true});
}

}  // namespace Brackenhold::Game::Board
