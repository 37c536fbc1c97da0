/*
 * Builds the node tree of the player's own profile page and wires its pieces into one ProfileView.
 * From top to bottom come the head, the tab strip and two sibling contents, Overview and Friends,
 * of which Friends starts switched off. The helpers in the unnamed namespace add their nodes and
 * hand back references or pointers, and BuildProfileView gathers these in the panel's wiring. The
 * panel is therefore added last, after the parts that it points to.
 */
#include "social/friends/profile/friends/friends_page_view.h"
#include "social/friends/profile/views/account_link_area.h"
#include "social/friends/profile/views/profile_view.h"
#include "social/friends/profile/views/profile_widgets.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kAvatarSize = 200;

// Nine cards fill three rows of three. The initializers run in the order they are written, so that
// order is also the order in which the cards join the grid. TotalCups is left out, as
// ProfileStatCards has no field for it.
ProfileStatCards AddStatCards(Node& column) {
  // The width takes in the dialog's padding on both sides, so the grid is wider than the plain
  // content width.
  Node& grid = AddStatGrid(column, "StatCards", kDialogContentWidth + 2 * kDialogPadding, kStep);
  return {.totalWinsCard = AddStatCard(grid, ProfileStat::TotalWins),
          .totalXpCard = AddStatCard(grid, ProfileStat::TotalXp),
          .winRateCard = AddStatCard(grid, ProfileStat::WinRate),
          .currentStreakCard = AddStatCard(grid, ProfileStat::CurrentStreak),
          .bestStreakCard = AddStatCard(grid, ProfileStat::BestStreak),
          .dailyChallengesCard = AddStatCard(grid, ProfileStat::DailyChallenges),
          .averageGuessesCard = AddStatCard(grid, ProfileStat::AverageGuesses),
          .journeyLevelCard = AddStatCard(grid, ProfileStat::JourneyLevel),
          .badgeCountCard = AddStatCard(grid, ProfileStat::Badges)};
}

// The status text starts on the hint term.
void AddAccountLinkArea(Node& column) {
  Shape& card = AddWell(column, "AccountLinkArea");
  Node& node = card.GetNode();
  MakeColumn(node, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  AddText(node, "Profile/Account/Title", {.type = Type::Body, .align = Side::Start});
  LocalizedLabel& status = AddText(node, std::string(AccountLinkArea::HintTerm), {.type = Type::Paragraph});
  Button& google =
      AddSecondaryButton(node, "GoogleLinkButton", {.term = "Profile/Account/LinkGoogle", .icon = Icon::kPerson});
  Button& apple =
      AddSecondaryButton(node, "AppleLinkButton", {.term = "Profile/Account/LinkApple", .icon = Icon::kPerson});
  Button& unlink = AddSecondaryButton(node, "UnlinkButton", {.term = "Profile/Account/Unlink", .icon = Icon::kExit});
  // Added after the three buttons and the status text because the wiring takes references to them.
  // The component sits on the same node that it gets as its content.
  node.Add<AccountLinkArea>(
      {.content = node, .googleButton = google, .appleButton = apple, .unlinkButton = unlink, .statusText = status});
}

// References into the node tree, in another order than PlayerHeadParts, which puts the avatar
// first.
struct Head {
  Label& name;
  Picture& avatar;
  Button& edit;
};

Head AddHead(Node& body) {
  const PlayerHeadParts head = AddPlayerHead(body, "ProfileHead", kAvatarSize, kMargin);
  // Goes into the head's column, so the button stands under the name and not beside the avatar.
  Button& edit =
      AddSecondaryButton(head.column, "EditProfileButton", {.term = "Profile/Edit", .icon = Icon::kEdit, .width = 560});
  return {head.name, head.avatar, edit};
}

ProfileTabsView& AddProfileTabs(Node& body) {
  // The order of the tabs must match ProfileTab (Overview 0, Friends 1), because ProfileTabsView
  // casts the chosen index straight to that enum.
  TabBar& tabs =
      AddTabs(body, "ProfileTabs", {{"OverviewTab", "Profile/Tab/Overview"}, {"FriendsTab", "Profile/Tab/Friends"}});
  // Index 1 is ProfileTab::Friends; both badges hang on this button.
  Node& friendsTab = tabs.ButtonAt(1).GetNode();
  Node& soon = friendsTab.AddChild("SoonBadge");
  Pin(Fix(soon, {150, 56}), Anchor::kTopRight, {-kStep, -8});
  // A corner radius of 28 is half the badge's height of 56, which makes its ends round.
  soon.Add<Shape>({.color = kRose, .corners = 28});
  AddText(soon, "Profile/Tab/Soon", {.type = Type::Caption, .color = kCream}).GetNode().Stretch();
  // The tab shows the count of requests while it can be opened; the count hides itself at none.
  Node& requests = friendsTab.AddChild("RequestsBadge").Stretch();
  const BadgeParts count = AddBadge(requests);
  // A parent that stays active, so that the count's own switch keeps working.
  requests.Add<FriendRequestsBadge>({.visual = count.node, .countText = count.count});
  // Sits on the tab bar's own node and shows one of the two badges at a time: "soon" while friends
  // are unavailable, the requests otherwise.
  return tabs.GetNode().Add<ProfileTabsView>({.tabs = tabs, .soonBadge = soon, .requestsBadge = requests});
}

}  // namespace

ProfileView& BuildProfileView(Node& parent) {
  const Page page = AddPage(parent, "ProfileView", "Profile/Title");
  const Head head = AddHead(page.body);
  ProfileTabsView& tabs = AddProfileTabs(page.body);
  Node& overview = GrowTall(page.body.AddChild("Overview"));
  ScrollView& scroll = AddScrollList(overview, "OverviewList", kMargin);
  scroll.GetNode().Stretch();
  Node& list = scroll.Content();
  // Filled by the callback below. AddLockedStatistics calls it before it returns, so capturing
  // these locals by reference holds and both are set when the wiring copies them.
  ProfileStatCards cards;
  ProfileGuessDistributionView* distribution = nullptr;
  AddLockedStatistics(list, "Profile/Statics/Title", [&](Node& column) {
    cards = AddStatCards(column);
    distribution = &AddGuessDistribution(column);
  });
  WeeklyLeaderboardMedalPanelView& medals = AddWeeklyMedals(list);
  AddAccountLinkArea(list);
  const TextButtonParts share =
      AddSecondaryButton(list, "ShareButton", {.term = "Profile/Share", .icon = Icon::kShare});
  Node& friends = GrowTall(page.body.AddChild("Friends"));
  const FriendsPageParts friendsPage = BuildFriendsPage(friends);
  // Matches ProfileTabsView, whose current tab starts as Overview. The friends page is built first
  // and switched off afterwards.
  friends.SetActive(false);
  // The data variables are dereferenced here, so they must exist before the page is built.
  return page.root.Add<ProfileView>({.frame = page.frame,
                                     .profileVariable = *playerProfileVariable,
                                     .progressionVariable = *Game::progressionVariable,
                                     .playerLevelInfoVariable = &*Game::playerLevelInfoVariable,
                                     .statsDataReference = *Game::statsVariable,
                                     .nameText = head.name,
                                     .avatarBlock = head.avatar,
                                     .editProfileButtons = {&head.edit},
                                     .cards = cards,
                                     .guessDistribution = distribution,
                                     .weeklyLeaderboardMedals = &medals,
                                     .shareButton = &share.node.Add<Ui::ShareButton>(share.button),
                                     .tabs = tabs,
                                     .overviewContent = {&overview},
                                     .friendsContent = friends,
                                     .referralRewardAmount = &friendsPage.referralReward});
}

}  // namespace Brackenhold::Social::Friends
