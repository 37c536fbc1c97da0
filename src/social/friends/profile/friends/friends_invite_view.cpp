/*
 * Fills the invite block and makes the share request behind its button. Show writes the message
 * and sets up the button from CreateInviteRequest, or hides the button when that gives none; Hide
 * undoes the button's setup and switches the whole block off.
 */
#include "social/friends/profile/friends/friends_invite_view.h"

#include "engine/core/text.h"
#include "engine/scene/node.h"
#include "social/friends/service/friend_links.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Social::Friends {

std::optional<ShareRequestData> FriendsInviteView::CreateInviteRequest(SharingPlacement placement) {
  const std::string code = FriendsService::SelfCode();
  // A blank code would make an invite that leads to nobody, so there is none.
  if (Text::Trim(code).empty()) return std::nullopt;
  // A code without a link still makes an invite, with an empty second argument.
  return ShareRequestData{.messageTerm = std::string(InviteLinkMessageTerm),
                          .subjectTerm = "Share/AskFriend/Subject",
                          .placement = placement,
                          .shareOnly = true,
                          .attacheScreenshot = false,
                          .messageArguments = {code, FriendLinks::Link(code).value_or("")}};
}

void FriendsInviteView::Show(std::string_view messageTerm, SharingPlacement placement) {
  GetNode().SetActive(true);
  _wiring.messageText.SetTerm(std::string(messageTerm));
  const std::optional<ShareRequestData> invite = CreateInviteRequest(placement);
  _wiring.inviteButton.GetNode().SetActive(invite.has_value());
  if (invite) _wiring.inviteButton.Initialize(*invite);
}

void FriendsInviteView::Hide() {
  _wiring.inviteButton.Deinitialize();
  GetNode().SetActive(false);
}

}  // namespace Brackenhold::Social::Friends
