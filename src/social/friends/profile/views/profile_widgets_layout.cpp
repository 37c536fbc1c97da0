/*
 * Builds the node trees of the widgets that the profile screens share: stat cards and their grid,
 * the locked statistics block, the player's head, the guess chart and the weekly medals. Each
 * builder adds its nodes under the parent it is given and returns the component or parts that a
 * screen wires up, except for the locked block, which returns nothing and lets a callback fill it.
 * Labels for figures are made without a value; the view components write them later. Child order
 * matters throughout, since it sets the place in a row or column and what is drawn on top.
 */
#include "engine/ui/layout_hints.h"
#include "game/content/unlockable_content.h"
#include "social/friends/profile/views/profile_widgets.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kBarRowHeight = 54;
// Guesses 1 to 5 have a row each and the sixth stands for 6 or more. SetDistribution follows the
// number of rows, so this constant alone sets where "or more" begins.
constexpr int kDistributionRows = 6;

// TotalWins and TotalCups both show a trophy, the first from Icon and the second from Art.
Symbol IconOf(ProfileStat stat) {
  switch (stat) {
    case ProfileStat::TotalWins: return Icon::kTrophy;
    case ProfileStat::TotalXp: return Art::kXp;
    case ProfileStat::WinRate: return Icon::kChart;
    case ProfileStat::CurrentStreak: return Icon::kFlame;
    case ProfileStat::BestStreak: return Icon::kStar;
    case ProfileStat::TotalCups: return Art::kTrophy;
    case ProfileStat::DailyChallenges: return Icon::kCalendar;
    case ProfileStat::AverageGuesses: return Icon::kTarget;
    case ProfileStat::JourneyLevel: return Icon::kFlag;
    case ProfileStat::Badges: return Art::kMedalGold;
  }
  // Reached only by a value outside the enum, as the switch has no default.
  return {};
}

}  // namespace

// Three cards and the two gaps between them fill the width exactly: 960 with a spacing of 30 gives
// cards of 300.
Node& AddStatGrid(Node& parent, std::string name, float width, float spacing) {
  return AddGrid(parent, std::move(name), 3, {(width - 2 * spacing) / 3, kStatCardHeight}, spacing);
}

// The enum's name serves as the node's name and as the end of the caption's term: TotalWins reads
// "Profile/Statics/TotalWins". Renaming an entry therefore needs its term renamed too. The result
// is a pointer because the cards are optional in the views' wiring; here it is never null.
ProfileStatCardView* AddStatCard(Node& grid, ProfileStat stat) {
  const std::string name = EnumName(stat);
  Shape& well = AddWell(grid, name);
  MakeColumn(well.GetNode(), {.spacing = kStep / 4, .padding = Insets::All(kStep / 2)});
  AddSymbol(well.GetNode(), IconOf(stat), 56, kGold);
  Label& value = AddLabel(well.GetNode(), "Value", {.type = Type::Heading});
  AddText(well.GetNode(), "Profile/Statics/" + name, {.type = Type::Caption});
  return &well.GetNode().Add<ProfileStatCardView>(value);
}

void AddLockedStatistics(Node& parent, std::string titleTerm, const std::function<void(Node& column)>& fill) {
  Node& block = AddColumn(parent, "Statistics", {.spacing = kMargin});
  // Above the shade, so that a locked block still says what it keeps, and no letter of it shows at the shade's
  // rounded corner.
  AddText(block, std::move(titleTerm), {.type = Type::Heading, .align = Side::Start});
  Node& covered = AddColumn(block, "Covered", {.spacing = kMargin});
  // Runs before this function returns, so the callback may capture the caller's locals by
  // reference.
  fill(covered);
  // Last, so that it covers what stands before it.
  Node& shadeNode = covered.AddChild("Shade").Stretch();
  // Keeps the column from laying the shade out as one more row, so that it can stretch over the
  // whole column.
  shadeNode.Add<LayoutHints>({.ignoreLayout = true});
  // Opaque, so that the lock and its level stand clear of the figures below.
  Shape& shade = shadeNode.Add<Shape>({.color = kNight, .corners = kRadiusDialog, .blocksTouch = false});
  // The shade is a column of its own, with the lock above the text of the opening level.
  MakeColumn(shadeNode, {.spacing = kStep});
  // The fixed slot gives the lock its size, as the picture itself only stretches to its parent.
  Node& lockSlot = Fix(shadeNode.AddChild("LockSlot"), Vec2(180));
  Picture& lock = lockSlot.AddChild("Lock").Stretch().Add<Picture>(
      {.sprite = Art::kLock, .keepAspect = true, .blocksTouch = false});
  LocalizedLabel& lockText = AddText(shadeNode, "Stats/UnlockAtLevel", {.type = Type::Body});
  // Must come before ProfileStatsContainer, which looks this component up on the same node in
  // OnCreated.
  block.Add<Game::UnlockableContent>({.contentName = Game::ContentName::Statistics});
  block.Add<ProfileStatsContainer>(Game::LockCover{shade, lock, lockText, Art::kLockOpen});
}

// The name's column is returned so that a caller can add to it, as the own profile does with its
// edit button.
PlayerHeadParts AddPlayerHead(Node& parent, std::string name, float avatarSize, float spacing) {
  Node& row = AddRow(parent, std::move(name), {.spacing = spacing, .align = Anchor::kLeft});
  Picture& avatar = AddPicture(row, Art::kAvatarDefault, avatarSize);
  avatar.GetNode().SetName("Avatar");
  // Grows over the width that the avatar leaves, which gives a long name its limit before the
  // ellipsis.
  Node& column = Grow(AddColumn(row, "Who", {.spacing = kStep / 2, .align = Anchor::kLeft}));
  // The name is a player's: it reads tags only for the digits that it keeps Latin.
  Label& label =
      AddLabel(column, "NameText", {.type = Type::Title, .align = Side::Start, .tags = true, .ellipsis = true});
  return {avatar, label, column};
}

// Rows are pushed in the order of the guesses, so index 0 is guess 1, as SetDistribution expects.
ProfileGuessDistributionView& AddGuessDistribution(Node& column) {
  Shape& card = AddWell(column, "GuessDistribution");
  Node& node = card.GetNode();
  MakeColumn(node, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  AddText(node, "Profile/Statics/GuessDistribution", {.type = Type::Body, .align = Side::Start});
  ProfileGuessDistributionView::Wiring wiring;
  for (int i = 0; i < kDistributionRows; ++i) {
    Node& row = FixHeight(AddRow(node, "Row" + std::to_string(i + 1), {.spacing = kStep / 2}), kBarRowHeight);
    Label& guess = AddLabel(row, "Guess", {.type = Type::Body, .color = kMute});
    const bool orMore = i + 1 == kDistributionRows;
    guess.SetText(orMore ? std::to_string(i + 1) + "+" : std::to_string(i + 1));
    // "6 or more" is laid out as a line of the game's language: a Persian line puts the plus after the digit, where
    // a left-to-right one would read "plus six" to a Persian reader.
    if (orMore) {
      // The lambda refers to the label in the node tree and not to a local of this loop, so it can
      // still run when the language changes later.
      FollowDirection(guess.GetNode(), {&guess, [&guess](bool rightToLeft) { guess.SetRightToLeft(rightToLeft); }});
    }
    // The same width in each row lines up the starts of the tracks, though "6+" is wider than "1".
    // The value's fixed 90 does the same for their ends.
    Fix(guess.GetNode(), {70, kBarRowHeight});
    Node& track = Grow(row.AddChild("Track"));
    FixHeight(track, kBarRowHeight);
    // With a size delta of 0 the bar is exactly as wide as the span of its anchors, which starts
    // at nothing and which SetDistribution widens.
    Node& fill = track.AddChild("Fill").SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f}).SetSizeDelta({0, 0});
    // This colour lasts until the first SetDistribution, which paints the bar in the regular or
    // the highest colour.
    Shape& bar = fill.Add<Shape>({.color = kTurquoise, .corners = kRadiusKey});
    // The bar grows from where the language starts a row.
    FollowDirection(track, {&fill, [&fill](bool rightToLeft) {
                              // The pivot is also a signal: SetDistribution takes an x above 0.5
                              // to mean that the bar starts at the right. Anchors and pivot must
                              // change together.
                              fill.SetAnchors({rightToLeft ? 1.f : 0.f, 0}, {rightToLeft ? 1.f : 0.f, 1})
                                  .SetPivot({rightToLeft ? 1.f : 0.f, 0.5f});
                            }});
    Label& value = AddLabel(row, "Value", {.type = Type::Body});
    Fix(value.GetNode(), {90, kBarRowHeight});
    wiring.rows.push_back({fill, bar, value});
  }
  return node.Add<ProfileGuessDistributionView>(std::move(wiring));
}

// The podium and the best rank are both built here, and SetCounts later decides which of them
// shows.
WeeklyLeaderboardMedalPanelView& AddWeeklyMedals(Node& column) {
  Shape& card = AddWell(column, "WeeklyMedals");
  Node& node = card.GetNode();
  MakeColumn(node, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  LocalizedLabel& title = AddText(node, "Profile/WeeklyMedals", {.type = Type::Body, .align = Side::Start});
  Node& podium = FixHeight(AddRow(node, "Podium", {.spacing = kStep}), 150);
  // Each medal reuses ProfileStatCardView as a plain holder for its count.
  const auto medal = [&podium](std::string name, const Artwork& art) -> ProfileStatCardView& {
    Node& cell = AddRow(podium, std::move(name), {.spacing = kStep / 3});
    AddPicture(cell, art, 90);
    Label& count = AddLabel(cell, "Count", {.type = Type::Heading});
    return cell.Add<ProfileStatCardView>(count);
  };
  ProfileStatCardView& gold = medal("Gold", Art::kMedalGold);
  ProfileStatCardView& silver = medal("Silver", Art::kMedalSilver);
  ProfileStatCardView& bronze = medal("Bronze", Art::kMedalBronze);
  Node& best = AddRow(node, "BestRank", {.spacing = kStep / 2});
  AddIcon(best, Icon::kTrophy, 70, kGold);
  Label& bestRank = AddLabel(best, "BestRankText", {.type = Type::Heading});
  // The title is wired as well because its term changes when there is a best rank but no medal.
  return node.Add<WeeklyLeaderboardMedalPanelView>({.podium = podium,
                                                    .goldCountText = gold,
                                                    .silverCountText = silver,
                                                    .bronzeCountText = bronze,
                                                    .besRankText = bestRank,
                                                    .bestRankContent = best,
                                                    .titleLocalize = title});
}

}  // namespace Brackenhold::Social::Friends
