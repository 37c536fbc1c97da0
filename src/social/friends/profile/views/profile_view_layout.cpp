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
constexpr float kCardHeight = 190;
constexpr float kBarRowHeight = 54;
constexpr int kDistributionRows = 6;

ProfileStatCardView* AddCard(Node& grid, std::string name, const Symbol& icon, std::string captionTerm) {
  Shape& well = AddWell(grid, std::move(name));
  MakeColumn(well.GetNode(), {.spacing = kStep / 4, .padding = Insets::All(kStep / 2)});
  AddSymbol(well.GetNode(), icon, 56, kGold);
  Label& value = AddLabel(well.GetNode(), "Value", {.type = Type::Heading, .color = kCream});
  AddText(well.GetNode(), std::move(captionTerm), {.type = Type::Caption});
  return &well.GetNode().Add<ProfileStatCardView>(value);
}

ProfileStatCards AddStatCards(Node& column) {
  AddText(column, "Profile/Statics/Title", {.type = Type::Heading, .align = Side::Start});
  const float width = kDialogContentWidth + 2 * kDialogPadding;
  Node& grid = AddGrid(column, "StatCards", 3, {(width - 2 * kStep) / 3, kCardHeight});
  return {.totalWinsCard = AddCard(grid, "TotalWins", Icon::kTrophy, "Profile/Statics/TotalWins"),
          .totalXpCard = AddCard(grid, "TotalXp", Art::kXp, "Profile/Statics/TotalXp"),
          .winRateCard = AddCard(grid, "WinRate", Icon::kChart, "Profile/Statics/WinRate"),
          .currentStreakCard = AddCard(grid, "CurrentStreak", Icon::kFlame, "Profile/Statics/CurrentStreak"),
          .bestStreakCard = AddCard(grid, "BestStreak", Icon::kStar, "Profile/Statics/BestStreak"),
          .dailyChallengesCard = AddCard(grid, "DailyChallenges", Icon::kCalendar, "Profile/Statics/DailyChallenges"),
          .averageGuessesCard = AddCard(grid, "AverageGuesses", Icon::kTarget, "Profile/Statics/AverageGuesses"),
          .journeyLevelCard = AddCard(grid, "JourneyLevel", Icon::kFlag, "Profile/Statics/JourneyLevel"),
          .badgeCountCard = AddCard(grid, "Badges", Art::kMedalGold, "Profile/Statics/Badges")};
}

ProfileGuessDistributionView& AddDistribution(Node& column) {
  Shape& card = AddWell(column, "GuessDistribution");
  Node& node = card.GetNode();
  MakeColumn(node, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  AddText(node, "Profile/Statics/GuessDistribution", {.type = Type::Body, .align = Side::Start});
  ProfileGuessDistributionView::Wiring wiring;
  for (int i = 0; i < kDistributionRows; ++i) {
    Node& row = FixHeight(AddRow(node, "Row" + std::to_string(i + 1), {.spacing = kStep / 2}), kBarRowHeight);
    Label& guess = AddLabel(row, "Guess", {.type = Type::Body, .color = kMute});
    guess.SetText(i + 1 == kDistributionRows ? std::to_string(i + 1) + "+" : std::to_string(i + 1));
    Fix(guess.GetNode(), {70, kBarRowHeight});
    Node& track = Grow(row.AddChild("Track"));
    FixHeight(track, kBarRowHeight);
    Node& fill = track.AddChild("Fill").SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f}).SetSizeDelta({0, 0});
    Shape& bar = fill.Add<Shape>({.color = kTurquoise, .corners = kRadiusKey});
    // The bar grows from where the language starts a row.
    FollowDirection(track, {&fill, [&fill](bool rightToLeft) {
                              fill.SetAnchors({rightToLeft ? 1.f : 0.f, 0}, {rightToLeft ? 1.f : 0.f, 1})
                                  .SetPivot({rightToLeft ? 1.f : 0.f, 0.5f});
                            }});
    Label& value = AddLabel(row, "Value", {.type = Type::Body, .color = kCream});
    Fix(value.GetNode(), {90, kBarRowHeight});
    wiring.rows.push_back({fill, bar, value});
  }
  return node.Add<ProfileGuessDistributionView>(std::move(wiring));
}

WeeklyLeaderboardMedalPanelView& AddMedals(Node& column) {
  Shape& card = AddWell(column, "WeeklyMedals");
  Node& node = card.GetNode();
  MakeColumn(node, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  LocalizedLabel& title = AddText(node, "Profile/WeeklyMedals", {.type = Type::Body, .align = Side::Start});
  Node& podium = FixHeight(AddRow(node, "Podium", {.spacing = kStep}), 150);
  const auto medal = [&podium](std::string name, const Artwork& art) -> ProfileStatCardView& {
    Node& cell = AddRow(podium, std::move(name), {.spacing = kStep / 3});
    AddPicture(cell, art, 90);
    Label& count = AddLabel(cell, "Count", {.type = Type::Heading, .color = kCream});
    return cell.Add<ProfileStatCardView>(count);
  };
  ProfileStatCardView& gold = medal("Gold", Art::kMedalGold);
  ProfileStatCardView& silver = medal("Silver", Art::kMedalSilver);
  ProfileStatCardView& bronze = medal("Bronze", Art::kMedalBronze);
  Node& best = AddRow(node, "BestRank", {.spacing = kStep / 2});
  AddIcon(best, Icon::kTrophy, 70, kGold);
  Label& bestRank = AddLabel(best, "BestRankText", {.type = Type::Heading, .color = kCream});
  return node.Add<WeeklyLeaderboardMedalPanelView>({.podium = podium,
                                                    .goldCountText = gold,
                                                    .silverCountText = silver,
                                                    .bronzeCountText = bronze,
                                                    .besRankText = bestRank,
                                                    .bestRankContent = best,
                                                    .titleLocalize = title});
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
  ProfileGuessDistributionView& distribution = AddDistribution(list);
  WeeklyLeaderboardMedalPanelView& medals = AddMedals(list);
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
