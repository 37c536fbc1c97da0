/*
 * Builds the level-up dialog's node tree and hands references to its parts to a LevelUpView, which
 * drives them. The body is filled in order: the avatar on its rays, the sliding progress strip,
 * the message, the rewards caption, the reward grid and a column for picture cards. The grid and
 * that column start empty; the view receives one function for tiles and one for cards, so that it
 * can fill them later. The mosaic and shop globals are dereferenced during the build, so they must
 * be set before it.
 */
#include "engine/ui/grid_layout.h"
#include "engine/ui/mask.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "meta/mosaic/model/mosaic_progress.h"
#include "meta/mosaic/screens/views/mosaic_card.h"
#include "meta/mosaic/screens/views/mosaic_views.h"
#include "social/friends/profile/views/level_up_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kAvatarSize = 220;
// Also taken off the bar's width in AddProgress, so a larger star shortens the bar by the same
// amount.
constexpr float kLevelBadgeSize = 170;
// Leaves 20 of height beyond the 170 star, so the two sizes should change together.
constexpr float kProgressHeight = 190;

/// A picture that the level grants, on the collection's own card: its number and nothing restored yet.
Node& AddPatternRewardCard(Node& container, const Meta::Mosaic::MosaicPatternCatalogEntry& entry) {
  // The same global catalog is wired into the view below, so an entry that the view takes from it
  // can be found here.
  const std::span<const Meta::Mosaic::MosaicPatternCatalogEntry> all = Meta::Mosaic::patternCatalog->AllPatterns();
  // Matches by address, not by content: entry must refer to an element of this catalog, because
  // even an equal copy would not be found.
  const auto found = std::ranges::find_if(all, [&entry](const auto& each) { return &each == &entry; });
  // Numbers count from one in catalog order: the entry at index 2 becomes 3. An entry that is not
  // found gets 0.
  const int number = found == all.end() ? 0 : static_cast<int>(found - all.begin()) + 1;
  // Empty region slots are left out of the total: five slots with one empty give 4, and the card
  // starts at 0 of 4. The pattern is dereferenced, so the entry must have one.
  const int regions = static_cast<int>(
      std::ranges::count_if(entry.pattern->Regions(), [](const auto& region) { return static_cast<bool>(region); }));
  Meta::Mosaic::MosaicCard& card = Meta::Mosaic::BuildMosaicCard(container);
  card.Initialize(entry.pattern, Meta::Mosaic::MosaicPatternProgress(entry.PatternId(), 0, regions), nullptr,
                  Meta::Mosaic::MosaicPatternAvailability::Unlocked, number, {}, {});
  return card.GetNode();
}

// References to the parts of the strip that the view needs. The nodes belong to the tree, so the
// struct can be returned by value and dropped after the wiring.
struct ProgressParts {
  Node& slide;
  Node& levelParent;
  Label& levelText;
  Slider& bar;
  Label& total;
  Node& xpParent;
};

/// The level's star beside the bar, on a strip that slides in from the side. A window a little larger than the strip
/// clips it to the card while it slides, and leaves room for the star's pulse and the slide's overshoot.
ProgressParts AddProgress(Node& body) {
  Node& holder = FixHeight(body.AddChild("ProgressHolder"), kProgressHeight);
  const Insets room{.left = kStep, .right = kStep, .top = 2 * kStep, .bottom = 2 * kStep};
  // The negative insets push the window past the holder by the room on each side, and the strip's
  // positive insets take the same room back. The strip therefore rests exactly on the holder,
  // while the mask clips at the larger edge.
  Node& window = holder.AddChild("ProgressWindow").Stretch({-room.left, -room.right, -room.top, -room.bottom});
  window.Add<Mask>();
  Node& slide = window.AddChild("ProgressParent").Stretch(room);
  MakeRow(slide, {.spacing = kStep});
  Node& levelParent = Fix(slide.AddChild("LevelParent"), Vec2(kLevelBadgeSize));
  AddEmblem(levelParent, {}, kLevelBadgeSize, kPlum).Stretch();
  Label& level = AddLabel(levelParent, "LevelText", {.type = Type::Title, .color = kCream});
  level.GetNode().Stretch();
  Node& column = Grow(AddColumn(slide, "Bar", {.spacing = kStep / 2}));
  Node& xpRow = AddRow(column, "XpRow", {.spacing = kStep / 2});
  Node& xpParent = xpRow.AddChild("XpParent");
  Fix(xpParent, Vec2(70));
  AddPicture(xpParent, Art::kXp, 70).GetNode().Stretch();
  Slider& bar = AddProgressBar(xpRow, "ProgressBar", {.color = kPlum, .height = 56});
  // The width left after the 170 star, the 70 icon and two steps. The gaps use one step in the
  // strip and half a step in this row, which leaves half a step spare. The 70 repeats the icon's
  // size above and must follow it.
  Fix(bar.GetNode(), {kDialogContentWidth - kLevelBadgeSize - 70 - 2 * kStep, 56});
  Label& total = AddLabel(column, "TotalXp", {.type = Type::Heading, .align = Side::End});
  // "3/150" reads left to right in both languages.
  total.SetLatinDigits(false);
  return {
      .slide = slide, .levelParent = levelParent, .levelText = level, .bar = bar, .total = total, .xpParent = xpParent};
}

}  // namespace

LevelUpView& BuildLevelUpView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "LevelUpView",
                {.title = "LevelUp/Title", .emblem = Icon::kStar, .color = kPlum, .dismiss = Dismiss::Never});
  Node& avatarParent = Fix(dialog.body.AddChild("AvatarParent"), Vec2(kAvatarSize));
  // The rays measure 352 against the avatar's 220, so they show 66 beyond it on each side while
  // the parent keeps the avatar's size.
  Picture& particle = AddPicture(avatarParent, Art::kRays, kAvatarSize * 1.6f, kGold.WithAlpha(0.6f));
  Pin(particle.GetNode(), Anchor::kCenter);
  Picture& avatar = AddPicture(avatarParent, Art::kAvatarDefault, kAvatarSize);
  Pin(avatar.GetNode(), Anchor::kCenter);
  const ProgressParts progress = AddProgress(dialog.body);
  LocalizedLabel& message = AddText(dialog.body, "LevelUp/Message", {.type = Type::Heading});
  LocalizedLabel& rewardText = AddText(dialog.body, "LevelUp/Rewards", {.type = Type::Caption});
  // Three tiles to a row; with four rewards, the fourth stands centred in a row of its own.
  Node& rewards = AddGrid(dialog.body, "Rewards", 3, {250, 280});
  rewards.Get<GridLayout>()->SetEvenRows(true);
  rewards.Get<GridLayout>()->SetCentreLastRow(true);
  // The pictures that the level grants stand under the tiles, on the collection's own cards, which need the width.
  Node& patterns = AddColumn(dialog.body, "PatternRewards", {.spacing = kStep});
  Node& answers = AddRow(dialog.actions, "Answers");
  const IconButtonParts share = AddIconButton(answers, "ShareButton", Icon::kShare, {.size = kButtonHeight});
  Button& claim = AddButton(answers, "ClaimButton", {.term = "General/Claim"}).button;
  Button& next = AddButton(answers, "ContinueButton", {.term = "LevelUp/Continue"}).button;
  // Designated initialisers must follow the order in which Wiring declares its fields. The fill
  // settings left out keep their defaults: 8 parts in the first fill, pitch from 1 to 2 and no
  // timing log.
  return dialog.root.Add<LevelUpView>(LevelUpView::Wiring{
      .frame = dialog.frame,
      .progressBar = progress.bar,
      .levelText = progress.levelText,
      .totalXp = progress.total,
      .rewardText = rewardText.GetNode(),
      .avatarParent = avatarParent,
      .avatar = avatar,
      .levelParent = progress.levelParent,
      .xpParent = progress.xpParent,
      .message = message,
      .progressParent = progress.slide,
      .claimButton = claim,
      .continueButton = next,
      .progressParticle = particle.GetNode(),
      .rewardContainer = rewards,
      .shopResourceReward = &Meta::Shop::BuildShopResourceReward,
      .mosaicPatternRewardTemplate = [&patterns](Node& /*rewardContainer*/,
                                                 const Meta::Mosaic::MosaicPatternCatalogEntry& entry) -> Node& {
        // The container offered by the view is ignored in favour of the wider column. The capture
        // refers to the node itself, not to a local, so it stays valid after this function returns
        // for as long as the dialog keeps that node.
        return AddPatternRewardCard(patterns, entry);
      },
      .mosaicPatternCatalog = &*Meta::Mosaic::patternCatalog,
      .mosaicPatternCollectionVariable = &*Meta::Mosaic::collectionVariable,
      .requestClaimMosaicPattern = &*Meta::Mosaic::requestClaimPattern,
      .onRewardClaimed = &*Meta::Shop::claimRewardGameEvent,
      .applauseAudio = Sounds::kApplause,
      .levelUpAudio = Sounds::kLevelUp,
      .xpGainAudio = Sounds::kTick,
      .shareButton = &share.node.Add<Ui::ShareButton>(share.button)});
}

}  // namespace Brackenhold::Social::Friends
