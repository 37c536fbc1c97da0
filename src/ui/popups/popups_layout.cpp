/*
 * Builds the node trees of the message popups and hands the popup components the nodes they move,
 * fade and write to. The sliding popups share one banner, with one place to rest and one to start
 * from; the text and pivot popups share one bubble. A builder adds its popup component last,
 * because the wiring refers to nodes that must already exist. Messages are built empty and get
 * their words when a popup is shown.
 */
#include <utility>

#include "engine/ui/fitters.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"
#include "ui/kit/kit.h"
#include "ui/kit/top_bar.h"
#include "ui/popups/friend_message_popup.h"
#include "ui/popups/notiff_message_popup.h"
#include "ui/popups/pivot_popup.h"
#include "ui/popups/text_message_popup.h"

namespace Brackenhold::Ui {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kBannerWidth = 1074;
// Offsets from the top anchor, with y growing upwards: the negative one rests the banner a margin
// below the edge, the positive one lifts it out of sight.
constexpr Vec2 kBannerRest{0, -kMargin};
constexpr Vec2 kBannerAway{0, 480};

/// A message that goes away by itself never stands between the player and a button.
Group& AddPassThroughGroup(Node& root) { return root.Add<Group>({.blocksTouch = false}); }

// The height of zero is only a start: the fitter takes it from the content, so a caller must give
// the banner a layout, as the builders below do with a row or a column.
Node& AddBanner(Node& root) {
  Node& banner = AddCard(root, "Banner", kCream).GetNode().Place(Anchor::kTop, kBannerAway, {kBannerWidth, 0});
  banner.Add<SizeFitter>({.height = true});
  // A message to read: a lesson's guide stands aside from it while it rests, and does not chase it in and out.
  banner.Add<Meta::Tutorial::TutorialKeepClear>(Meta::Tutorial::TutorialKeepClear::Wiring{.onlyWhileStill = true});
  // A dialog under it, whose star and title stand high, keeps clear of it while it shows.
  banner.Add<Kit::TopMessage>();
  return banner;
}

/// Dark with a gold rim, so that it stands out on the night and on a dialog alike.
Node& AddBubble(Node& root) {
  // Has no size yet. The text popup sets a width and fits the height, while the pivot popup
  // resizes the bubble to its content.
  Node& bubble = root.AddChild("Bubble");
  bubble.Add<Shape>({.color = kDeep, .corners = kRadiusTile, .outlineWidth = kOutline, .outlineColor = kGold});
  return bubble;
}

}  // namespace

// The group sits on the root, not on the banner, so its opacity covers whatever the caller adds.
SlidingBanner AddSlidingBanner(Node& root) {
  return {.banner = AddBanner(root),
          .canvasGroup = AddPassThroughGroup(root),
          .targetPosition = kBannerRest,
          .startPosition = kBannerAway};
}

NotiffMessagePopup& BuildNotiffMessagePopup(Node& parent) {
  Node& root = parent.AddChild("NotiffMessagePopup").Stretch();
  Node& banner = AddBanner(root);
  MakeRow(banner, {.padding = {1.5f * kStep, kMargin, 1.25f * kStep, 1.25f * kStep + kLipTile}});
  AddEmblem(banner, Icon::kBell, 116, kTurquoise);
  LocalizedLabel& message = AddText(banner, "", {.align = Side::Start, .wrap = true});
  // Takes the width that the bell leaves, which gives the wrapping a limit to break lines at.
  Grow(message.GetNode());
  return root.Add<NotiffMessagePopup>({.rootBlock = banner,
                                       .canvasGroup = AddPassThroughGroup(root),
                                       .messageLocalize = message,
                                       .targetPosition = kBannerRest,
                                       .startPosition = kBannerAway});
}

FriendMessagePopup& BuildFriendMessagePopup(Node& parent, ShowAvatar showAvatar) {
  Node& root = parent.AddChild("FriendMessagePopup").Stretch();
  Node& banner = AddBanner(root);
  MakeColumn(banner, {.spacing = kStep / 2, .padding = {kMargin, kMargin, 1.5f * kStep, 1.5f * kStep + kLipTile}});
  // The banner's width less the column's two side paddings. The fixed width gives the row a limit,
  // whatever the length of the name.
  Node& sender = banner.AddChild("Sender").SetWidth(kBannerWidth - 2 * kMargin);
  auto& row = sender.Add<RowLayout>({.spacing = kStep, .widths = ChildSize::Own});
  // A name keeps its digits as they were typed, and its characters as they stand.
  Label& name = AddLabel(sender, "FriendName", {.type = Type::Action, .color = kPlum, .tags = true, .ellipsis = true});
  Picture& avatar = AddPicture(sender, Art::kAvatarDefault, 108);
  LocalizedLabel& message = AddText(banner, "", {.wrap = true, .tags = true});
  return root.Add<FriendMessagePopup>({.banner = {.rootBlock = banner,
                                                  .canvasGroup = AddPassThroughGroup(root),
                                                  .messageLocalize = message,
                                                  .targetPosition = kBannerRest,
                                                  .startPosition = kBannerAway},
                                       .friendNameText = name,
                                       .layoutGroup = row,
                                       .avatar = avatar,
                                       .showAvatar = std::move(showAvatar)});
}

TextMessagePopup& BuildTextMessagePopup(Node& parent) {
  // The popup keeps its bubble inside this root, so the insets hold a hint a step away from the
  // left and right edges, even when it points at something close to them.
  Node& root = parent.AddChild("TextMessagePopup").Stretch({.left = kStep, .right = kStep});
  // The widest the bubble gets: the popup narrows it to a shorter text, and a longer one wraps at
  // this width.
  Node& bubble = AddBubble(root).SetWidth(kDialogWidth);
  MakeColumn(bubble, {.padding = {kMargin, kMargin, kStep, kStep}});
  bubble.Add<SizeFitter>({.height = true});
  LocalizedLabel& message = AddText(bubble, "", {.wrap = true});
  return root.Add<TextMessagePopup>(
      {.rootBlock = bubble, .canvasGroup = AddPassThroughGroup(root), .messageLocalize = message});
}

PivotPopup& BuildPivotPopup(Node& parent) {
  constexpr Vec2 kPadding = PivotPopup::kPadding;
  Node& root = parent.AddChild("PivotPopup").Stretch();
  Node& bubble = AddBubble(root);
  // With the pivot at 0.9 of a height of 28, 25.2 units lie on the pointing side and 2.8 on the
  // other, so a tail set on the bubble's edge overlaps it slightly. Its gold matches the rim.
  Node& tail = AddPicture(bubble, Art::kBubbleTail, 56, kGold).GetNode().SetHeight(28).SetPivot({0.5f, 0.9f});
  // The insets take 72 units of the bubble's width and 56 of its height. They come from the
  // popup's own constant, so change them there and not here.
  Node& content = bubble.AddChild("Content").Stretch({kPadding.x, kPadding.x, kPadding.y, kPadding.y});
  LocalizedLabel& message = AddText(content, "", {.size = 44, .wrap = true});
  message.GetNode().Stretch();
  // Takes a plain group, not the pass-through one, as this popup waits for the player instead of
  // leaving by itself.
  return root.Add<PivotPopup>({.rootBlock = bubble,
                               .canvasGroup = root.Add<Group>(),
                               .contentRoot = content,
                               .tail = tail,
                               .messageLocalize = message});
}

}  // namespace Brackenhold::Ui
