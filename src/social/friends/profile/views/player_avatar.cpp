/*
 * Shows the stored profile picture, swaps it whenever the profile variable is set, and opens the
 * profile panel over the current one on a click.
 */
#include "social/friends/profile/views/player_avatar.h"

#include "foundation/events/game_event_listener.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Social::Friends {

void PlayerAvatar::OnCreated() {
  _wiring.playerProfileVariable.SetAsideIfUnreadable();
  if (const Sprite& picture = _wiring.playerProfileVariable.Value().profilePic) _wiring.avatarBlock.SetSprite(picture);
  Listen(this, _wiring.playerProfileVariable.onValueSet, &PlayerAvatar::OnProfileChanged);
  if (_wiring.vexaButton) _wiring.vexaButton->onClick.Add({this, &PlayerAvatar::ShowProfileView});
}

void PlayerAvatar::OnDestroyed() {
  // Takes the same object and method as the Add in OnCreated, so the button keeps no callback to a
  // destroyed component.
  if (_wiring.vexaButton) _wiring.vexaButton->onClick.Remove({this, &PlayerAvatar::ShowProfileView});
}

void PlayerAvatar::OnProfileChanged(ProfileModel profile) {
  // A profile without a picture leaves the present one in place.
  if (profile.profilePic) _wiring.avatarBlock.SetSprite(profile.profilePic);
}

void PlayerAvatar::ShowProfileView() const {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::PROFILEVIEW, {}, Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::Social::Friends
