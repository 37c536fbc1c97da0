#include "engine/ui/group.h"
#include "social/friends/profile/friends/public_profile_friend_button.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

Button& AddAction(Node& row, std::string name, std::string term, const Glyph& icon) {
  return AddSecondaryButton(row, std::move(name), {.term = std::move(term), .icon = icon}).button;
}

}  // namespace

PublicProfileFriendButton& BuildPublicProfileFriendButton(Node& parent, bool mainAction) {
  const auto addOffer = mainAction ? AddButton : AddSecondaryButton;
  Node& group = AddColumn(parent, "FriendButtons", {.spacing = kStep / 2});
  Node& main = AddRow(group, "Relation", {.spacing = kStep / 2});
  const TextButtonParts add = addOffer(
      main, "AddFriendButton", {.term = std::string(PublicProfileFriendButton::AddTerm), .icon = Icon::kPersonAdd});
  Button& accept = addOffer(main, "AcceptFriendButton",
                            {.term = std::string(PublicProfileFriendButton::AcceptTerm), .icon = Icon::kCheck})
                       .button;
  Button& decline = AddAction(main, "DeclineFriendButton", "Friends/Button/Decline", Icon::kClose);
  Button& cancel = AddAction(main, "CancelRequestButton", "Friends/Button/CancelRequest", Icon::kClose);
  Button& unblock =
      AddAction(main, "UnblockFriendButton", std::string(PublicProfileFriendButton::UnblockTerm), Icon::kLockOpen);
  const TextButtonParts nudge = AddSecondaryButton(
      main, "NudgeFriendButton", {.term = std::string(FriendNudgeButton::LabelTerm), .icon = Icon::kBell});
  FriendNudgeButton& nudger =
      nudge.node.Add<FriendNudgeButton>({.button = nudge.button,
                                         .visual = nudge.node.Add<Group>(),
                                         .caption = &nudge.text,
                                         .source = std::string(FriendNudgeService::SourceProfile)});
  LocalizedLabel& statusText =
      AddText(main, std::string(PublicProfileFriendButton::FriendTerm), {.type = Type::Body, .color = kGreen});
  statusText.GetNode().SetName("FriendStatus");
  Node& more = AddRow(group, "More", {.spacing = kStep / 2});
  Button& remove = AddAction(more, "RemoveFriendButton", "Friends/Button/Remove", Icon::kPersonRemove);
  Button& block = AddAction(more, "BlockFriendButton", "Friends/Button/Block", Icon::kBlock);
  return group.Add<PublicProfileFriendButton>({.button = add.button,
                                               .label = add.text,
                                               .acceptButton = accept,
                                               .declineButton = decline,
                                               .cancelButton = cancel,
                                               .blockButton = block,
                                               .unblockButton = unblock,
                                               .removeButton = remove,
                                               .statusLabel = statusText,
                                               .nudgeButton = &nudger});
}

}  // namespace Brackenhold::Social::Friends
