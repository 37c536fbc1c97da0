/*
 * Builds the big prize wheel and the home button's mini wheel out of nodes, pictures and mesh
 * graphics, laid out by shares of the wheel's own size. In the big one only the face turns,
 * carrying the segments, spokes and prizes, while the rim, lamps, hub cap and needle stay on the
 * root. The parts are made first and their addresses then go to the animation controller, which is
 * in turn handed to the spin controller. Both wheels take their segment count, zero angle and
 * colours from the same place, so their faces match.
 */
#include <cmath>
#include <numbers>

#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "meta/shop/services/wheel/prize_spinner_divider_graphic.h"
#include "meta/shop/services/wheel/prize_spinner_wheel_graphic.h"
#include "meta/shop/services/wheel/views/prize_wheel.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

// The graphic and the animation controller are both given this count and the angle below; if they
// differed, the segments drawn and the ones the controller counts would part.
constexpr int kSegments = 8;
constexpr float kSegmentZeroAngle = 90;
// Shares of the wheel's size, after the rim's drawing: its lamp band, and the dark room inside it for the face.
constexpr float kLampRadius = 0.403f;
// Lamps centred at 0.403 cover 0.378 to 0.428 of the size, clear of the face, which ends at 744 /
// 2048 = 0.363.
constexpr float kLampSize = 0.05f;
constexpr float kHubSize = 0.25f;
// A prize box 0.16 high, centred here, reaches from 0.165 to 0.325: outside the hub cap, which
// ends at 0.125, and inside the face's edge at 0.363.
constexpr float kPrizeRadius = 0.245f;
constexpr float kPrizeIconSize = 0.095f;
constexpr float kNeedleWidth = 0.105f;

Vec2 OnCircle(float radius, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return radius * Vec2(std::cos(radians), std::sin(radians));
}

std::vector<Color> SegmentColors() { return {kPlum, kOrange, kTurquoise, kGreen}; }

Node& AddSquare(Node& parent, std::string name, float size) {
  return Pin(Fix(parent.AddChild(std::move(name)), Vec2(size)), Anchor::kCenter);
}

/// A wheel is a drawing that turns one way in every language: mirrored, its prizes would leave the segments that the
/// needle stops on.
Node& AddWheel(Node& parent, std::string name, float size) {
  Node& wheel = AddSquare(parent, std::move(name), size);
  HoldDirection(wheel, false);
  return wheel;
}

PrizeSpinnerLampView AddLamp(Node& ring, int index, int count, float size) {
  // Lamp 0 stands under the needle, and the numbers go round clockwise.
  const float angle = 90 - 360.f * static_cast<float>(index) / static_cast<float>(count);
  Node& lamp =
      Pin(Fix(ring.AddChild("Lamp"), Vec2(kLampSize * size)), Anchor::kCenter, OnCircle(kLampRadius * size, angle));
  // Added first, so that the glow lies behind both lamp pictures; at 2.6 times their size it
  // spills past their edges.
  Picture& glow = AddPicture(lamp, Art::kGlow, 2.6f * kLampSize * size, kGold);
  Picture& off = AddPicture(lamp, Art::kWheelLampOff, kLampSize * size);
  Picture& on = AddPicture(lamp, Art::kWheelLampOn, kLampSize * size);
  for (Picture* picture : {&glow, &off, &on}) picture->SetBlocksTouch(false);
  PrizeSpinnerLampView view;
  view.offImage = &off;
  view.onImage = &on;
  view.glowImage = &glow;
  return view;
}

// Pointers to the parts of one segment, which the scene's nodes hold. It serves only to carry them
// from AddSegment to the wiring of the controllers.
struct Segment {
  PrizeSpinnerRewardSlotView* slot;
  Node* icon;
  Group* highlight;
  ParticleEmitter* sparkles;
};

Segment AddSegment(Node& face, int index, float size) {
  // The 45 is 360 / kSegments, so the two change together. At size 900, segment 2 lands at 90 - 90
  // = 0 degrees, 220.5 units to the right of the centre.
  const Vec2 at = OnCircle(kPrizeRadius * size, kSegmentZeroAngle - 45.f * static_cast<float>(index));
  Node& glowNode = Pin(Fix(face.AddChild("Highlight"), Vec2(0.3f * size)), Anchor::kCenter, at);
  Group& highlight = glowNode.Add<Group>({.opacity = 0, .blocksTouch = false});
  AddPicture(glowNode, Art::kGlow, 0.3f * size, kCream).SetBlocksTouch(false);

  // The picture outward, the amount under it towards the hub.
  Node& slot = Pin(Fix(face.AddChild("Prize"), {0.16f * size, 0.16f * size}), Anchor::kCenter, at);
  // Empty until SetReward puts the prize's picture in.
  Picture& icon = AddPicture(slot, Sprite(), kPrizeIconSize * size);
  icon.SetBlocksTouch(false);
  Pin(icon.GetNode(), Anchor::kTop);
  Label& amount = AddLabel(slot, "Amount", {.type = Type::Action, .color = kCream, .size = kTextBody});
  Pin(Fix(amount.GetNode(), {0.16f * size, 0.06f * size}), Anchor::kBottom);
  auto& view = slot.Add<PrizeSpinnerRewardSlotView>({.icon = &icon, .amountText = &amount});

  Node& burst = Pin(Fix(face.AddChild("Sparkles"), Vec2(0.1f * size)), Anchor::kCenter, at);
  auto& sparkles = burst.Add<ParticleEmitter>(ParticleEmitter::Wiring{
      .sprite = Art::kSpark,
      .colors = {kGold, kCream, kTurquoise},
      .burst = 26,
      .lifetime = {0.5f, 0.9f},
      .size = {0.02f * size, 0.045f * size},
      .speed = {0.25f * size, 0.6f * size},
      .spin = {-180, 180},
      .drag = 2,
      .endScale = 0.3f,
  });
  return {.slot = &view, .icon = &icon.GetNode(), .highlight = &highlight, .sparkles = &sparkles};
}

}  // namespace

PrizeWheel BuildPrizeWheel(Node& parent, const PrizeWheelOptions& options) {
  const float size = options.size;
  Node& root = AddWheel(parent, "PrizeWheel", size);
  AddPicture(root, Art::kWheelRim, size).SetBlocksTouch(false);

  Node& ring = AddSquare(root, "Lamps", size);
  std::vector<PrizeSpinnerLampView> lamps;
  for (int i = 0; i < options.lampCount; ++i) lamps.push_back(AddLamp(ring, i, options.lampCount, size));

  Node& face = AddSquare(root, "Face", size);
  auto& graphic =
      AddSquare(face, "Segments", size)
          .Add<PrizeSpinnerWheelGraphic>(PrizeSpinnerWheelGraphic::Wiring{
              .segmentCount = kSegments, .segmentZeroAngle = kSegmentZeroAngle, .segmentColors = SegmentColors()});
  // Made before its picture, because the spokes need its address, and on the root after the face,
  // so that it covers the middle without turning along.
  Node& hub = AddSquare(root, "HubCap", kHubSize * size);
  AddSquare(face, "Spokes", size).Add<PrizeSpinnerDividerGraphic>({.wheel = &graphic, .centerCap = &hub});
  std::vector<Segment> segments;
  for (int i = 0; i < kSegments; ++i) segments.push_back(AddSegment(face, i, size));
  AddPicture(hub, Art::kWheelHub, kHubSize * size).SetBlocksTouch(false);

  // The needle's head stands on the rim at the top, its point reaching into the segment below.
  const float needleHeight = kNeedleWidth * size * 4 / 3;
  Node& needle =
      Pin(Fix(root.AddChild("Needle"), {kNeedleWidth * size, needleHeight}), Anchor::kTop, {0, 0.02f * size});
  needle.SetPivot({0.5f, 0.72f});
  Picture& needleImage = needle.Add<Picture>({.sprite = Art::kWheelNeedle, .keepAspect = true, .blocksTouch = false});

  PrizeSpinnerAnimationController::Wiring animation{
      .spinnerRoot = &root,
      .rotatingContent = &face,
      .centerCap = &hub,
      .needle = &needle,
      .needleImage = &needleImage,
      .useNeedlePoseSprites = true,
      .needleRestSprite = Art::kWheelNeedle,
      .needleBentLeftSprite = Art::kWheelNeedleBentLeft,
      .needleBentRightSprite = Art::kWheelNeedleBentRight,
      .segmentCount = kSegments,
      .segmentZeroAngle = kSegmentZeroAngle,
      .lamps = std::move(lamps),
      .onSfxPlayed = &*onAudioClipPlayed,
      .needleTickClip = Sounds::kWheelTick,
      .rewardRevealClip = Sounds::kWheelReveal,
      .onHapticPlayed = &*onHapticPresetPlayed,
  };
  std::vector<PrizeSpinnerRewardSlotView*> slots;
  // Entry i is segment i in all four lists, and the wiring carries nothing else to match them by.
  for (const Segment& segment : segments) {
    animation.rewardIcons.push_back(segment.icon);
    animation.segmentHighlights.push_back(segment.highlight);
    animation.segmentSparkles.push_back(segment.sparkles);
    slots.push_back(segment.slot);
  }
  // Added before the spin controller, which takes its address. The lamps and slots are moved into
  // the wirings, so the local lists are not to be used afterwards.
  auto& animator = root.Add<PrizeSpinnerAnimationController>(std::move(animation));
  auto& controller = root.Add<PrizeSpinnerController>({.animationController = &animator,
                                                       .rewardDatabase = options.database,
                                                       .oneFreeSpinPerDay = options.oneFreeSpinPerDay,
                                                       .rewardSlots = std::move(slots)});
  return {.root = root, .controller = controller, .animation = animator};
}

MiniWheel BuildMiniWheel(Node& parent, float size) {
  // The whole drawing, rim and hub cap included, hangs on the wheel node and turns with it. The
  // needle is added to the parent instead, so that it stays still.
  Node& wheel = AddWheel(parent, "MiniWheel", size);
  AddPicture(wheel, Art::kWheelRim, size).SetBlocksTouch(false);
  auto& graphic =
      AddSquare(wheel, "Segments", size)
          .Add<PrizeSpinnerWheelGraphic>(PrizeSpinnerWheelGraphic::Wiring{
              .segmentCount = kSegments, .segmentZeroAngle = kSegmentZeroAngle, .segmentColors = SegmentColors()});
  Node& hub = AddSquare(wheel, "HubCap", kHubSize * size);
  AddSquare(wheel, "Spokes", size).Add<PrizeSpinnerDividerGraphic>({.wheel = &graphic, .centerCap = &hub});
  AddPicture(hub, Art::kWheelHub, kHubSize * size).SetBlocksTouch(false);
  // Nearly twice the big needle's share. At size 84 it is 16.8 by 22.4; the height is worked out
  // from the left in floats, as 4 / 3 alone would give 1.
  const float needleWidth = 0.2f * size;
  Node& needle =
      Pin(Fix(parent.AddChild("MiniNeedle"), {needleWidth, needleWidth * 4 / 3}), Anchor::kCenter, {0, 0.46f * size});
  needle.Add<Picture>({.sprite = Art::kWheelNeedle, .keepAspect = true, .blocksTouch = false});
  return {.wheel = wheel, .needle = needle};
}

}  // namespace Brackenhold::Meta::Shop
