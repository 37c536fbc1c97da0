/*
 * Creates the controls for each step of a friendship, from the offer to the block, and hands
 * references to them to one PublicProfileFriendButton on the group node. The relation controls and
 * the friend label share one row, while remove and block sit in a second one. The layout picks how
 * the two rows are placed and how strong the add and accept buttons look. No click is connected
 * and no control is hidden in this function itself.
 */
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

PublicProfileFriendButton& BuildPublicProfileFriendButton(Node& parent, const FriendButtonLayout& layout) {
  // Only add and accept follow mainAction; the other actions stay secondary in both layouts. The
  // two functions need the same signature, or this choice does not compile.
  const auto addOffer = layout.mainAction ? AddButton : AddSecondaryButton;
  Node& group = layout.oneRow ? AddRow(parent, "FriendButtons", {.spacing = kStep / 2})
                              : AddColumn(parent, "FriendButtons", {.spacing = kStep / 2});
  Node& main = AddRow(group, "Relation", {.spacing = kStep / 2});
  // Only in one row do the relation part and More share a line, so only there does it have to
  // grow.
  if (layout.oneRow) Grow(main);
  const TextButtonParts add = addOffer(
      main, "AddFriendButton", {.term = std::string(PublicProfileFriendButton::AddTerm), .icon = Icon::kPersonAdd});
  Button& accept = addOffer(main, "AcceptFriendButton",
                            {.term = std::string(PublicProfileFriendButton::AcceptTerm), .icon = Icon::kCheck})
                       .button;
  Button& decline = AddAction(main, "DeclineFriendButton", "Friends/Button/Decline", Icon::kClose);
  Button& cancel = AddAction(main, "CancelRequestButton", "Friends/Button/CancelRequest", Icon::kClose);
  Button& unblock =
      AddAction(main, "UnblockFriendButton", std::string(PublicProfileFriendButton::UnblockTerm), Icon::kLockOpen);
  // The parts are kept whole, not just the button, because the nudge component below needs the
  // node and the text too.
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
  // In one row they are icons alone, as high as the buttons beside them: each asks before it acts.
  const auto addMore = [&more, &layout](std::string name, std::string term, const Glyph& icon) -> Button& {
    // The term goes unused on this branch, as an icon button shows no text.
    if (layout.oneRow) return AddIconButton(more, std::move(name), icon, {.size = kButtonHeight}).button;
    return AddAction(more, std::move(name), std::move(term), icon);
  };
  Button& remove = addMore("RemoveFriendButton", "Friends/Button/Remove", Icon::kPersonRemove);
  Button& block = addMore("BlockFriendButton", "Friends/Button/Block", Icon::kBlock);
  // Added last, since it takes references to controls that must exist by then. They have to live
  // as long as the component does.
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
