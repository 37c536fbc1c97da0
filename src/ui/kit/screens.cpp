#include "ui/kit/screens.h"

#include <algorithm>
#include <utility>

#include "engine/tween/tweens.h"
#include "engine/ui/fitters.h"
#include "engine/ui/group.h"
#include "platform/ads/banner_area.h"
#include "ui/framework/buttons/extended_button.h"
#include "ui/framework/safe_area.h"
#include "ui/framework/transitions/scale_transition.h"
#include "ui/framework/transitions/slide_transition.h"
#include "ui/kit/arrange.h"
#include "ui/kit/buttons.h"
#include "ui/kit/sounds.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/texts.h"
#include "ui/kit/top_bar.h"
#include "ui/kit/top_message_room.h"

namespace Brackenhold::Ui::Kit {
namespace {

using namespace Theme;

/// Above a card without an emblem, for its close button.
constexpr float kBareHeadroom = 2 * kStep;

/// The room that a dialog gives the messages from the top while it shows: it grows as a message slides in and does not
/// shrink when the message goes, so that no button moves under a finger reaching for it.
class MessagesRoom {
 public:
  float Take(float depth) {
    _depth = std::max(_depth, depth);
    return _depth;
  }

 private:
  float _depth = 0;
};

/// Scales its node down until the card, and what stands out above the card, fit the room, and keeps the card clear of
/// a hint docked under it while the hint shows, and of a message from the top once one has come over it.
class ShrinkToRoom final : public Component {
 public:
  ShrinkToRoom(const Node& card, float headroom) : _card(card), _headroom(headroom) { TickOnlyInFramesThatRun(); }

  void KeepClearOf(const Node& hint) { _hint = &hint; }

 private:
  void OnActivated() override { _messagesRoom = MessagesRoom(); }

  void LateTick() override {
    Layout::RebuildPending();
    const Node& room = *GetNode().Parent();
    const float floor = HintTop(room);
    // No deeper than the messages' rest: one bounces past it as it slides in, and the room, once taken, stays.
    const TopMessagesReach reach = ReachOfTopMessages(room, room.LocalRect().max.y);
    const float ceiling = _messagesRoom.Take(std::min(reach.now, reach.atRest));
    const float scale = std::min(1.0f, (room.Size().y - 2 * kStep - floor - ceiling) / (_card.Size().y + _headroom));
    // Centred in the room, and lifted only as far as the hint needs, or lowered as far as the message needs: it
    // follows the message as it slides in and stays when it goes.
    const float gap = (room.Size().y - scale * (_card.Size().y + _headroom)) / 2;
    const float lift = std::max(0.0f, floor + kStep - gap);
    const float drop = std::max(0.0f, ceiling + kStep - gap);
    GetNode().SetScale(scale).SetPosition({0, lift - drop - scale * _headroom / 2});
  }

  /// How far above the room's bottom the hint reaches; 0 without one.
  float HintTop(const Node& room) const {
    if (!_hint || !_hint->IsActiveInHierarchy()) return 0;
    return room.WorldToLocal(_hint->WorldBounds().max).y - room.LocalRect().min.y;
  }

  const Node& _card;
  float _headroom;
  const Node* _hint = nullptr;
  MessagesRoom _messagesRoom;
};

/// Leaves the bottom strip of the safe area to the ad banner while one shows: at once, or in a glide once it is on
/// the screen.
class BannerClearance final : public Component {
 public:
  explicit BannerClearance(float glideSeconds) : _glideSeconds(glideSeconds) {}

 private:
  void OnActivated() override {
    Platform::BannerArea::state->changed.Add({this, &BannerClearance::Glide});
    Tweens::Kill(this);
    SetBottom(Bottom(Platform::BannerArea::IsShown()));
  }
  void OnDeactivated() override { Platform::BannerArea::state->changed.Remove({this, &BannerClearance::Glide}); }

  static float Bottom(bool shown) { return shown ? kBannerHeight : 0; }
  void SetBottom(float bottom) {
    Node& node = GetNode();
    node.SetOffsets({node.OffsetMin().x, bottom}, node.OffsetMax());
  }
  void Glide(bool shown) {
    Tweens::Kill(this);
    if (_glideSeconds <= 0) return SetBottom(Bottom(shown));
    Tweens::Between<float>(this, GetNode().OffsetMin().y, Bottom(shown), _glideSeconds, [this](float bottom) {
      SetBottom(bottom);
    }).SetEase(Ease::OutCubic);
  }

  float _glideSeconds;
};

Ui::PanelFrame FrameAround(Node& root, Node& rootBlock) {
  return {.rootBlock = &rootBlock,
          .showAudioClip = Sounds::kPanelOpen,
          .hideAudioClip = Sounds::kPanelClose,
          .canvasGroup = &root.Add<Group>()};
}

Node& AddDialogCard(Node& safeArea, bool hasEmblem, bool fixedHeight) {
  Node& holder = safeArea.AddChild("CardHolder");
  Node& card = holder.AddChild("Card").SetWidth(kDialogWidth);
  holder.Add<ShrinkToRoom>(card, hasEmblem ? kEmblemSize / 2 : kBareHeadroom);
  card.Add<Shape>({.color = kCream, .corners = kRadiusDialog, .lip = kLipDialog});
  const float top = hasEmblem ? kEmblemSize / 2 + kStep : kDialogPadding;
  MakeColumn(card, {.spacing = 1.5f * kStep,
                    .padding = {kDialogPadding, kDialogPadding, top, kDialogPadding + kLipDialog / 2}});
  if (!fixedHeight) card.Add<SizeFitter>({.height = true});
  return card;
}

Button& AddCornerCloseButton(Node& card) {
  const IconButtonParts close = AddIconButton(card, "CloseButton", Icon::kClose, {.color = kRose});
  close.face.SetCorners(Corners::Round());
  Pin(close.node, Anchor::kTopRight, Vec2(1.5f * kStep));
  return close;
}

/// Under the card, which keeps clear of it.
Node& AddPeekHint(Node& safeArea, const Node& card) {
  Node& hint = AddText(safeArea, "General/HoldToPeek", {.type = Type::Caption}).GetNode();
  card.Parent()->Get<ShrinkToRoom>()->KeepClearOf(hint);
  return DockBottom(hint, 3 * kStep);
}

}  // namespace

Dialog AddDialog(Node& parent, std::string name, const DialogOptions& options) {
  Node& root = parent.AddChild(std::move(name)).Stretch();
  Node& overlay = root.AddChild("Overlay").Stretch();
  overlay.Add<Shape>({.color = kOverlay});
  Node& safeArea = AddSafeArea(root);
  const bool hasEmblem = !std::holds_alternative<std::monostate>(options.emblem);
  Node& card = AddDialogCard(safeArea, hasEmblem, options.fixedHeight);

  Ui::PanelFrame frame = FrameAround(root, card);
  frame.overlayButton = &overlay.Add<Ui::ExtendedButton>();
  frame.clickOverlayToClose = options.dismiss == Dismiss::Freely;
  frame.holdOverlayToDisappear = options.holdToPeek;
  if (options.holdToPeek) frame.holdToDisappearText = &AddPeekHint(safeArea, card);
  root.Add<Ui::ScaleTransitionComponent>({.rootBlock = card, .canvasGroup = frame.canvasGroup});

  Node* emblem = hasEmblem ? &AddEmblem(card, options.emblem, kEmblemSize, options.color) : nullptr;
  if (emblem) Pin(*emblem, Anchor::kTop, {0, kEmblemSize / 2});
  LocalizedLabel& title = AddText(card, options.title, {.type = Type::Title});
  title.GetNode().SetActive(!options.title.empty()).SetName("Title");
  Node& body = AddColumn(card, "Body", {.spacing = 1.5f * kStep});
  Node& actions = AddColumn(card, "Actions", {.padding = {.top = kStep / 2}});
  if (options.dismiss != Dismiss::Never) frame.closeButton = &AddCornerCloseButton(card);
  return {root, frame, card, emblem, title, body, actions};
}

Page AddPage(Node& parent, std::string name, std::string titleTerm) {
  Node& root = parent.AddChild(std::move(name)).Stretch();
  CatchTouches(root);  // Also while the sheet is still on its way.
  Node& sheet = root.AddChild("Sheet").Stretch();
  root.Add<Ui::SlideFromBottomTransitionComponent>({.rootBlock = sheet});
  AddBackground(sheet);
  // As a tab page does: a player without ads gets the whole height, and the banner's strip is left to it only while
  // it shows.
  Node& column = AddSafeArea(sheet, BannerRoom::WhileShown);
  MakeColumn(column, {.spacing = kMargin, .padding = Insets::All(kMargin)});

  Node& header = AddRow(column, "Header");
  header.Add<TopBar>();
  const IconButtonParts close = AddIconButton(header, "CloseButton", Icon::kClose);
  LocalizedLabel& title = AddText(header, std::move(titleTerm), {.type = Type::Heading});
  Grow(title.GetNode());
  Node& end = AddGap(header, kTouchSize);

  Ui::PanelFrame frame = FrameAround(root, sheet);
  frame.closeButton = &close.button;
  frame.clickOverlayToClose = true;
  Node& body = GrowTall(AddColumn(column, "Body", {.align = Anchor::kTop}));
  AddRoomForTopMessages(body);
  return {root, frame, header, title, end, body};
}

IconButtonParts AddHeaderButton(const Page& page, std::string name, const Symbol& icon,
                                const IconButtonOptions& options) {
  page.end.SetActive(false);
  return AddIconButton(page.header, std::move(name), icon, options);
}

Node& AddSafeArea(Node& parent, BannerRoom bannerRoom) {
  Node& safeArea = parent.AddChild("SafeArea").Stretch({.bottom = bannerRoom == BannerRoom::Yes ? kBannerHeight : 0});
  safeArea.Add<Ui::SafeAreaFitter>();
  constexpr float kGlideSeconds = 0.3f;
  if (bannerRoom == BannerRoom::WhileShown) safeArea.Add<BannerClearance>(0.0f);
  if (bannerRoom == BannerRoom::GlidingWhileShown) safeArea.Add<BannerClearance>(kGlideSeconds);
  return safeArea;
}

}  // namespace Brackenhold::Ui::Kit
