/*
 * Builds the node tree of the leaderboard page and of its deck tab. BuildLeaderboardList fills a
 * column from top to bottom and gathers pointers to what it made in a LeaderboardListParts.
 * BuildLeaderboardPage wraps that in a callback which adds the HUD and hands the completed
 * references to the LeaderboardView through SetContent. BuildLeaderboardTab stands apart from both
 * and is tied to the page only by the content name they share.
 */
#include "app/home/deck_button.h"
#include "game/resources/views/resource_counters.h"
#include "social/leaderboards/screens/manager/leaderboard_snapshot_history.h"
#include "social/leaderboards/screens/views/leaderboard_layouts.h"
#include "social/leaderboards/screens/views/leaderboard_view.h"
#include "ui/kit/kit.h"
#include "ui/kit/tab_page.h"

namespace Brackenhold::Social::Leaderboards {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

inline constexpr Artwork kLeaderboardTabArt{"art/leaderboards/leaderboard_tab.svg"};

}  // namespace

// The order of the calls is the order of the rows on screen. The returned references are plain
// pointers into the tree under `column`, so they are good only while those nodes live.
LeaderboardListParts BuildLeaderboardList(Node& column) {
  // The categories, each board's name in short.
  Node& categories = FixHeight(AddRow(column, "Categories", {.spacing = kStep / 3}), kTouchSize);
  const auto category = [&categories](std::string name, std::string term) {
    LeaderboardTabButton& tab = BuildLeaderboardTabButton(categories, std::move(name), std::move(term));
    Grow(tab.GetNode());
    return &tab;
  };
  LeaderboardListParts parts;
  parts.references.WeeklyCategoryButton = category("WeeklyCategoryButton", "Leaderboard/Category/Weekly");
  parts.references.OverallXpCategoryButton = category("OverallXpCategoryButton", "Leaderboard/Category/OverallXp");
  parts.references.MarathonCategoryButton = category("MarathonCategoryButton", "Leaderboard/Category/Marathon");
  parts.references.DailyChallengeCategoryButton =
      category("DailyChallengeCategoryButton", "Leaderboard/Category/DailyChallenge");
  parts.references.JourneyLevelCategoryButton =
      category("JourneyLevelCategoryButton", "Leaderboard/Category/JourneyLevel");

  // The scopes, and the countdown to the week's end.
  Node& scopes = FixHeight(AddRow(column, "Scopes", {.spacing = kStep / 2}), kTouchSize);
  // The tabs get a row of their own inside Scopes, so that they grow into the width the timer
  // leaves.
  Node& tabs = Grow(AddRow(scopes, "ScopeTabs", {.spacing = kStep / 3}));
  const auto scope = [&tabs](std::string name, std::string term) {
    LeaderboardTabButton& tab = BuildLeaderboardTabButton(tabs, std::move(name), std::move(term));
    Grow(tab.GetNode());
    return &tab;
  };
  // This is the inner row and not Scopes, so the timer is not among the children of
  // TabButtonParent.
  parts.references.TabButtonParent = &tabs;
  parts.references.LeagueTab = scope("LeagueTab", "Leaderboard/Scope/Global");
  parts.references.GlobalTab = scope("GlobalTab", "Leaderboard/Scope/Global");
  parts.references.RelativeTab = scope("RelativeTab", "Leaderboard/Scope/Relative");
  parts.references.FriendsTab = scope("FriendsTab", std::string(LeaderboardViewController::FriendsTabTerm));
  Node& timer = AddRow(scopes, "WeeklyTimer", {.spacing = kStep / 4});
  AddIcon(timer, Icon::kClock, 56, kMute);
  Label& timerText = AddLabel(timer, "WeeklyTimerText", {.type = Type::Action, .color = kGold, .size = kTextSmall});
  // The fixed box keeps the tabs beside it from changing width as the countdown text changes.
  Fix(timerText.GetNode(), {190, 60});
  parts.references.WeeklyTimerRoot = &timer;
  parts.references.WeeklyTimerText = &timerText;

  // The list, with what stands in its place while it loads, fails or has nobody.
  Node& body = GrowTall(column.AddChild("Body"));
  // The list, the loading tiles, the error and the friends' invitation are each stretched over the
  // same body. One replaces another by being switched on or off, and nothing around them moves.
  ScrollView& scroll = AddScrollList(body, "LeaderboardList", kStep / 3);
  scroll.GetNode().Stretch();
  parts.references.PlayersScroller = &scroll;
  parts.references.LeaderboardElementsContainer = &scroll.Content();
  // The ad row is built into the scrolled content itself, so it moves with the board rows and its
  // sibling index counts among theirs.
  parts.references.NativeLeaderboardAd = &BuildNativeLeaderboardAd(scroll.Content());
  Node& loading = body.AddChild("Loading").Stretch();
  Game::Board::LurbinLoading& tiles = Game::Board::BuildLurbinLoading(loading);
  Pin(tiles.GetNode(), Anchor::kCenter);
  parts.references.LurbinLoading = &tiles;
  Node& error = body.AddChild("Error").Stretch();
  MakeColumn(error, {.spacing = kStep, .padding = Insets::All(2 * kStep)});
  parts.references.ErrorParent = &error;
  parts.references.ErrorText = &AddText(error, "Msg/LeaderboardUnavailable", {.type = Type::Paragraph, .wrap = true});
  Node& empty = body.AddChild("FriendsEmpty").Stretch();
  parts.references.FriendsEmptyState = &Friends::BuildFriendsInviteView(empty);
  parts.references.FriendsEmptyState->GetNode().Stretch().SetActive(false);

  // The player's own row, pinned under the list while the list does not show it: as tall as the row, or nothing.
  Node& pinned = column.AddChild("PlayerRow");
  MakeColumn(pinned, {.spacing = 0});
  parts.references.PlayerLeaderboardElementsContainer = &pinned;
  parts.references.LeaderboardSnapshotHistory = &*leaderboardSnapshotHistory;
  parts.references.FetchLeaderboardGameEvent = &*fetchLeaderboardGameEvent;
  return parts;
}

Ui::PageView& BuildLeaderboardPage(Node& pages, float deckHeight) {
  Node& page = pages.AddChild("LeaderboardPage");
  // The callback may run after this function has returned: `deckHeight` is therefore copied, while
  // `page` refers to the node itself, which stays in the tree.
  const auto make = [&page, deckHeight](LeaderboardView& view) {
    // The room kept free at the bottom is the deck's height plus one step, so the column ends a
    // little above the deck.
    const auto [column, hud] = AddTabPage(page, "LeaderboardHud", {.deckRoom = deckHeight + kStep});
    Node& coins = Game::BuildCoinCounter(hud).GetNode();
    LocalizedLabel& title = AddText(hud, "Leaderboard/Title", {.type = Type::Title, .size = kTextHeading});
    Grow(title.GetNode());
    const IconButtonParts share = AddIconButton(hud, "ShareButton", Icon::kShare, {.color = kGreen});
    auto& shareButton = share.node.Add<Ui::ShareButton>(share.button);

    LeaderboardListParts parts = BuildLeaderboardList(column);
    // The share button stands in the HUD, which the list builder does not know. It has to be
    // filled in before SetContent receives the references.
    parts.references.ShareButton = &shareButton;
    view.SetContent(parts.references, {&coins});
  };
  return Ui::AddPageWithContentLater<LeaderboardView>(
      page, make,
      LeaderboardView::Wiring{
          .page = {.contentName = Game::ContentName::Leaderboard, .pageViewType = Ui::PageViewType::Leaderboard},
          .checkForUnlockContent = &*Game::checkForUnlockContent});
}

Ui::DeckButtonView& BuildLeaderboardTab(Node& slot) {
  const DeckTabParts tab = AddDeckTab(slot, "LeaderboardTab", kLeaderboardTabArt, "Leaderboard/Tab");
  // The same content name is given to the page's wiring, so the tab's lock and the page go by one
  // unlock rule.
  tab.node.Add<App::DeckButton>(App::LockedTab(tab, Game::ContentName::Leaderboard));
  return AddDeckButtonView(tab);
}

}  // namespace Brackenhold::Social::Leaderboards
