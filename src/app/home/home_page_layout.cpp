/*
 * Builds the home page and the menu around it as a tree of named nodes. BuildHomeFrame makes the
 * empty blocks, BuildHomePage fills them with the top bar, the figures and the mode buttons, and
 * BuildMenu sets that page among those of the other tabs and hands pages and tab buttons to the
 * pager and the deck's controller. Several node names are a contract: the responsive layout and
 * the button container find their parts by them. Pages and tab buttons go into two lists that must
 * keep the same order.
 */
#include "app/home/daily_challenge_button.h"
#include "app/home/game_mode_button.h"
#include "app/home/home_button_container.h"
#include "app/home/home_container_responsive_layout.h"
#include "app/home/home_page.h"
#include "app/home/home_stats.h"
#include "app/settings/settings_container.h"
#include "app/update/update_panel.h"
#include "engine/ui/group.h"
#include "game/board/title/lurbin_typo.h"
#include "game/resources/views/resource_counters.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "ui/framework/pager/deck_button_controller.h"
#include "ui/framework/pager/page_swiper_controller.h"
#include "ui/kit/kit.h"
#include "ui/kit/top_bar.h"

namespace Brackenhold::App {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

// Canvas units before the layout scales the blocks. The heights are used twice, for the buttons
// themselves and for the size of the block that holds them in BuildHomeFrame.
constexpr float kBlockWidth = 900;
constexpr float kJourneyHeight = 250;
constexpr float kModeHeight = 230;
constexpr float kTitleTile = 150;
/// Shop, quests, home, leaderboard, mosaic.
constexpr int kTabSlots = 5;
// A slot is a place in the tab bar, not a page index: without shop and quests the home is page 0,
// yet it still stands in slot 2.
constexpr int kHomeSlot = 2;
constexpr int kLeaderboardSlot = 3;
constexpr int kMosaicSlot = 4;

/// The title, the figures and the modes stand a little higher than the usual heights would put them, and the
/// special offer's button takes the corner of the free coins' instead of standing above it. The page keeps the room of
/// its corner buttons (free coins, the daily reward and the wheel above it), so that the loading screen, which has none
/// of them, stands its title where the menu's stands.
constexpr HomeLayoutSettings kHomeSettings{.statsYRatio = 0.70f,
                                           .buttonsYRatio = 0.42f,
                                           .specialOfferVerticalOffset = 0,
                                           .cornerRowRoom = 250,
                                           .spinnerRoom = 170};

void FillHud(Node& hud) {
  hud.Add<TopBar>();
  // The lessons on the menu stand clear of the counters where they have the room.
  hud.Add<Meta::Tutorial::TutorialKeepClear>(Meta::Tutorial::TutorialKeepClear::Wiring{.onlyWhereRoom = true});
  Game::BuildHeartCounter(hud);
  Game::BuildCoinCounter(hud);
  AddSpacer(hud);
  const IconButtonParts update = AddIconButton(hud, "UpdateButton", Icon::kUpdate, {.color = kTurquoise});
  update.node.Add<UpdateButton>({.button = update.button, .canvasGroup = update.node.Add<Group>()});
  const IconButtonParts settings = AddIconButton(hud, "SettingButton", Icon::kSettings);
  settings.node.Add<SettingButton>(settings.button);
}

void AddStats(Node& block) {
  Shape& well = AddWell(block, "Stats");
  // The frame has already counted this height into the title's block, so another value here would
  // no longer match the size that the layout measures.
  FixHeight(well.GetNode(), HomeFrame::kHeightUnderTitle);
  // The lessons on the menu keep the player's figures readable, as they keep the game's name.
  well.GetNode().Add<Meta::Tutorial::TutorialKeepClear>();
  MakeRow(well.GetNode(), {.padding = Insets::All(kStep)});
  LocalizedLabel& winRate = AddStat(well.GetNode(), "WinRate", "Home/Won", "Home/Percent");
  Label& streak = AddStat(well.GetNode(), "Streak", "Home/Streak");
  block.Add<HomeStats>({.winRate = winRate, .streak = streak});
}

/// The face, and in it a column for what the button shows.
ButtonParts AddModeFace(Node& parent, std::string name, Color color, float height) {
  Node& node = FixHeight(parent.AddChild(std::move(name)), height);
  const ButtonParts parts = Dress(node.Add<Button>(), {.color = color});
  MakeColumn(parts.content, {.spacing = 0, .padding = Insets::All(kStep / 2)});
  return parts;
}

Button& AddJourneyButton(Node& block) {
  // HomeButtonContainer looks for this name first, and the first button is the one that breathes.
  const ButtonParts parts = AddModeFace(block, "JourneyButton", kGreen, kJourneyHeight);
  AddText(parts.content, "Home/Journey", {.type = Type::Action, .size = kTextHeading});
  LocalizedLabel& level = AddText(parts.content, "Home/JourneyLevel", {.size = kTextBody});
  parts.node.Add<JourneyButton>(level);
  parts.node.Add<Meta::Tutorial::TutorialTarget>({.id = Meta::Tutorial::TutorialTargetId::JourneyButton});
  return parts.button;
}

Button& AddMarathonButton(Node& row) {
  const ButtonParts parts = AddModeFace(row, "MarathonButton", kOrange, kModeHeight);
  Grow(parts.node);
  AddSymbol(parts.content, Icon::kFlame, 80);
  AddText(parts.content, "Home/Marathon", {.type = Type::Action});
  parts.node.Add<Meta::Tutorial::TutorialTarget>({.id = Meta::Tutorial::TutorialTargetId::MarathonButton});
  // The lock comes after the face's content, so that its cover lies over it.
  AddModeLock(parts, Game::ContentName::MarathonMode);
  return parts.button;
}

/// The day and month of the challenge's today on a small calendar leaf, and "!" while a free challenge waits.
Button& AddDailyChallengeButton(Node& row) {
  const ButtonParts parts = AddModeFace(row, "DailyChallengeButton", kTurquoise, kModeHeight);
  Grow(parts.node);
  Node& leaf = AddRow(parts.content, "Date", {.spacing = kStep / 2});
  Label& day = AddLabel(leaf, "DayText", {.type = Type::Heading});
  Label& month = AddLabel(leaf, "MonthText", {.type = Type::Caption});
  AddText(parts.content, "Home/DailyChallenge", {.type = Type::Action});
  // The badge hangs on the button's node and not in the content column, so it takes no room from
  // the date and the caption. It is added before the lock, which then covers it.
  const BadgeParts badge = AddBadge(parts.node);
  parts.node.Add<DailyChallengeButton>({.button = parts.button,
                                        .dayText = day,
                                        .monthText = month,
                                        .badgeObject = badge.node,
                                        .badgeText = badge.count});
  parts.node.Add<Meta::Tutorial::TutorialTarget>({.id = Meta::Tutorial::TutorialTargetId::DailyChallengeButton});
  AddModeLock(parts, Game::ContentName::DailyChallenge);
  return parts.button;
}

void FillHomeButtons(Node& block, Button*& journey, Button*& daily, Button*& marathon) {
  MakeColumn(block, {.spacing = 2 * kStep});
  journey = &AddJourneyButton(block);
  Node& modes = FixHeight(AddRow(block, "Modes", {.spacing = 2 * kStep}), kModeHeight);
  daily = &AddDailyChallengeButton(modes);
  marathon = &AddMarathonButton(modes);
  // Added after the buttons, because it looks them up by name once, at its creation, and keeps
  // what it finds. No MultiplayerButton is made in this block, so that entry stays null and is
  // passed over.
  block.Add<HomeButtonContainer>();
}

/// The card that stands under the current tab, behind the tabs themselves.
Node& AddTabHighlight(Node& deck) {
  Node& highlight = Pin(Fix(deck.AddChild("TabHighlight"), kDeckTabActiveSize), Anchor::kCenter);
  // It lets touches through to what lies beneath. The home layout also counts only touch-blocking
  // graphics when it looks for parts that rise above the deck, so the card does not push the
  // home's blocks up.
  highlight.Add<Shape>({.color = kCard, .corners = kRadiusTile, .blocksTouch = false});
  return highlight;
}

Ui::DeckButtonView& AddHomeTab(Node& slot) {
  // Its page is the one in view at the start.
  Node& tab = Pin(Fix(slot.AddChild("HomeTab"), kDeckTabActiveSize), Anchor::kCenter, {0, kStep / 2});
  CatchTouches(tab);
  Label& icon = AddIcon(tab, Icon::kHome, 80, kGold);
  Pin(icon.GetNode(), Anchor::kCenter);
  Label& caption = AddDeckCaption(tab, "Home/Tab");
  return tab.Add<Ui::DeckButtonView>(DeckTabLook(tab.Add<Button>(), icon, caption));
}

}  // namespace

// The cover is built whether or not the feature is open; GameModeButton hides it at its creation
// if the content may already show.
GameModeButton& AddModeLock(const ButtonParts& parts, Game::ContentName content) {
  Node& cover = parts.node.AddChild("Lock").Stretch();
  Shape& shade = cover.Add<Shape>({.color = kDeep.WithAlpha(0.6f), .corners = kRadiusButton});
  Picture& lock = AddPicture(cover, Art::kLock, 90);
  Pin(lock.GetNode(), Anchor::kTopRight, {-kStep, -kStep});
  // The content record must come before GameModeButton, whose wiring refers to it and whose
  // creation asks it whether the lock is needed. Both sit on the button's own node.
  auto& unlockable = parts.node.Add<Game::UnlockableContent>({.contentName = content, .button = &parts.button});
  return parts.node.Add<GameModeButton>({.unlockableContent = unlockable,
                                         .lockParent = cover,
                                         .lockCover = shade,
                                         .button = parts.button,
                                         .lockIcon = lock,
                                         .unlockIcon = Art::kLockOpen});
}

HomeFrame BuildHomeFrame(Node& page, BannerRoom bannerRoom) {
  Node& safeArea = AddSafeArea(page, bannerRoom);
  // The layout lowers the top of the centre area by this row's height, so a taller row leaves less
  // room for the blocks.
  Node& hud = DockTop(AddRow(safeArea, "HUD", {.spacing = kStep}), kTouchSize + 3 * kStep, kStep);
  // It gets no anchors or size here, since the layout sets them each time it is applied.
  Node& center = safeArea.AddChild("CenterContainer");
  // The height includes the block under the title before the caller has added it, so the title's
  // place does not depend on whether that block is there yet.
  Node& titleBlock =
      center.AddChild("StatsContainer").SetSize({kBlockWidth, kTitleTile + 2 * kStep + HomeFrame::kHeightUnderTitle});
  MakeColumn(titleBlock, {.spacing = 2 * kStep});
  Game::Board::LurbinTypo& title = Game::Board::BuildLurbinTypo(titleBlock, kTitleTile);
  // Journey, the spacing and the row of modes; the size is fixed so that an empty block measures
  // the same as a filled one.
  Node& buttons =
      center.AddChild("HomeButtonContainer").SetSize({kBlockWidth, kJourneyHeight + 2 * kStep + kModeHeight});
  // Added once the named parts exist, since its activation searches the page for them.
  page.Add<HomeContainerResponsiveLayout>(kHomeSettings);
  return {.hud = hud, .titleBlock = titleBlock, .title = title, .homeButtons = buttons};
}

Node& AddDeck(Node& screen) {
  Node& deck = AddSafeArea(screen, BannerRoom::WhileShown).AddChild("Deck");
  // The pivot is at the bottom, so the bar stands on the lower edge of its safe area and its
  // height extends upwards.
  deck.SetAnchors({0, 0}, {1, 0}).SetPivot(Anchor::kBottom).SetSizeDelta({0, kDeckHeight}).SetPosition({0, 0});
  return deck;
}

HomePageParts BuildHomePage(Node& pages) {
  Node& page = pages.AddChild("HomePage");
  const HomeFrame frame = BuildHomeFrame(page);
  FillHud(frame.hud);
  // The lessons on the menu keep the game's name readable.
  frame.title.GetNode().Add<Meta::Tutorial::TutorialKeepClear>();
  AddStats(frame.titleBlock);
  // FillHomeButtons sets all three pointers without a condition, which is what allows them to be
  // dereferenced below.
  Button* journey = nullptr;
  Button* daily = nullptr;
  Button* marathon = nullptr;
  FillHomeButtons(frame.homeButtons, journey, daily, marathon);
  return {.page = page.Add<Ui::PageView>(Ui::PageView::Wiring{.pageViewType = Ui::PageViewType::Home}),
          .journeyButton = *journey,
          .dailyChallengeButton = *daily,
          .marathonButton = *marathon};
}

// Nodes are added from back to front: the background, the pager, then the deck over the pages. A
// tab that is not given gets neither a page nor a button.
MenuParts BuildMenu(Node& root, const MenuTabs& tabs) {
  AddBackground(root);
  Node& viewport = root.AddChild("Pager").Stretch();
  CatchTouches(viewport);
  Node& pages = viewport.AddChild("Pages").Stretch();
  // The tab bar stands above an ad banner.
  Node& deck = AddDeck(root);
  deck.Add<Shape>({.color = kDeep, .corners = Corners::Top(kRadiusTile)});
  // Made before the row of tabs, so that it lies behind them.
  Node& highlight = AddTabHighlight(deck);
  Node& row = AddRow(deck, "Tabs", {.spacing = 0});
  row.Stretch();
  std::vector<Node*> slots;
  // All the slots are made, also for tabs that are not given, so that the home keeps the middle
  // place.
  for (int i = 0; i < kTabSlots; ++i) slots.push_back(&Grow(row.AddChild("TabSlot")));

  std::vector<Ui::PageView*> pageViews;
  std::vector<Ui::DeckButtonView*> buttons;
  // One call adds to both lists, which keeps the page and the button of a tab at the same index;
  // the slot decides only where the button stands.
  const auto add = [&](const MenuTab& tab, int slot) {
    Ui::PageView& page = tab.buildPage(pages);
    // Asleep until the pager makes it ready, so that the first picture of the menu builds only the home.
    page.GetNode().Stretch().SetActive(false);
    pageViews.push_back(&page);
    buttons.push_back(&tab.buildTab(*slots[slot]));
  };
  // The order from here to the mosaic is the order of the pages in the pager, so the home has to
  // be added between quests and leaderboard.
  if (tabs.shop) add(*tabs.shop, 0);
  if (tabs.quests) add(*tabs.quests, 1);
  // The deck already stands under the root at this point. The page's layout searches its ancestors
  // for it on activation, and does not search again on later ticks once it has its centre area.
  const HomePageParts home = BuildHomePage(pages);
  home.page.GetNode().Stretch();
  // Read before the home is added, so it equals the number of pages ahead of it: 2 with shop and
  // quests, 1 with either alone, 0 with neither.
  const int homeIndex = static_cast<int>(pageViews.size());
  pageViews.push_back(&home.page);
  buttons.push_back(&AddHomeTab(*slots[kHomeSlot]));
  if (tabs.leaderboard) add(*tabs.leaderboard, kLeaderboardSlot);
  if (tabs.mosaic) add(*tabs.mosaic, kMosaicSlot);

  auto& pager = viewport.Add<Ui::PageSwiperController>({.initialPageIndex = homeIndex,
                                                        .viewport = viewport,
                                                        .pagesContainer = pages,
                                                        .pages = pageViews,
                                                        .enableSwipeGestures = true});
  // Comes after the pager, to which it refers. The list of buttons is moved away here and must not
  // be read afterwards.
  deck.Add<Ui::DeckButtonController>({.pageSwiperController = pager,
                                      .deckButtons = std::move(buttons),
                                      .highlight = &highlight,
                                      .canUseGameplayAction = [](Meta::Tutorial::TutorialTargetId target) {
                                        // The gate is fetched at each call and not captured, so
                                        // one that is set later still counts; while there is none,
                                        // the action is allowed.
                                        const Game::ITutorialGate* tutorial = Game::TutorialGate();
                                        return !tutorial || tutorial->CanUseGameplayAction(target);
                                      }});
  // The result holds references into the tree, so it must not be used after those nodes are
  // destroyed.
  return {.home = home, .root = root};
}

}  // namespace Brackenhold::App
