/*
 * Builds a friend's row and fills it with a name and an avatar. The click is not wired here:
 * whoever holds the row adds it through GetButton.
 */
#include "duels/ui/views/duel_friend_view.h"

#include "duels/ui/duel_text.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

void DuelFriendView::Bind(const std::string& playerName, const std::string& avatarAsset) {
  _wiring.nameText.SetText(DuelText::Name(playerName, &_wiring.nameText));
  DuelText::SetAvatar(_wiring.avatar, avatarAsset, nullptr);
}

// The avatar is optional in the wiring, hence the fallback to the view's own node.
Node& DuelFriendView::BusyAnchor() const { return _wiring.avatar ? _wiring.avatar->GetNode() : GetNode(); }

DuelFriendView& BuildDuelFriendRow(Node& parent) {
  Node& node = FixHeight(parent.AddChild("Friend"), 150);
  const ButtonParts row = Dress(node.Add<Button>(), {.color = kCard});
  MakeRow(row.content, {.spacing = kStep, .padding = {kStep, kStep, kStep / 2, kStep / 2}});
  Picture& avatar = AddPicture(row.content, Art::kAvatarDefault, 110);
  Label& name =
      AddLabel(row.content, "FriendName", {.type = Type::Action, .align = Side::Start, .tags = true, .ellipsis = true});
  // The name takes the free width, which keeps the icon at the row's end whatever the name's
  // length.
  Grow(name.GetNode());
  AddIcon(row.content, Icon::kPlay, 72, kPlum);
  return node.Add<DuelFriendView>({.button = row.button, .nameText = name, .avatar = &avatar});
}

}  // namespace Brackenhold::Duels::Ui
