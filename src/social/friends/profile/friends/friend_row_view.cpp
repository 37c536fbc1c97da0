/*
 * Builds and fills one row of the friends page. BuildFriendRow makes the nodes and, of the action
 * buttons, those that ActionsFor gives for the kind; Bind then writes a player into them, again
 * and again as rows are recycled. Bind records the listeners it adds in _bound, so that Unbind can
 * take exactly those off before the next player comes. What was shown last is held in _shown and
 * lets Bind skip a repeat.
 */
#include "social/friends/profile/friends/friend_row_view.h"

#include "engine/core/text.h"
#include "engine/ui/group.h"
#include "game/language/persian_letter_replacer.h"
#include "social/friends/profile/friends/player_name_digits.h"
#include "social/friends/remote_avatars.h"
#include "social/friends/service/friends_service.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

// Both BuildFriendRow and Bind read this, so a button is made and shown by the same rule. A row
// must be bound with the kind it was built for: an Incoming row has no cancel button to show for
// Outgoing.
std::vector<FriendAction> FriendRowView::ActionsFor(FriendListKind kind) {
  using enum FriendAction;
  switch (kind) {
    case FriendListKind::Friends: return {Remove, Block};
    case FriendListKind::Incoming: return {Accept, Decline, Block};
    case FriendListKind::Outgoing: return {Cancel};
    case FriendListKind::Blocked: return {Unblock};
  }
  return {};
}

std::string FriendRowView::DisplayName(std::string_view name) {
  // Only the test trims: a name with blanks around it keeps them.
  if (Text::Trim(name).empty()) return "-";
  if (!Game::PersianLetterReplacer::DoesTextContainPersianLetter(name)) return std::string(name);
  // The label shapes and orders the letters itself.
  return Game::PersianLetterReplacer::ReplaceArabicLetters(name);
}

// Null in two cases: the action has no button in a row, as Send and Block, or the row was built
// for a list that does not offer it. Bind passes over both.
Button* FriendRowView::ButtonFor(FriendAction action) const {
  switch (action) {
    case FriendAction::Accept: return _wiring.acceptButton;
    case FriendAction::Decline: return _wiring.declineButton;
    case FriendAction::Cancel: return _wiring.cancelButton;
    case FriendAction::Remove: return _wiring.removeButton;
    case FriendAction::Unblock: return _wiring.unblockButton;
    default: return nullptr;
  }
}

void FriendRowView::Unbind() {
  // The exchange leaves _bound empty before the loop, so a second Unbind finds nothing to remove,
  // and the empty list makes the next Bind run in full.
  for (auto& [button, listener] : std::exchange(_bound, {})) button->onClick.Remove(listener);
}

void FriendRowView::Bind(const FriendEntry& entry, FriendListKind kind, const Sprite& avatarSprite, OnAction onAction,
                         OnOpen onOpen) {
  // A long list is drawn again at every change of any of its players: a row whose player and state stand as they
  // were keeps what it shows, and its buttons, which call back the same page.
  const Shown now{.entry = entry,
                  .kind = kind,
                  .busy = FriendsService::IsBusy(entry.uuid),
                  .showsOnline = FriendsService::State().ShowsOnline()};
  if (_shown == now && !_bound.empty()) return;
  _shown = now;
  // Without this a recycled row would keep its earlier listeners, and one tap would run the action
  // twice.
  Unbind();
  // The listeners read _entry when tapped, so it has to be the player now on show.
  _entry = entry;
  _onAction = std::move(onAction);
  _onOpen = std::move(onOpen);
  RemoteAvatars::Show(_wiring.avatar, avatarSprite, entry.avatar_asset);
  _wiring.nameText.SetText(PlayerNameDigits::Keep(DisplayName(entry.name), _wiring.nameText));
  _wiring.backgroundImage.SetAlpha(kind == FriendListKind::Outgoing ? 0.5f : 1);
  const std::vector<FriendAction> offered = ActionsFor(kind);
  // Goes through every action, not just the offered ones, so that a button the kind does not offer
  // is switched off.
  for (const FriendAction action : EnumValues<FriendAction>()) {
    Button* button = ButtonFor(action);
    if (!button) continue;
    const bool shown = std::ranges::find(offered, action) != offered.end();
    button->GetNode().SetActive(shown);
    if (!shown) continue;
    Callback listener{this, [this, action] {
                        if (_onAction) _onAction(_entry, action);
                      }};
    button->onClick.Add(listener);
    _bound.emplace_back(button, listener);
  }
  // A blocked player's profile is not offered.
  const bool opens = kind != FriendListKind::Blocked;
  _wiring.profileIndicator.SetActive(opens);
  _wiring.profileButton.SetInteractable(opens);
  _wiring.nudgeButton.Bind(kind == FriendListKind::Friends ? entry.uuid : std::string());
  const bool presence = kind == FriendListKind::Friends && FriendsService::State().ShowsOnline();
  _wiring.onlineIndicator.SetActive(presence);
  if (presence) _wiring.onlineDot.SetColor(entry.online ? _wiring.onlineColor : _wiring.offlineColor);
  const bool busy = FriendsService::IsBusy(entry.uuid);
  // Runs before the profile button joins _bound below, so a busy player's action buttons go dead
  // and the profile button does not.
  for (auto& [button, listener] : _bound) button->SetInteractable(!busy);
  // The profile can be looked at while an action on the player runs.
  Callback open{this, [this] {
                  if (_onOpen) _onOpen(_entry);
                }};
  _wiring.profileButton.onClick.Add(open);
  // Added for blocked players too, whose button is only made non-interactable. It also means that
  // _bound is not empty after a full Bind, which the early return at the top relies on.
  _bound.emplace_back(&_wiring.profileButton, open);
}

namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

constexpr float kAvatarSize = 110;

/// The button of an action, when the list offers it.
Button* AddRowButton(Node& row, FriendListKind kind, FriendAction action, const Glyph& icon, Color color) {
  // A null from here goes into the wiring as it is; ButtonFor hands it on and Bind skips it.
  const std::vector<FriendAction> offered = FriendRowView::ActionsFor(kind);
  if (std::ranges::find(offered, action) == offered.end()) return nullptr;
  return &AddIconButton(row, EnumName(action) + "Button", icon, {.size = kTouchSize, .color = color}).button;
}

}  // namespace

// Adds the profile area, which grows to take the free width, then the nudge button and the action
// buttons. The nudge button is made for every kind, though Bind gives it a player's id only in the
// friends list.
FriendRowView& BuildFriendRow(Node& parent, FriendListKind kind) {
  Node& node = FixHeight(parent.AddChild("FriendRow"), FriendRowView::Height);
  Shape& face = node.Add<Shape>({.color = kCard, .corners = kRadiusTile});
  MakeRow(node, {.spacing = kStep / 2, .padding = Insets::All(kStep / 2)});
  // As tall as a touch, though the avatar is smaller.
  Node& who = FixHeight(Grow(AddRow(node, "ProfileButton", {.spacing = kStep / 2})), kTouchSize);
  CatchTouches(who);
  Button& profile = who.Add<Button>();
  AddClickFeedback(profile);
  Node& avatarHolder = Fix(who.AddChild("Avatar"), Vec2(kAvatarSize));
  Picture& avatar = AddPicture(avatarHolder, Art::kAvatarDefault, kAvatarSize);
  avatar.GetNode().Stretch();
  Node& online = Pin(Fix(avatarHolder.AddChild("Online"), Vec2(30)), Anchor::kBottomRight);
  // Corners of 15 on a side of 30 make the square a disc.
  Shape& dot = online.Add<Shape>({.color = kGreen, .corners = 15, .outlineWidth = 4, .outlineColor = kCard});
  Label& name = AddLabel(who, "NameText", {.type = Type::Body, .align = Side::Start, .tags = true, .ellipsis = true});
  Grow(name.GetNode());
  Node& indicator = AddIcon(who, Icon::kChevronRight, 44, kMute).GetNode();
  indicator.SetName("ProfileIndicator");
  const IconButtonParts nudge = AddIconButton(node, "NudgeButton", Icon::kBell, {.size = kTouchSize, .color = kPlum});
  FriendNudgeButton& nudger = nudge.node.Add<FriendNudgeButton>(
      {.button = nudge.button, .visual = nudge.node.Add<Group>(), .icon = &nudge.icon.GetNode()});
  Button* accept = AddRowButton(node, kind, FriendAction::Accept, Icon::kCheck, kGreen);
  Button* decline = AddRowButton(node, kind, FriendAction::Decline, Icon::kClose, kRose);
  Button* cancel = AddRowButton(node, kind, FriendAction::Cancel, Icon::kClose, kGrey);
  Button* remove = AddRowButton(node, kind, FriendAction::Remove, Icon::kClose, kGrey);
  Button* unblock = AddRowButton(node, kind, FriendAction::Unblock, Icon::kLockOpen, kTurquoise);
  return node.Add<FriendRowView>({.avatar = avatar,
                                  .nameText = name,
                                  .profileButton = profile,
                                  .profileIndicator = indicator,
                                  .acceptButton = accept,
                                  .declineButton = decline,
                                  .cancelButton = cancel,
                                  .removeButton = remove,
                                  .unblockButton = unblock,
                                  .backgroundImage = face,
                                  .nudgeButton = nudger,
                                  .onlineIndicator = online,
                                  .onlineDot = dot});
}

}  // namespace Brackenhold::Social::Friends
