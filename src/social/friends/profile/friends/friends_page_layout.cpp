/*
 * Builds the friends page from top to bottom and wires it to a FriendsPageView. The player's own
 * code and the field for another's stay outside the scrolled part, while the body below holds the
 * lists, the spinner and the error over each other, of which the view shows one at a time. The
 * parts must exist before the view is added at the end, since its wiring refers to them.
 */
#include "social/friends/profile/friends/friends_page_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

// The header's term takes the count as its parameter, which the view sets at each render. The
// recycled rows work with one fixed height, so it has to be the one BuildFriendRow gives its node.
FriendsPageView::Section AddSection(Node& list, std::string name, std::string term) {
  Node& root = AddColumn(list, std::move(name), {.spacing = kStep / 2});
  LocalizedLabel& header = AddText(root, std::move(term), {.type = Type::Body, .align = Side::Start});
  RecycledRows& rows = AddRecycledRows(root, "Rows", {.rowHeight = FriendRowView::Height, .spacing = kStep / 2});
  return {root, header, rows};
}

}  // namespace

FriendsPageParts BuildFriendsPage(Node& parent) {
  Node& page = MakeColumn(parent, {.spacing = kStep, .align = Anchor::kTop}).GetNode();

  Node& code = AddRow(page, "OwnCode", {.spacing = kStep / 2});
  PublicIdContainer& publicId = AddPublicIdContainer(code);
  Grow(publicId.GetNode());
  const IconButtonParts invite =
      AddIconButton(code, "InviteButton", Icon::kShare, {.size = kTouchSize, .color = kGreen});
  Ui::ShareButton& share = invite.node.Add<Ui::ShareButton>(invite.button);
  // What the code brings in when a new player adds it; the profile sets the amount.
  LocalizedLabel& referralReward = AddText(page, "Profile/ReferralReward", {.type = Type::Caption});
  referralReward.GetNode().SetName("ReferralReward");

  Node& add = AddRow(page, "AddFriend", {.spacing = kStep / 2});
  TextField& input = AddTextField(add, "CodeInput", {.placeholder = "Friends/Code/Placeholder", .latinDigits = true});
  // Hides the field's placeholder while the player is in the field.
  input.GetNode().Add<CodeInputPlaceholder>();
  Button& paste = AddIconButton(add, "PasteButton", Icon::kPaste, {.size = kTouchSize}).button;
  const TextButtonParts send = AddButton(add, "SendButton", {.term = "Friends/Button/Send", .width = 380});

  Node& body = GrowTall(page.AddChild("Lists"));
  ScrollView& scroll = AddScrollList(body, "FriendLists", kMargin);
  scroll.GetNode().Stretch();
  Node& list = scroll.Content();
  // The sections stand in the order of these calls, with the requests that wait for the player's
  // answer first. The invite block comes last and scrolls with the lists.
  const FriendsPageView::Section incoming = AddSection(list, "Incoming", "Friends/Section/Incoming");
  const FriendsPageView::Section friends = AddSection(list, "FriendsList", "Friends/Section/Friends");
  const FriendsPageView::Section outgoing = AddSection(list, "Outgoing", "Friends/Section/Outgoing");
  const FriendsPageView::Section blocked = AddSection(list, "Blocked", "Friends/Section/Blocked");
  FriendsInviteView& empty = BuildFriendsInviteView(list);

  // Stretched over the same area as the lists, so switching between the three moves nothing else
  // on the page.
  Node& loading = body.AddChild("Loading").Stretch();
  Pin(AddSpinner(loading), Anchor::kCenter);
  Node& error = body.AddChild("Error").Stretch();
  MakeColumn(error, {.spacing = kStep});
  LocalizedLabel& errorText = AddText(error, std::string(FriendsPageView::LoadFailedTerm), {.type = Type::Paragraph});
  Button& retry =
      AddSecondaryButton(error, "RetryButton", {.term = "Friends/Button/Retry", .icon = Icon::kRefresh}).button;

  // The view's constructor connects the rows of all four sections at once, so they have to be
  // complete here.
  FriendsPageView& view = page.Add<FriendsPageView>({.avatarDatabase = ShippedAvatars(),
                                                     .rowTemplate = &BuildFriendRow,
                                                     .publicId = publicId,
                                                     .inviteButton = share,
                                                     .codeInput = input,
                                                     .pasteButton = paste,
                                                     .sendButton = send.button,
                                                     .sendLabel = send.text,
                                                     .retryButton = retry,
                                                     .incoming = incoming,
                                                     .friends = friends,
                                                     .outgoing = outgoing,
                                                     .blocked = blocked,
                                                     .emptyState = empty,
                                                     .scroll = scroll,
                                                     .loading = loading,
                                                     .errorState = error,
                                                     .errorText = errorText});
  // The reward label goes back to the caller, as the view's wiring has no place for it.
  return {view, referralReward};
}

}  // namespace Brackenhold::Social::Friends
