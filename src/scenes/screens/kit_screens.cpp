/*
 * Registers the input blocker and confirm panels and four message popups in the screen table. The
 * friend message popup is given its avatar drawing from here, as a function that joins the shipped
 * avatars with the remote ones.
 */
#include "scenes/screens/screen_table.h"
#include "social/friends/avatar_database.h"
#include "social/friends/remote_avatars.h"
#include "ui/framework/input_blocker_view.h"
#include "ui/popups/friend_message_popup.h"
#include "ui/popups/notiff_message_popup.h"
#include "ui/popups/pivot_popup.h"
#include "ui/popups/text_message_popup.h"
#include "ui/views/confirm_view.h"

namespace Brackenhold {
namespace {

// The shipped drawing for the key goes along with the key itself. A blank or unknown key brings
// the default drawing, because GetAvatar falls back to it.
void ShowFriendsAvatar(Picture& picture, const std::string& key) {
  Social::Friends::RemoteAvatars::Show(picture, Social::Friends::ShippedAvatars().GetAvatar(key).avatar, key);
}

}  // namespace

void AddKitScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::INPUTBLOCKER, Ui::BuildInputBlockerView);
  screens.panels.Add(LurbinPanelIds::CONFIRMVIEW, Ui::BuildConfirmView);
  screens.messagePopups.Add(MessagePopupIds::NOTIFFMESSAGEPOPUP, Ui::BuildNotiffMessagePopup);
  screens.messagePopups.Add(MessagePopupIds::TEXTMESSAGEPOPUP, Ui::BuildTextMessagePopup);
  screens.messagePopups.Add(MessagePopupIds::PIVOTPOPUP, Ui::BuildPivotPopup);
  // A lambda, because this builder takes a second argument while the table's entry takes only the
  // parent.
  screens.messagePopups.Add(MessagePopupIds::FRIENDMESSAGEPOPUP, [](Node& parent) -> Ui::MessagePopup& {
    return Ui::BuildFriendMessagePopup(parent, &ShowFriendsAvatar);
  });
}

}  // namespace Brackenhold
