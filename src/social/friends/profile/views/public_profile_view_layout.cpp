/*
 * Builds the node tree of the public profile popup and hands its parts to a PublicProfileView in
 * one Wiring. The dialog's body holds three sibling states, loaded, loading and unavailable, while
 * the friend button sits apart among the dialog's actions. Small helpers build the pieces that
 * repeat, a head with its standing row and a swiper page, as well as the cards of the first page.
 * The view is added last, because its Wiring refers to parts that must exist by then.
 */
#include "social/friends/profile/views/public_profile_view.h"
#include "ui/framework/pager/tallest_page.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kAvatarSize = 170;
constexpr float kLevelSize = 84;
constexpr float kRankSize = 80;
constexpr float kCardSpacing = kStep / 2;

// The parts of one head. The loaded and the unavailable state each get their own, so filling one
// leaves the other as it was.
struct Who {
  Picture& avatar;
  Label& name;
  Node& standing;
};

/// The avatar and the name, with the player's standing on the board under the name.
Who AddWho(Node& parent, std::string name) {
  const PlayerHeadParts head = AddPlayerHead(parent, std::move(name), kAvatarSize, kStep);
  // The row starts empty; the caller adds the level, rank and score that its state shows.
  Node& standing = AddRow(head.column, "Standing", {.spacing = kStep / 2, .align = Anchor::kLeft});
  return {head.avatar, head.name, standing};
}

// The page is both a column that stacks its content and a PageView that the swiper can take;
// content goes into the returned view's node.
Ui::PageView& AddProfilePage(Node& pages, std::string name) {
  Node& page = pages.AddChild(std::move(name));
  MakeColumn(page, {.spacing = kStep, .align = Anchor::kTop});
  return page.Add<Ui::PageView>();
}

PublicProfileStatCards AddSummaryCards(Node& page) {
  Node& grid = AddStatGrid(page, "SummaryStatsContainer", kDialogContentWidth, kCardSpacing);
  // Braced initialisers run in order, so the cards enter the grid in the order written here. The
  // designators must also follow the order of the struct's fields, so moving a card means moving
  // its field too.
  return {.badgeCount = AddStatCard(grid, ProfileStat::Badges),
          .totalWinsCard = AddStatCard(grid, ProfileStat::TotalWins),
          .winRateCard = AddStatCard(grid, ProfileStat::WinRate),
          .bestStreakCard = AddStatCard(grid, ProfileStat::BestStreak),
          .totalCupsCard = AddStatCard(grid, ProfileStat::TotalCups),
          .dailyChallengesCard = AddStatCard(grid, ProfileStat::DailyChallenges),
          .averageGuessesCard = AddStatCard(grid, ProfileStat::AverageGuesses),
          .journeyLevelCard = AddStatCard(grid, ProfileStat::JourneyLevel)};
}

}  // namespace

PublicProfileView& BuildPublicProfileView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "PublicProfileView", {});

  // None of the three states is switched off here; the view picks the active one through SetState.
  Node& loaded = AddColumn(dialog.body, "Loaded", {.spacing = kStep});
  const Who who = AddWho(loaded, "Head");
  // Only the loaded head has a level. The emblem and its text both stretch over the same 84 by 84
  // box.
  Node& level = Fix(who.standing.AddChild("Level"), Vec2(kLevelSize));
  AddEmblem(level, {}, kLevelSize, kPlum).Stretch();
  Label& levelText = AddLabel(level, "LevelText", {.type = Type::Caption, .color = kCream, .size = 34});
  levelText.GetNode().Stretch();
  Leaderboards::LeaderboardRank& rank = Leaderboards::BuildLeaderboardRank(who.standing, kRankSize);
  Leaderboards::LeaderboardScore& score = Leaderboards::BuildLeaderboardScore(who.standing);

  Node& viewport = loaded.AddChild("Pages");
  CatchTouches(viewport);
  Node& pages = viewport.AddChild("Strip");
  pages.Add<RowLayout>();
  Ui::PageView& summary = AddProfilePage(pages, "Summary");
  const PublicProfileStatCards cards = AddSummaryCards(summary.GetNode());
  AddText(summary.GetNode(), "PublicProfile/ReadOnlyHint", {.type = Type::Caption})
      .GetNode()
      .SetName("SummaryReadOnlyHint");
  Ui::PageView& details = AddProfilePage(pages, "Details");
  ProfileGuessDistributionView& distribution = AddGuessDistribution(details.GetNode());
  WeeklyLeaderboardMedalPanelView& medals = AddWeeklyMedals(details.GetNode());
  // TallestPage and the swiper each take their own list of pages, so a new page has to be added to
  // both.
  viewport.Add<Ui::TallestPage>(std::vector<Ui::PageView*>{&summary, &details});
  auto& swiper = viewport.Add<Ui::PageSwiperController>(
      {.viewport = viewport, .pagesContainer = pages, .pages = {&summary, &details}});

  // The height is fixed at 3 * 170 = 510, as the spinner is the only content here.
  Node& loading = FixHeight(dialog.body.AddChild("Loading"), 3 * kAvatarSize);
  Node& spinner = Pin(AddSpinner(loading), Anchor::kCenter);

  Node& unavailable = AddColumn(dialog.body, "Unavailable", {.spacing = kStep});
  const Who missing = AddWho(unavailable, "Head");
  Leaderboards::LeaderboardRank& missingRank = Leaderboards::BuildLeaderboardRank(missing.standing, kRankSize);
  Leaderboards::LeaderboardScore& missingScore = Leaderboards::BuildLeaderboardScore(missing.standing);
  // This is only the first text: the view keeps the label, and ShowUnavailable takes the term to
  // show.
  LocalizedLabel& title =
      AddText(unavailable, std::string(PublicProfileView::UnavailableTitleTerm), {.type = Type::Paragraph});
  title.GetNode().SetName("UnavailableTitle");

  // Being outside the three states, the button is not switched along with any of them.
  PublicProfileFriendButton& friendButton = BuildPublicProfileFriendButton(dialog.actions);
  return dialog.root.Add<PublicProfileView>({.frame = dialog.frame,
                                             .loadingState = loading,
                                             .loadedState = loaded,
                                             .unavailableState = unavailable,
                                             .loadingSpinner = spinner,
                                             .avatarImage = who.avatar,
                                             .playerNameText = who.name,
                                             .leaderboardRank = rank,
                                             .leaderboardScore = score,
                                             .profileLevelText = levelText,
                                             .cards = cards,
                                             .guessDistribution = distribution,
                                             .weeklyLeaderboardMedals = medals,
                                             .unavailableAvatarImage = missing.avatar,
                                             .unavailablePlayerNameText = missing.name,
                                             .unavailableLeaderboardRank = missingRank,
                                             .unavailableLeaderboardScore = missingScore,
                                             .unavailableTitleTextTerm = title,
                                             .pageSwiperController = swiper,
                                             .friendButton = &friendButton});
}

}  // namespace Brackenhold::Social::Friends
