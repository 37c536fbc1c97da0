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

ProfileStatCards AddStatCards(Node& column) {
  AddText(column, "Profile/Statics/Title", {.type = Type::Heading, .align = Side::Start});
  const float width = kDialogContentWidth + 2 * kDialogPadding;
  Node& grid = AddGrid(column, "StatCards", 3, {(width - 2 * kStep) / 3, kStatCardHeight});
  return {
      .totalWinsCard = AddStatCard(grid, "TotalWins", Icon::kTrophy, "Profile/Statics/TotalWins"),
      .totalXpCard = AddStatCard(grid, "TotalXp", Art::kXp, "Profile/Statics/TotalXp"),
      .winRateCard = AddStatCard(grid, "WinRate", Icon::kChart, "Profile/Statics/WinRate"),
      .currentStreakCard = AddStatCard(grid, "CurrentStreak", Icon::kFlame, "Profile/Statics/CurrentStreak"),
      .bestStreakCard = AddStatCard(grid, "BestStreak", Icon::kStar, "Profile/Statics/BestStreak"),
      .dailyChallengesCard = AddStatCard(grid, "DailyChallenges", Icon::kCalendar, "Profile/Statics/DailyChallenges"),
      .averageGuessesCard = AddStatCard(grid, "AverageGuesses", Icon::kTarget, "Profile/Statics/AverageGuesses"),
      .journeyLevelCard = AddStatCard(grid, "JourneyLevel", Icon::kFlag, "Profile/Statics/JourneyLevel"),
      .badgeCountCard = AddStatCard(grid, "Badges", Art::kMedalGold, "Profile/Statics/Badges")};
}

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
  node.Add<AccountLinkArea>(
      {.content = node, .googleButton = google, .appleButton = apple, .unlinkButton = unlink, .statusText = status});
}

struct Head {
  Label& name;
  Picture& avatar;
  Button& edit;
};

Head AddHead(Node& body) {
  Node& row = AddRow(body, "ProfileHead", {.spacing = kMargin, .align = Anchor::kLeft});
  Picture& avatar = AddPicture(row, Art::kAvatarDefault, kAvatarSize);
  avatar.GetNode().SetName("Avatar");
  Node& column = Grow(AddColumn(row, "Who", {.spacing = kStep / 2, .align = Anchor::kLeft}));
  // A name's own digits stay as they were typed.
  Label& name =
      AddLabel(column, "NameText", {.type = Type::Title, .align = Side::Start, .latinDigits = true, .ellipsis = true});
  Button& edit =
      AddSecondaryButton(column, "EditProfileButton", {.term = "Profile/Edit", .icon = Icon::kEdit, .width = 420});
  return {name, avatar, edit};
}

ProfileTabsView& AddProfileTabs(Node& body) {
  TabBar& tabs =
      AddTabs(body, "ProfileTabs", {{"OverviewTab", "Profile/Tab/Overview"}, {"FriendsTab", "Profile/Tab/Friends"}});
  Node& friendsTab = tabs.ButtonAt(1).GetNode();
  Node& soon = friendsTab.AddChild("SoonBadge");
  Pin(Fix(soon, {150, 56}), Anchor::kTopRight, {-kStep, -8});
  soon.Add<Shape>({.color = kRose, .corners = 28});
  AddText(soon, "Profile/Tab/Soon", {.type = Type::Caption, .color = kCream}).GetNode().Stretch();
  // The tab shows the count of requests while it can be opened; the count hides itself at none.
  Node& requests = friendsTab.AddChild("RequestsBadge").Stretch();
  const BadgeParts count = AddBadge(requests);
  // A parent that stays active, so that the count's own switch keeps working.
  requests.Add<FriendRequestsBadge>({.visual = count.node, .countText = count.count});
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
  const ProfileStatCards cards = AddStatCards(list);
  ProfileGuessDistributionView& distribution = AddGuessDistribution(list);
  WeeklyLeaderboardMedalPanelView& medals = AddWeeklyMedals(list);
  AddAccountLinkArea(list);
  const TextButtonParts share =
      AddSecondaryButton(list, "ShareButton", {.term = "Profile/Share", .icon = Icon::kShare});
  Node& friends = GrowTall(page.body.AddChild("Friends"));
  BuildFriendsPage(friends);
  friends.SetActive(false);
  return page.root.Add<ProfileView>({.frame = page.frame,
                                     .profileVariable = *playerProfileVariable,
                                     .progressionVariable = *Game::progressionVariable,
                                     .playerLevelInfoVariable = &*Game::playerLevelInfoVariable,
                                     .statsDataReference = *Game::statsVariable,
                                     .nameText = head.name,
                                     .avatarBlock = head.avatar,
                                     .editProfileButtons = {&head.edit},
                                     .cards = cards,
                                     .guessDistribution = &distribution,
                                     .weeklyLeaderboardMedals = &medals,
                                     .shareButton = &share.node.Add<Ui::ShareButton>(share.button),
                                     .tabs = tabs,
                                     .overviewContent = {&overview},
                                     .friendsContent = friends});
}

}  // namespace Brackenhold::Social::Friends
