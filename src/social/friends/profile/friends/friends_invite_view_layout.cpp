/*
 * Builds the invite block as a column, the message above its button, and hands both to a
 * FriendsInviteView; the message starts with the friends page's term, which Show replaces with the
 * one it is given.
 */
#include "social/friends/profile/friends/friends_invite_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

FriendsInviteView& BuildFriendsInviteView(Node& parent) {
  Node& block = AddColumn(parent, "FriendsInviteView", {.spacing = kStep});
  LocalizedLabel& message = AddText(block, std::string(FriendsInviteView::ListEmptyTerm), {.type = Type::Paragraph});
  const TextButtonParts invite =
      AddButton(block, "InviteFriendsButton", {.term = "Friends/Button/Invite", .icon = Icon::kShare});
  return block.Add<FriendsInviteView>(
      {.messageText = message, .inviteButton = invite.node.Add<Ui::ShareButton>(invite.button)});
}

}  // namespace Brackenhold::Social::Friends
