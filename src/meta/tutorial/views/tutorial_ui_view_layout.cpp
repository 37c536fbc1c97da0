#include "engine/ui/fitters.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/sorting_override.h"
#include "engine/ui/text_room.h"
#include "meta/tutorial/views/tutorial_ui_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

constexpr Vec2 kFullBodySize{380, 475};
constexpr float kHeadSize = 230;
constexpr Vec2 kTailSize{90, 45};
/// Just above the board's keyboard, which keeps its height on every screen.
constexpr float kAboveKeyboard = 900;
/// Lifts the middle placement so that its bubble ends above the menu's Journey button and the board's lower rows.
constexpr float kAboveCenter = 10 * kStep;
/// Below the heads-up display at the top.
constexpr float kBelowHud = 190;
/// A bubble pops up to a fifth larger than it ends, a tenth and its ease's overshoot, growing from the middle of its
/// lower or upper edge: each is narrow enough to stay on screen then.
constexpr float kPopRoom = 0.22f;

/// An invisible rectangle that only says where something goes.
Node& AddAnchor(Node& parent, std::string name, Vec2 point, Vec2 pivot, Vec2 position, Vec2 size) {
  Node& anchor = parent.AddChild(std::move(name)).SetAnchors(point, point).SetPivot(pivot);
  anchor.SetSizeDelta(size).SetPosition(position);
  return anchor.SetActive(false);
}

/// Where a bubble stands beside the guide: its corner `corner` at `position` from the same corner of the screen,
/// with its left edge at `left`.
Node& AddBubbleAnchor(Node& parent, std::string name, Vec2 corner, Vec2 position, float left) {
  const float width = (1170 - left - kStep) / (1 + kPopRoom / 2);
  const Vec2 middle{0.5f, corner.y};
  return AddAnchor(parent, std::move(name), corner, middle, position + Vec2(width / 2, 0), {width, 0});
}

std::vector<TutorialPlacement> AddPlacements(Node& area) {
  using enum TutorialPlacementId;
  using enum TutorialCharacterDisplayMode;
  const Vec2 head{kHeadSize};
  const float besideHead = kHeadSize + 2 * kStep;
  const float besideBody = kFullBodySize.x - 2 * kStep;
  return {
      // Beside the whole guide in a corner, the bubble over its shoulder, as on the menu.
      {.id = BottomLeft,
       .displayMode = FullBody,
       .characterAnchor =
           AddAnchor(area, "BottomLeftBody", Anchor::kBottomLeft, Anchor::kBottomLeft, {kStep, kStep}, kFullBodySize),
       .dialogueAnchor = AddBubbleAnchor(area, "BottomLeftBodyBubble", Anchor::kBottomLeft,
                                         {besideBody, kFullBodySize.y - 3 * kStep}, besideBody),
       .tailPoint = {0.1f, 0}},
      // Between the board's rows and its keyboard.
      {.id = BottomLeft,
       .displayMode = HeadOnly,
       .characterAnchor =
           AddAnchor(area, "BottomLeftHead", Anchor::kBottomLeft, Anchor::kBottomLeft, {kStep, kAboveKeyboard}, head),
       .dialogueAnchor = AddBubbleAnchor(area, "BottomLeftHeadBubble", Anchor::kBottomLeft,
                                         {besideHead, kAboveKeyboard + kStep}, besideHead),
       .tailPoint = {0, 0.3f},
       .tailRotation = -90},
      {.id = Center,
       .displayMode = HeadOnly,
       .characterAnchor =
           AddAnchor(area, "CenterHead", Anchor::kCenter, Anchor::kBottom, {0, kAboveCenter + 2 * kStep}, head),
       .dialogueAnchor =
           AddAnchor(area, "CenterHeadBubble", Anchor::kCenter, Anchor::kTop, {0, kAboveCenter}, {kDialogWidth, 0}),
       .defaultEnterFrom = TutorialCharacterMoveDirection::Top,
       .defaultExitTo = TutorialCharacterMoveDirection::Top,
       .tailPoint = Anchor::kTop,
       .tailRotation = 180,
       .sideBySide = TutorialStance{.characterAnchor = AddAnchor(area, "CenterHeadBeside", Anchor::kLeft, Anchor::kLeft,
                                                                 {kStep, kAboveCenter}, head),
                                    .dialogueAnchor = AddBubbleAnchor(area, "CenterHeadBesideBubble", Anchor::kLeft,
                                                                      {besideHead, kAboveCenter}, besideHead),
                                    .tailPoint = Anchor::kLeft,
                                    .tailRotation = -90}},
      {.id = TopLeft,
       .displayMode = HeadOnly,
       .characterAnchor = AddAnchor(area, "TopLeftHead", Anchor::kTopLeft, Anchor::kTopLeft, {kStep, -kBelowHud}, head),
       .dialogueAnchor =
           AddBubbleAnchor(area, "TopLeftHeadBubble", Anchor::kTopLeft, {besideHead, -kBelowHud - kStep}, besideHead),
       .tailPoint = {0, 0.7f},
       .tailRotation = -90},
  };
}

TutorialCharacterView& AddCharacter(Node& area) {
  Node& character = area.AddChild("Guide").Stretch();
  character.Add<SortingOverride>(TutorialUIView::kCharacterOrder);
  auto picture = [&character](const char* name, const Sprite& sprite) -> Picture& {
    return character.AddChild(name).Add<Picture>({.sprite = sprite, .keepAspect = true, .blocksTouch = false});
  };
  Picture& body = picture("GuideBody", Art::Guide("neutral"));
  Picture& head = picture("GuideHead", Art::GuideHead("neutral"));
  return character.Add<TutorialCharacterView>({.fullBodyUIBlock = body, .headOnlyUIBlock = head});
}

struct Bubble {
  TutorialDialogueView& view;
  Node& tail;
  Button& skipButton;
  Button& continueButton;
  Node& nextText;
};

Bubble AddBubble(Node& area) {
  Node& bubble = area.AddChild("Bubble");
  bubble.Add<Shape>({.color = kCream, .corners = kRadiusButton, .lip = kLipTile});
  MakeColumn(bubble, {.spacing = kStep, .padding = Insets::All(2 * kStep)});
  bubble.Add<SizeFitter>({.height = true});

  Node& tail = Float(bubble.AddChild("Tail")).SetPivot(Anchor::kTop).SetSizeDelta(kTailSize);
  tail.Add<Picture>({.sprite = Art::kBubbleTail, .color = kCream, .blocksTouch = false});
  tail.SendToBack();

  LocalizedLabel& text = AddText(bubble, "", {.type = Type::Paragraph, .align = Side::Start, .color = kInk});
  TextRoom& lessonRoom = text.GetNode().Add<TextRoom>();
  // Skipping stands beside going on, where the player reads, and covers no corner of the screen below. The row keeps
  // its height while either is away, and Skip its width, so that the bubble keeps its size and Skip stands at the
  // start of the row whether Next is there or not, and whatever the bubble's width.
  Node& buttons = AddRow(bubble, "Next", {.align = Anchor::kRight});
  buttons.Add<LayoutHints>({.minHeight = kTouchSize});
  constexpr float kSkipWidth = 240;
  const TextButtonParts skip = AddLinkButton(buttons, "SkipButton", "Tutorial/Skip");
  Fix(skip.button.GetNode(), {kSkipWidth, kTouchSize});
  AddSpacer(buttons);
  const TextButtonParts continueButton =
      AddButton(buttons, "ContinueButton", {.term = "Tutorial/Continue", .width = 320, .height = kTouchSize});
  auto& view = bubble.Add<TutorialDialogueView>(
      {.dialogueBlock = bubble, .localize = text, .textBlock = text.GetLabel(), .lessonRoom = lessonRoom});
  return {view, tail, skip.button, continueButton.button, continueButton.text.GetNode()};
}

}  // namespace

TutorialUIView& BuildTutorialUIView(Node& parent) {
  Node& root = parent.AddChild("TutorView").Stretch();
  // Takes every touch that no lifted target takes; a tap on it does nothing.
  Node& overlay = root.AddChild("Overlay").Stretch();
  overlay.Add<Shape>({.color = kDeep.WithAlpha(0.62f)});
  auto& overlayView = overlay.Add<TutorialOverlayView>(TutorialOverlayView::Wiring{overlay});

  Node& guide = root.AddChild("GuideLayer").Stretch();
  guide.Add<SortingOverride>(TutorialUIView::kGuideOrder);
  // The guide stands above an ad banner, as the board and the menu do, and covers no ad.
  Node& area = AddSafeArea(guide, BannerRoom::WhileShown);
  std::vector<TutorialPlacement> placements = AddPlacements(area);
  // The guide and its bubble move together, aside from what the lesson shows, anywhere above the banner and a step
  // from the top edge: the dimmed heads-up display is no more than the rest of the screen. The hand stays on its
  // target.
  Node& room = area.AddChild("GuideRoom").Stretch({.top = kStep}).SetActive(false);
  Node& group = area.AddChild("GuideGroup").Stretch();
  TutorialCharacterView& character = AddCharacter(group);
  const Bubble bubble = AddBubble(group);

  Picture& hand = area.AddChild("Hand")
                      .SetSize({190, 190})
                      .Add<Picture>({.sprite = Art::kHand, .keepAspect = true, .blocksTouch = false});
  auto& handView = hand.GetNode().Add<TutorialGuideHandView>({.handBlock = hand, .bottomBannerHeight = kBannerHeight});

  return root.Add<TutorialUIView>(TutorialUIView::Wiring{.frame = {.sendsDesignEvents = false},
                                                         .guideGroup = group,
                                                         .guideRoom = room,
                                                         .keepClearGap = kStep,
                                                         .characterView = character,
                                                         .dialogueView = bubble.view,
                                                         .guideHandView = handView,
                                                         .overlayView = overlayView,
                                                         .bubbleTail = bubble.tail,
                                                         .skipButton = bubble.skipButton,
                                                         .continueButton = bubble.continueButton,
                                                         .nextTextParent = bubble.nextText,
                                                         .placements = std::move(placements)});
}

}  // namespace Brackenhold::Meta::Tutorial
