/*
 * Fills the banner with a friend's name, avatar and message, then lays it out for the language's
 * direction before the animation is started. The row's order is set first, as fitting the name
 * reads it to pick the side that the texts align to.
 */
#include "ui/popups/friend_message_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"
#include "engine/ui/label.h"

namespace Brackenhold::Ui {

// The name's built width is taken here as its upper limit, because each later show may narrow the
// label.
FriendMessagePopup::FriendMessagePopup(const Wiring& wiring)
    : SlidingPopup(MessagePopupIds::FRIENDMESSAGEPOPUP, wiring.banner),
      _friendNameText(wiring.friendNameText),
      _layoutGroup(wiring.layoutGroup),
      _avatar(wiring.avatar),
      _showAvatar(wiring.showAvatar),
      _friendNameMaxWidth(wiring.friendNameText.GetNode().Size().x) {}

void FriendMessagePopup::OnShow(const PanelData& data) {
  if (const auto* news = data.As<FriendMessagePopupData>()) {
    const std::string name = Text::IsBlank(news->friendName) ? "-" : news->friendName;
    SetFriendName(name);
    if (_showAvatar) _showAvatar(_avatar, news->avatarUrl);
    SetMessage(news->message, {{"value", LiteralWithLatinDigits(name)}}, news->MessageString);
    SetHideDelay(news->hideDelay);
  }
  _layoutGroup.SetReversed(!Localization::IsRightToLeft());
  FitFriendName();
  DoInitClipMast();
  AnimateToHide();
}

void FriendMessagePopup::SetFriendName(const std::string& name) {
  _friendNameText.SetText(LiteralWithLatinDigits(name));
}

void FriendMessagePopup::FitFriendName() {
  Node& row = _layoutGroup.GetNode();
  Node& name = _friendNameText.GetNode();
  float free = row.Size().x - _layoutGroup.Padding().left - _layoutGroup.Padding().right;
  for (const Node* child : row.Children()) {
    // Each visible sibling costs its width and one gap.
    if (child != &name && child->IsActiveSelf()) free -= child->Size().x + _layoutGroup.Spacing();
  }
  // With 300 free and a limit of 400, a name that wants 250.2 gets 251 and one that wants 350 gets
  // 300.
  name.SetWidth(std::min(std::ceil(Layout::PreferredWidth(name)), std::clamp(free, 0.0f, _friendNameMaxWidth)));

  const bool reversed = _layoutGroup.IsReversed();
  _layoutGroup.SetAlignment(reversed ? Anchor::kLeft : Anchor::kRight);
  MessageLabel().SetAlign(reversed ? TextAlign::Left : TextAlign::Right);
  Layout::RebuildNow(row);
}

}  // namespace Brackenhold::Ui
