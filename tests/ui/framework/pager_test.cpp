/*
 * Tests the pager together with its pages, its tab bar and its dots. Build sets up four pages in a
 * strip, the leaderboard locked unless `leaderboardIsOpen` is set first, and lets three lists
 * fill: `hooks` from the pages, `changes` from the pager and `visits` from analytics. The tests
 * swipe, tap or run frames, then compare these lists and ask ShownPage what is in view. Where
 * pages sleep, the number of frames run is part of what is tested, since they wake over frames.
 */
#include <fmt/format.h>

#include "engine/scene/screen.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/line_layout.h"
#include "foundation/analytics/analytics_events.h"
#include "game/records/content_events.h"
#include "support/busy_frames.h"
#include "support/touch_test.h"
#include "ui/framework/pager/deck_button_controller.h"
#include "ui/framework/pager/dot_indicator.h"
#include "ui/framework/pager/page_aware_scroll_view.h"
#include "ui/framework/pager/page_swiper_controller.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ui;
using Game::ContentName;
using testing::ElementsAre;

/// A page that writes down the hooks it hears, after its name.
class RecordingPage final : public PageView {
 public:
  RecordingPage(Wiring wiring, std::vector<std::string>& hooks) : PageView(std::move(wiring)), _hooks(hooks) {}

  void NotifyPageEnter() override {
    PageView::NotifyPageEnter();
    Note("enter");
  }
  void NotifyPageExit() override {
    PageView::NotifyPageExit();
    Note("exit");
  }
  bool PrepareStepAsleep() override {
    // With nothing left it says so and writes no note, so a page with two steps leaves two "step"
    // notes before it is created.
    if (stepsAhead <= 0) return false;
    --stepsAhead;
    Note("step");
    return true;
  }

  /// What it has left to do ahead while it sleeps, a step each.
  int stepsAhead = 0;

 private:
  void OnCreated() override {
    PageView::OnCreated();
    Note("created");
  }
  void OnActivated() override { Note("activated"); }
  void OnDeactivated() override { Note("deactivated"); }
  // Gives entries such as "Shop enter", the form that the tests compare.
  void Note(std::string_view hook) { _hooks.push_back(GetNode().Name() + " " + std::string(hook)); }

  // One list shared by all pages, so that the order between pages shows too. It belongs to the
  // fixture, whose TearDown ends the run before the list goes.
  std::vector<std::string>& _hooks;
};

/// A home screen: home, a locked leaderboard, the shop and the profile, over a tab bar and dots.
class PagerTest : public TouchTest {
 protected:
  struct Options {
    SwipeDirection direction = SwipeDirection::Horizontal;
    bool loop = false;
    int initialPage = 0;
    /// The pages but the first built inactive, as the menu builds its tabs'.
    bool asleep = false;
    /// Those pages built before their content, as the menu builds them too.
    bool contentLater = false;
    // One stops right after the pager's first frame; none lets a test change the pages before it.
    int frames = 2;
  };

  void Build(Options options) {
    // Answers with the flag as it stands when asked, so a test can lock or unlock the leaderboard
    // later and raise the event that makes the pager ask again.
    Game::checkForUnlockContent->RegisterListener(
        {this, [this](ContentName, const Delegate<bool>& answer) { answer(leaderboardIsOpen); }});
    sendAnalyticsDesignGameEvent->RegisterListener(
        {this, [this](const AnalyticsDesignEventModel& event) { visits.push_back(event.steps.at(2)); }});
    Instantiate(
        [&](Node&) {
          // The pages and the pager must come first, since the tabs and dots are made one for each
          // page and point to the pager.
          BuildPager(options);
          BuildTabsAndDots();
        },
        Root());
    // Added before any frame runs, in time for the pager's opening change, which is noted as (0,
    // 0).
    pager->onPageChanged.Add({this, [this](int from, int to) { changes.emplace_back(from, to); }});
    RunFrames(options.frames);
  }

  void BuildPager(Options options) {
    Node& viewport = AddBox(Root(), "Pager").Stretch({.bottom = 200});
    Node& container = viewport.AddChild("Pages");
    container.Add<RowLayout>();
    // This order gives the indexes used throughout: home 0, leaderboard 1, shop 2, profile 3.
    for (const auto type : {PageViewType::Home, PageViewType::Leaderboard, PageViewType::Shop, PageViewType::Profile}) {
      Node& page = container.AddChild(EnumName(type));
      pages.push_back(&page.Add<RecordingPage>(
          PageView::Wiring{
              .contentName = type == PageViewType::Leaderboard ? ContentName::Leaderboard : ContentName::None,
              .resourceDisplays = type == PageViewType::Profile ? std::vector<Node*>() : std::vector{&coins},
              .pageViewType = type},
          hooks));
      // The page was just added, so the size less one is its index. The initial page stays active,
      // as do all pages when `asleep` is off.
      if (!options.asleep || std::ssize(pages) - 1 == options.initialPage) continue;
      page.SetActive(false);
      if (options.contentLater) {
        pages.back()->MakeContentLater([this, &page] {
          page.AddChild("Content");
          // Noted when the content is made, so `hooks` shows whether that came before the page was
          // created, and how often.
          hooks.push_back(page.Name() + " content");
        });
      }
    }
    pager = &viewport.Add<PageSwiperController>({.direction = options.direction,
                                                 .loopEnabled = options.loop,
                                                 .initialPageIndex = options.initialPage,
                                                 .viewport = viewport,
                                                 .pagesContainer = container,
                                                 .pages = pages});
  }

  void BuildTabsAndDots() {
    Node& bar = Root().AddChild("Deck").Place(Anchor::kBottom, {0, 0}, {800, 200});
    bar.Add<RowLayout>({.widths = ChildSize::Own, .heights = ChildSize::Own, .spread = true});
    std::vector<DotIndicatorView*> dotViews;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      Node& tab = AddBox(bar, "Tab");
      // Must not block touches, or a tap at the middle of the tab could land on its caption.
      captions.push_back(&tab.AddChild("Caption").Add<Picture>({.blocksTouch = false}));
      tabs.push_back(&tab.Add<DeckButtonView>({.button = tab.Add<Button>(), .caption = captions.back()}));
      dots.push_back(&Root().AddChild("Dot").Add<Picture>({.blocksTouch = false}));
      dotViews.push_back(&dots.back()->GetNode().Add<DotIndicatorView>({.fillImage = *dots.back()}));
    }
    bar.Add<DeckButtonController>({.pageSwiperController = *pager, .deckButtons = tabs, .highlight = &highlight});
    bar.Add<DotIndicatorController>({.pageSwiperController = *pager, .dotIndicators = dotViews});
  }

  ScrollView& AddListToHome(bool horizontal) {
    Node& list = AddBox(pages[0]->GetNode(), "List").Stretch();
    Node& content = list.AddChild("Content").Place(Anchor::kTopLeft, {0, 0}, {3000, 6000});
    // Just one axis scrolls, so a drag is either along the list or across it.
    auto& view = list.Add<PageAwareScrollView>({.content = content, .horizontal = horizontal, .vertical = !horizontal});
    list.Add<ScrollViewEdgeDetector>({.scrollView = view});
    return view;
  }

  /// In fractions of a page.
  void Swipe(Vec2 by) {
    Drag(pager->GetNode().WorldBounds().Center(), by * pager->GetNode().Size());
    // Time for the snap that the release starts to come to its end.
    RunFor(0.5);
  }

  /// The one active page, if it fills the viewport exactly; else -1.
  int ShownPage() const {
    const auto isActive = [](const PageView* page) { return page->GetNode().IsActiveSelf(); };
    const PageView* current = pages[pager->CurrentPageIndex()];
    // Compares one corner and the size, so a strip still on its way between two pages does not
    // pass.
    const bool fills =
        glm::distance(current->GetNode().WorldBounds().min, pager->GetNode().WorldBounds().min) < 0.01f &&
        current->GetNode().Size() == pager->GetNode().Size();
    // The count also makes sure that the neighbours seen during a swipe were switched off again.
    return fills && isActive(current) && std::ranges::count_if(pages, isActive) == 1 ? pager->CurrentPageIndex() : -1;
  }
  float TabSize(int page) const { return tabs[page]->GetNode().Size().x; }

  bool leaderboardIsOpen = false;
  Node& coins = Root().AddChild("Coins");
  Node& highlight = Root().AddChild("Highlight");
  PageSwiperController* pager = nullptr;
  std::vector<PageView*> pages;
  std::vector<DeckButtonView*> tabs;
  std::vector<Picture*> captions;
  std::vector<Picture*> dots;
  std::vector<std::string> visits;
  std::vector<std::pair<int, int>> changes;
  std::vector<std::string> hooks;
};

TEST_F(PagerTest, ALongDragSnapsToTheNextUnlockedPageAndAShortOneSnapsBack) {
  Build({});
  EXPECT_TRUE(coins.IsActiveSelf());
  // A quarter of a page is too short and snaps back. The next swipe is long enough but goes the
  // other way, where no page lies before the first.
  Swipe({-0.25f, 0});
  Swipe({0.45f, 0});
  EXPECT_EQ(ShownPage(), 0);

  Swipe({-0.35f, 0});
  // Page 1 is locked and left out of the strip, so the neighbour of page 0 is page 2.
  EXPECT_EQ(ShownPage(), 2);
  EXPECT_EQ(TabSize(2), 80);
  EXPECT_EQ(TabSize(0), 60);
  // Only the tab of the page in view names it.
  EXPECT_EQ(captions[2]->GetColor().a, 1);
  EXPECT_EQ(captions[0]->GetColor().a, 0);
  EXPECT_NEAR(highlight.WorldPosition().x, tabs[2]->GetNode().WorldPosition().x, 0.02);
  // Snapping back to the same page is no new visit, though it does count as a change below.
  EXPECT_THAT(visits, ElementsAre("Home", "Shop"));
  // The opening, the two swipes that snapped back, and the one that turned the page.
  EXPECT_THAT(changes, ElementsAre(std::pair(0, 0), std::pair(0, 0), std::pair(0, 0), std::pair(0, 2)));
}

TEST_F(PagerTest, StripTabsAndDotsFollowTheFingerAtAnyWindowSize) {
  Build({.initialPage = 1});
  Screen::Resize({900, 1600});
  RunFrames();
  // Page 1 was asked for but is locked, so the pager opened on page 2 instead.
  ASSERT_EQ(ShownPage(), 2);

  // The finger stays down, so everything below is read in the middle of a swipe, a quarter of a
  // page from the shop towards the home.
  PressAndSlide({300, 900}, {Screen::kCanvasWidth / 4, 0});
  EXPECT_NEAR(pages[2]->GetNode().WorldBounds().min.x, Screen::kCanvasWidth / 4, 0.01);
  // A tab is 60 wide, or 80 for the page in view. A quarter of the way, the home's has grown by 5
  // to 65 and the shop's has shrunk by 5 to 75.
  EXPECT_NEAR(TabSize(0), 65, 0.01);
  EXPECT_NEAR(TabSize(2), 75, 0.01);
  EXPECT_GT(captions[2]->GetColor().a, captions[0]->GetColor().a);
  EXPECT_GT(captions[0]->GetColor().a, 0);
  EXPECT_NEAR(dots[0]->FillAmount(), 0.25, 0.001);
}

TEST_F(PagerTest, ALockedTabDoesNothingUntilItsContentUnlocks) {
  Build({});
  Tap(tabs[1]->GetNode());
  // Asks for the locked page by signal too. The tap and the signal together leave a single line in
  // the log.
  PageNavigationSignal::OnPageChanged->Dispatch(1);
  RunFor(0.5);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(CountLogged("Page 1 is locked or does not exist"), 1);

  leaderboardIsOpen = true;
  Game::unlockedContentGameEvent->Raise(nullptr);
  // Read without a frame in between: the dot must lose its locked look as the event is raised.
  EXPECT_EQ(dots[1]->GetColor(), dots[2]->GetColor());
  Tap(tabs[1]->GetNode());
  RunFor(0.5);
  EXPECT_EQ(ShownPage(), 1);

  leaderboardIsOpen = false;
  // The page in view is locked again under the player, and the pager must leave it for one that is
  // open.
  Game::unlockedContentGameEvent->Raise(nullptr);
  RunFrames();
  EXPECT_EQ(ShownPage(), 0);
}

TEST_F(PagerTest, AJumpOrAnotherSnapReplacesTheRunningSnap) {
  Build({});
  pager->GoToPage(3);
  // The jump comes while the snap to page 3 has yet to run a frame; page 3 must not show up in
  // `changes` until it is asked for again below.
  pager->GoToPage(2, true);
  RunFor(0.5);
  EXPECT_EQ(ShownPage(), 2);

  pager->GoToPreviousPage();
  // Replaces the snap towards page 0 that the line above started, so the last change goes from 2
  // straight to 3.
  Root().Add<OpenPageButtonWithSignal>(3).OpenPage();
  RunFor(0.5);
  EXPECT_THAT(changes, ElementsAre(std::pair(0, 0), std::pair(0, 2), std::pair(2, 3)));
  EXPECT_FALSE(coins.IsActiveSelf());
}

TEST_F(PagerTest, APagerHiddenDuringASnapComesBackWhole) {
  Build({});
  pager->GoToPage(3);
  // The snap to page 3 is dropped by this, and the pager comes back on the page it was leaving,
  // with the tabs to match.
  pager->GetNode().SetActive(false).SetActive(true);
  RunFrames();
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(TabSize(0), 80);
  // A swipe must still turn the page, so nothing of the dropped snap may be left holding the
  // pager.
  Swipe({-0.35f, 0});
  EXPECT_EQ(ShownPage(), 2);
}

TEST_F(PagerTest, AListKeepsDragsAcrossThePagerAndHandsOnThoseAlongIt) {
  Build({});
  const ScrollView& list = AddListToHome(false);
  // 500 along the list against 450 across it: the list takes the drag and moves by the whole 500,
  // and the pager stays, though 450 sideways is a long way.
  Drag({800, 800}, {-450, 500});
  RunFor(0.5);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_NEAR(list.Content().Position().y, 500, 1);

  Swipe({-0.35f, 0.05f});
  EXPECT_EQ(ShownPage(), 2);
  // The small upright part of the swipe must not reach the list once the pager has the drag.
  EXPECT_NEAR(list.Content().Position().y, 500, 1);
}

TEST_F(PagerTest, AListAlongThePagerHandsOnOnlyAtItsEnd) {
  Build({});
  ScrollView& list = AddListToHome(true);
  // The list still has room to scroll this way, so it uses up a swipe that would otherwise turn
  // the page.
  Swipe({-0.4f, 0});
  EXPECT_EQ(ShownPage(), 0);
  // Puts the list at its far end, where the same swipe has nothing left to scroll and goes to the
  // pager.
  list.SetNormalizedPosition(kHorizontal, 1);
  Swipe({-0.4f, 0});
  EXPECT_EQ(ShownPage(), 2);
}

TEST_F(PagerTest, ADragFromABlockerMovesNothing) {
  Build({});
  // The box sits in the middle of the page, just where Swipe puts the finger down. Elsewhere on
  // the page, 0.45 of its width would be enough to turn it.
  AddBox(pages[0]->GetNode(), "Slider").Add<PageSwipeBlocker>();
  Swipe({-0.45f, 0});
  EXPECT_EQ(ShownPage(), 0);
}

TEST_F(PagerTest, AVerticalLoopFollowsTheFingerAcrossItsSeam) {
  Build({.direction = SwipeDirection::Vertical, .loop = true});
  PressAndSlide({500, 1800}, {0, -1000});
  // The last page comes in beyond the first one's edge, 1000 units into view while the finger is
  // still down.
  EXPECT_NEAR(pages[3]->GetNode().WorldBounds().min.y, pager->GetNode().WorldBounds().max.y - 1000, 0.01);
  Release();
  RunFor(0.5);
  EXPECT_EQ(ShownPage(), 3);
  // The opposite way, back over the same seam from the last page to the first.
  Swipe({0, 0.35f});
  EXPECT_EQ(ShownPage(), 0);
}

TEST_F(PagerTest, PagesBuiltAsleepWakeAfterTheFirstFrameOneAFrameTheNearestFirst) {
  Build({.initialPage = 2, .asleep = true, .frames = 1});
  EXPECT_THAT(hooks, ElementsAre("Shop created", "Shop activated", "Shop enter"));
  // The locked leaderboard is left out of the strip although it never woke.
  EXPECT_TRUE(pager->IsPageLocked(1));
  // The strip counts only the unlocked pages: home, shop and profile.
  EXPECT_EQ(pager->PageCount(), 3);

  hooks.clear();
  RunFrames();
  // The leaderboard and the profile are both one page away; the leaderboard comes first in the strip.
  EXPECT_THAT(hooks, ElementsAre("Leaderboard created", "Leaderboard activated", "Leaderboard deactivated"));
  hooks.clear();
  // Two frames are enough for the two pages left, the profile one page away and then the home at
  // two. The third must add nothing.
  RunFrames(3);
  EXPECT_THAT(hooks, ElementsAre("Profile created", "Profile activated", "Profile deactivated", "Home created",
                                 "Home activated", "Home deactivated"));
  // Waking, the pages that share the shop's counters leave them shown.
  EXPECT_EQ(ShownPage(), 2);
  EXPECT_TRUE(coins.IsActiveSelf());
}

// As the menu builds its tabs' pages: the pager's first frame makes no content, and each page's comes in a frame of its
// own before the page is readied.
TEST_F(PagerTest, ContentMadeLaterComesInAFrameOfItsOwnBeforeItsPageWakes) {
  Build({.initialPage = 2, .asleep = true, .contentLater = true, .frames = 1});
  EXPECT_THAT(hooks, ElementsAre("Shop created", "Shop activated", "Shop enter"));
  // The profile is next to the page in view and still has no content after the first frame.
  EXPECT_FALSE(pages[3]->HasContent());
  hooks.clear();
  RunFrames();
  EXPECT_THAT(hooks, ElementsAre("Leaderboard content"));
  // Three pages take two frames each, one for the content and one to be readied. One of the six
  // has run already, which leaves five.
  RunFrames(5);
  EXPECT_THAT(hooks,
              ElementsAre("Leaderboard content", "Leaderboard created", "Leaderboard activated",
                          "Leaderboard deactivated", "Profile content", "Profile created", "Profile activated",
                          "Profile deactivated", "Home content", "Home created", "Home activated", "Home deactivated"));
  EXPECT_EQ(ShownPage(), 2);
}

TEST_F(PagerTest, APageOpenedBeforeItsContentCameIsMadeWholeAtOnceAndOnlyOnce) {
  Build({.asleep = true, .contentLater = true, .frames = 1});
  // Only the first frame has run, so the profile has no content yet and the tap must have it made.
  Tap(tabs[3]->GetNode());
  const auto made = std::ranges::find(hooks, "Profile content");
  ASSERT_NE(made, hooks.end());
  // Both are positions in the same list, so the lower one was noted earlier.
  EXPECT_LT(made, std::ranges::find(hooks, "Profile created")) << "made before anything of the page is shown";
  EXPECT_NE(pages[3]->GetNode().FindDescendant("Content"), nullptr);
  RunFor(0.5);
  EXPECT_EQ(ShownPage(), 3);
  // Enough frames for the other pages to get their content, and for a second making of the
  // profile's to show up.
  RunFrames(10);
  for (const char* page : {"Leaderboard", "Shop", "Profile"}) {
    EXPECT_EQ(std::ranges::count(hooks, fmt::format("{} content", page)), 1) << page;
  }
}

TEST_F(PagerTest, PagesAsleepWaitForFramesWithRoomAndAllWakeInOrderAtLast) {
  BusyFrames& busy = Root().AddChild("Busy").Add<BusyFrames>(*clock);
  Build({.initialPage = 2, .asleep = true, .frames = 1});
  hooks.clear();
  // Three frames without room must wake nothing; the fourth is free and wakes the nearest page.
  busy.frames = 3;
  RunFrames(3);
  EXPECT_THAT(hooks, ElementsAre());
  RunFrames();
  EXPECT_THAT(hooks, ElementsAre("Leaderboard created", "Leaderboard activated", "Leaderboard deactivated"));

  // Where every frame is busy, a page waits half a second for room and is then readied all the same.
  hooks.clear();
  busy.frames = 1000;
  // 30 frames are the half second of waiting. The page is readied in the frame after, the 31st.
  RunFrames(30);
  EXPECT_THAT(hooks, ElementsAre());
  RunFrames();
  EXPECT_THAT(hooks, ElementsAre("Profile created", "Profile activated", "Profile deactivated"));
  // The wait starts anew for each page, so the home needs its own 31 frames.
  RunFrames(31);
  EXPECT_THAT(hooks, ElementsAre("Profile created", "Profile activated", "Profile deactivated", "Home created",
                                 "Home activated", "Home deactivated"));
  EXPECT_EQ(ShownPage(), 2);
}

TEST_F(PagerTest, ATabTappedWhileItsPageWaitsForRoomOpensItWholeAndItIsNotReadiedAgain) {
  BusyFrames& busy = Root().AddChild("Busy").Add<BusyFrames>(*clock);
  Build({.asleep = true, .frames = 1});
  busy.frames = 1000;
  // The profile is last in line, behind the leaderboard and the shop, and with every frame busy it
  // is still asleep when it is tapped.
  Tap(tabs[3]->GetNode());
  RunFor(0.5);
  EXPECT_EQ(ShownPage(), 3);
  // More than the 31 frames that each of the two other pages may wait, so the line has been worked
  // off by the end.
  RunFrames(100);
  for (const char* page : {"Shop", "Profile"}) {
    EXPECT_EQ(std::ranges::count(hooks, fmt::format("{} created", page)), 1) << page;
  }
  EXPECT_EQ(std::ranges::count(hooks, "Profile enter"), 1);
  // Readying a page ends with switching it off again. The open page must not go through that.
  EXPECT_EQ(std::ranges::count(hooks, "Profile deactivated"), 0);
  EXPECT_EQ(ShownPage(), 3);
}

// A card's texts shaped ahead take as many steps as the frames' time asks for: out of time, a step shapes one text,
// and the next goes on with those after it; with time, a step shapes a few.
TEST_F(PagerTest, TextsShapedAheadStopWhereTheFrameHasNoTimeLeftOrAfterAFewAndGoOnInTheNextStep) {
  Node& card = Root().AddChild("Card");
  // Inactive, so that the frames run here do not shape the texts themselves and only the calls
  // below count.
  card.SetActive(false);
  std::vector<Label*> labels;
  for (int index = 0; index < 7; ++index) {
    labels.push_back(&card.AddChild("Text").Add<Label>({.text = fmt::format("Bundle {}", index)}));
  }
  const auto shaped = [&] { return std::ranges::count_if(labels, &Label::IsShaped); };
  RunFrames();
  // Uses up time after the frame has run, so the two calls that follow find none left and shape
  // one text each.
  clock->Advance(0.002);
  EXPECT_FALSE(Layout::ShapeTextsAhead(card));
  EXPECT_EQ(shaped(), 1);
  EXPECT_FALSE(Layout::ShapeTextsAhead(card));
  EXPECT_EQ(shaped(), 2);
  // A new frame brings new time, and a call now shapes two texts: 2 become 4, then 6, and the
  // seventh is left for the last call.
  RunFrames();
  EXPECT_FALSE(Layout::ShapeTextsAhead(card)) << "a frame with time shapes a few";
  EXPECT_EQ(shaped(), 4);
  EXPECT_FALSE(Layout::ShapeTextsAhead(card));
  EXPECT_EQ(shaped(), 6);
  // True once no text is left to shape, which tells the caller to stop.
  EXPECT_TRUE(Layout::ShapeTextsAhead(card)) << "and the next step the rest";
  EXPECT_EQ(shaped(), 7);
}

TEST_F(PagerTest, APageAsleepThatIsOpenedFirstWakesAtOnceAndIsNotWokenAgain) {
  Build({.asleep = true, .frames = 1});
  // The shop is still asleep here. Opening it must create it at once and take it out of the line
  // of pages to be woken.
  Tap(tabs[2]->GetNode());
  RunFor(0.5);
  EXPECT_EQ(ShownPage(), 2);
  EXPECT_EQ(std::ranges::count(hooks, "Shop created"), 1);
  EXPECT_EQ(std::ranges::count(hooks, "Shop enter"), 1);
  EXPECT_EQ(std::ranges::count(hooks, "Shop exit"), 0);
  // The pages that were not opened are still woken in their turn.
  EXPECT_EQ(std::ranges::count(hooks, "Profile created"), 1);
  // Waking a page ahead is no visit; only the first page and the tapped one are reported.
  EXPECT_THAT(visits, ElementsAre("Home", "Shop"));
}

TEST_F(PagerTest, APagesStepsAheadTakeAFrameWithRoomEachBeforeItWakesAndATapWakesItWithTheRestUndone) {
  BusyFrames& busy = Root().AddChild("Busy").Add<BusyFrames>(*clock);
  // No frame yet, so the steps below are set before the pager starts to ready any page.
  Build({.initialPage = 2, .asleep = true, .frames = 0});
  // The cast holds because BuildPager makes every page a RecordingPage.
  static_cast<RecordingPage*>(pages[3])->stepsAhead = 2;
  static_cast<RecordingPage*>(pages[0])->stepsAhead = 3;
  // The first frame opens the shop and the second readies the leaderboard, which has no steps. The
  // profile is next.
  RunFrames(2);
  hooks.clear();
  RunFrames();
  EXPECT_THAT(hooks, ElementsAre("Profile step"));
  busy.frames = 1;
  RunFrames();
  EXPECT_THAT(hooks, ElementsAre("Profile step")) << "a busy frame has no room";
  // One frame for the profile's second step and one to ready it, now that it has nothing left to
  // do ahead.
  RunFrames(2);
  EXPECT_THAT(hooks, ElementsAre("Profile step", "Profile step", "Profile created", "Profile activated",
                                 "Profile deactivated"));

  hooks.clear();
  RunFrames();
  EXPECT_THAT(hooks, ElementsAre("Home step"));
  // The home has taken one of its three steps. The frame that delivers the press may still take
  // another before the release opens the page, so the count below is only held under three.
  Tap(tabs[0]->GetNode());
  RunFor(0.5);
  EXPECT_EQ(ShownPage(), 0);
  RunFrames(10);
  EXPECT_LT(std::ranges::count(hooks, "Home step"), 3) << "the home woke with a step undone, and took it no more";
  EXPECT_EQ(std::ranges::count(hooks, "Home created"), 1);
}

TEST_F(PagerTest, ABadPageListSwitchesThePagerOffAndAllPagesLockedHidesThem) {
  Node& node = Root().AddChild("Broken");
  // Without pages the pager turns itself off as it is added, before any frame.
  EXPECT_FALSE(node.Add<PageSwiperController>({.viewport = node, .pagesContainer = node}).IsEnabled());
  node.Add<PageSwiperController>({.viewport = node, .pagesContainer = node, .pages = {nullptr}});
  // One line from each of the two pagers: the first has an empty list, the second a null page.
  EXPECT_EQ(CountLogged("No pages assigned!") + CountLogged("Page at index 0 is null!"), 2);

  Build({});
  for (PageView* page : pages) page->SetLocked(true);
  // With every page locked there is none to fall back on, so the request is logged and the home,
  // in view until now, is hidden.
  pager->GoToPage(2);
  EXPECT_EQ(CountLogged("No unlocked pages available."), 1);
  EXPECT_FALSE(pages[0]->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace Brackenhold::Testing
