// The strip of the month's badges: the bar with its three marks, and a card for each badge.
#include "meta/daily/views/daily_challenge_collectible_view_layout.h"

#include "engine/ui/slider.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {
namespace {

using namespace Ui::Kit;

// Three cards of 320 add up to the bar's 960, so the row of cards is wider than the bar by its two
// gaps.
constexpr float kBarWidth = 960;
constexpr float kBarHeight = 36;
constexpr float kCardWidth = 320;
constexpr float kCardHeight = 240;
/// Where the marks stand on the bar: each badge gets its own piece of it.
constexpr float kMarks[] = {0.22f, 0.58f, 1.0f};

// Both anchors share one point, so the mark keeps its fixed size and stands at a fraction of the
// track: 0.22 of 960 is 211.2 from the left. At the very end it moves 5 back, half its width of
// 10, to stay within the track. GetMarkerPosition later reads these places, so moving a mark also
// moves the progress pieces.
Node& AddMark(Node& track, std::string name, float at) {
  Node& mark = Float(Fix(track.AddChild(std::move(name)), {10, kBarHeight + 16}));
  mark.SetAnchors({at, 0.5f}, {at, 0.5f}).SetPosition({at == 1.0f ? -5.0f : 0.0f, 0});
  mark.Add<Shape>({.color = Theme::kCream, .corners = Corners::Round()});
  return mark;
}

// Gives back the round node to be moved and, through `number`, the label inside it. The caller's
// pointer is set here and may be used only after this call.
Node& AddIndicator(Node& parent, std::string name, Color color, Label*& number) {
  Node& node = Float(Fix(parent.AddChild(std::move(name)), Vec2(64)));
  node.Add<Shape>({.color = color, .corners = Corners::Round(), .outlineWidth = 5, .outlineColor = Theme::kCream});
  number = &AddLabel(node, "Wins", {.type = Type::Caption, .color = Theme::kCream});
  number->GetNode().Stretch();
  return node;
}

// Builds one card as a button with a column in it: the badge on top, the wins text, then the
// state. It holds no tier or reward; those come later, through RewardCard's Initialize.
RewardCard& AddCard(Node& row, std::string name) {
  Node& node = Fix(row.AddChild(std::move(name)), {kCardWidth, kCardHeight});
  const ButtonParts parts = Dress(node.Add<Button>(), {.color = Theme::kCard, .radius = Theme::kRadiusTile});
  MakeColumn(parts.content, {.spacing = Theme::kStep / 3, .padding = Insets::All(Theme::kStep / 2)});
  Node& top = FixHeight(parts.content.AddChild("Top"), 96);
  // Rays, ring and badge are floated and pinned to the same centre, so they lie over each other
  // instead of taking turns in a row. Their sizes of 150, 112 and 92 leave the ring and the rays
  // showing around the badge.
  Node& rays = Float(Fix(top.AddChild("Rays"), Vec2(150)));
  Pin(rays, Anchor::kCenter);
  AddPicture(rays, Art::kGlow, 150, Theme::kGold);
  auto& rotator = rays.Add<Ui::ObjectRotator>({.rotationSpeed = 40});
  Node& glow = Float(Fix(top.AddChild("Claimable"), Vec2(112)));
  Pin(glow, Anchor::kCenter);
  glow.Add<Shape>({.color = Theme::kGold, .corners = Corners::Round(), .outlineWidth = 8, .hollow = true});
  Badge& badge = AddBadgePicture(top, "Badge", 92);
  Pin(Float(badge.GetNode()), Anchor::kCenter);
  Label& wins = AddLabel(parts.content, "WinsText", {.type = Type::Caption, .color = Theme::kCream});
  // Chest and check mark share one slot of 56, so the card keeps its height whichever of them is
  // shown.
  Node& state = FixHeight(parts.content.AddChild("State"), 56);
  Picture& chest = AddPicture(state, Art::kChest, 56);
  Pin(Float(chest.GetNode()), Anchor::kCenter);
  Label& check = AddIcon(state, Icon::kCheckCircle, 56, Theme::kGreen);
  Pin(Float(check.GetNode()), Anchor::kCenter);
  // Hangs on the card's node rather than in the button's column, and starts inactive, so it takes
  // no part in the visible layout.
  Node& rewards = node.AddChild("Rewards");
  rewards.SetActive(false);
  // The card keeps to the parts made above, so each part named here has to be built before this
  // call.
  return node.Add<RewardCard>({.winsText = wins,
                               .chestImage = chest.GetNode(),
                               .checkmarkImage = check.GetNode(),
                               .rewardButton = parts.button,
                               .claimableIndicator = glow,
                               .objectRotator = rotator,
                               .badge = badge,
                               .rewardContainer = rewards});
}

}  // namespace

DailyChallengeCollectibleView& AddDailyChallengeCollectibleView(Node& parent, Node& showOffLayer, Node& album) {
  Node& strip = AddColumn(parent, "MonthlyProgress", {.spacing = Theme::kStep});

  // The bar is 40 taller than its track, which leaves room for the marks, 16 taller than the
  // track, and part of the indicators.
  Node& bar = Fix(strip.AddChild("ProgressBar"), {kBarWidth, kBarHeight + 40});
  Node& track = bar.AddChild("Track");
  track.SetAnchors({0, 0.5f}, {1, 0.5f}).SetSizeDelta({0, kBarHeight});
  track.Add<Shape>({.color = Theme::kDeep, .corners = Corners::Round()});
  Node& plusFill = track.AddChild("PlusFill");
  // Starts with both horizontal anchors at 0 and so without width. UpdateMonthProgress moves the
  // right anchor to the Plus fraction.
  plusFill.SetAnchors({0, 0}, {0, 1}).SetSizeDelta({0, 0});
  plusFill.Add<Shape>({.color = Theme::kPlum, .corners = Corners::Round()});
  // Stretched over the whole track; the slider takes it as its fill and shows the Normal wins with
  // it. The Plus fill is not tied to the slider.
  Node& fill = track.AddChild("Fill").Stretch();
  fill.Add<Shape>({.color = Theme::kTurquoise.WithAlpha(0.85f), .corners = Corners::Round()});
  // The bar fills from the left in Persian too.
  auto& slider = bar.Add<Slider>({.fill = &fill});
  Node& bronze = AddMark(track, "BronzeMarker", kMarks[0]);
  Node& silver = AddMark(track, "SilverMarker", kMarks[1]);
  Node& gold = AddMark(track, "GoldMarker", kMarks[2]);
  Label* normalWins = nullptr;
  Label* plusWins = nullptr;
  // The indicators are children of the bar and not of the track, which is why PlaceIndicator goes
  // through world space. The Plus one is added first, ahead of the Normal one among the bar's
  // children.
  Node& plusIndicator = AddIndicator(bar, "PlusIndicator", Theme::kPlum, plusWins);
  Node& indicator = AddIndicator(bar, "CurrentIndicator", Theme::kTurquoise, normalWins);

  // The order is kept so that Bronze stays at the left, in step with a bar that fills from the
  // left.
  Node& cards = AddRow(strip, "RewardCards", {.spacing = Theme::kStep, .keepOrder = true});
  RewardCard& bronzeCard = AddCard(cards, "BronzeCard");
  RewardCard& silverCard = AddCard(cards, "SilverCard");
  RewardCard& goldCard = AddCard(cards, "GoldCard");
  // Has to be there before the view, whose constructor registers the three cards with it.
  auto& handler = strip.Add<ClaimBadgeHandler>({.badgeShowOffTransform = showOffLayer, .badgeButtonRect = album});
  // The cards go in as Bronze, Silver, Gold, since the view takes the array index as the tier.
  // Both label pointers were filled by AddIndicator above, so they can be dereferenced here.
  return strip.Add<DailyChallengeCollectibleView>({.monthProgressBar = slider,
                                                   .progressText = *normalWins,
                                                   .plusProgressText = *plusWins,
                                                   .currentProgressIndicator = indicator,
                                                   .plusProgressIndicator = plusIndicator,
                                                   .plusProgressFill = plusFill,
                                                   .collectibleProgressTrack = track,
                                                   .bronzeProgressMarker = bronze,
                                                   .silverProgressMarker = silver,
                                                   .goldProgressMarker = gold,
                                                   .rewardCards = {&bronzeCard, &silverCard, &goldCard},
                                                   .claimBadgeHandler = handler});
}

}  // namespace Brackenhold::Meta::Daily
