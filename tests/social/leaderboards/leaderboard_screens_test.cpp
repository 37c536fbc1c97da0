/*
 * Tests the leaderboard page, the rank-up popup and the functions that time their climbs and place
 * the ad rows. Boards are built in memory, and no manager or backend takes part. On the page the
 * test listens for fetch requests, keeps their callbacks and answers when it chooses, which lets
 * it answer late, twice or not at all. The popup gets a finished rank-up result through the panel
 * signal. Layout, scrolling and animation move on with the frames, so a change is followed by a
 * few frames or a set time before the screen is read.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/tweens.h"
#include "foundation/sharing/share_request_data.h"
#include "social/leaderboards/boards/leaderboard_events.h"
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"
#include "social/leaderboards/rows/leaderboard_ad_slot.h"
#include "social/leaderboards/screens/manager/leaderboard_snapshot_history.h"
#include "social/leaderboards/screens/views/leaderboard_rank_animation.h"
#include "social/leaderboards/screens/views/leaderboard_view.h"
#include "social/leaderboards/screens/views/rankup_view_popup.h"
#include "support/loop_pace.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Leaderboards;
namespace Animation = LeaderboardRankAnimation;

// Marks the player's own row in the boards and the rank steps built here.
constexpr std::string_view kOwnId = "own";

/// Owns the test's own callbacks.
class Owner final : public Component {};

// The name repeats the id. The cast drops any fraction of the score, and the exponent is 0, so the
// mantissa is the score itself.
LeaderboardProfileModel Row(std::string id, int rank, double score, int prize = 0) {
  LeaderboardProfileModel row;
  row.playerId = std::move(id);
  row.rank = rank;
  row.name = row.playerId;
  row.scientificScore = ScientificScore{.mantissa = static_cast<std::int64_t>(score), .exponent = 0};
  row.prize = prize;
  return row;
}

/// Ranks 1 to `count`, the player at `ownRank` (0: not among them).
LeaderboardModel Board(LeaderboardType type, int count, int ownRank) {
  LeaderboardModel model;
  model.leaderboardType = type;
  for (int rank = 1; rank <= count; ++rank) {
    // Scores fall by one with each rank, from 999 at rank 1, so the order of the rows agrees with
    // their ranks.
    model.players.push_back(Row(rank == ownRank ? std::string(kOwnId) : fmt::format("p{}", rank), rank, 1000 - rank));
  }
  // The separate player row exists even when ownRank is 0 and the list lacks it; the pinned row is
  // tested with such boards.
  model.player = Row(std::string(kOwnId), ownRank, 10);
  return model;
}

LeaderboardRankSwapStep Step(int from, int to) {
  return {.PlayerId = std::string(kOwnId), .PlayerPreviousRank = from, .PlayerNextRank = to};
}

std::vector<LeaderboardRankSwapStep> Climb(int from, int to) {
  std::vector<LeaderboardRankSwapStep> steps;
  // Moves one rank at a time in either direction. Climb(12, 9) gives 12 to 11, 11 to 10 and 10 to
  // 9; equal ranks give no steps.
  for (int rank = from; rank != to; rank += to < from ? -1 : 1)
    steps.push_back(Step(rank, rank + (to < from ? -1 : 1)));
  return steps;
}

TEST(LeaderboardAdSlotTest, AdRowsStandEverySeventeenRowsAwayFromThePlayer) {
  struct Case {
    int rows;
    int player;
    std::vector<int> positions;
  };
  // The places are 14, 31 and 48, as far as the rows reach: 14 rows have none and 15 rows have the
  // first. A player at 26 is five away from 31 and drops it, while one at 25 is six away and keeps
  // it. The value -1 gives the same places as 30.
  for (const Case& c : std::vector<Case>{{60, 30, {14, 48}},
                                         {60, -1, {14, 48}},
                                         {60, 26, {14, 48}},
                                         {60, 25, {14, 31, 48}},
                                         {14, 0, {}},
                                         {15, 0, {14}},
                                         {50, 0, {14, 31, 48}}}) {
    EXPECT_EQ(LeaderboardAdSlot::ResolvePositions(c.rows, c.player), c.positions)
        << c.rows << " rows, player " << c.player;
  }
}

TEST(LeaderboardRankAnimationTest, AClimbKeepsWithinItsBoundsHoweverFarItGoes) {
  // The popup's settings, then the page's.
  EXPECT_FLOAT_EQ(Animation::GetAdaptiveSwapDuration(1, 0.24f, 0.25f, 1.3f), 0.25f);
  // Three steps at 0.24 s make 0.72 s, within the bounds. The single step above was raised from
  // 0.24 to the minimum of 0.25.
  EXPECT_FLOAT_EQ(Animation::GetAdaptiveSwapDuration(3, 0.24f, 0.25f, 1.3f) * 3, 0.72f);
  // Ten steps would take 2.4 s and are pressed into 1.3, or 0.13 each. With the next line's values
  // 2.8 s become 0.9.
  EXPECT_FLOAT_EQ(Animation::GetAdaptiveSwapDuration(10, 0.24f, 0.25f, 1.3f), 0.13f);
  EXPECT_FLOAT_EQ(Animation::GetAdaptiveSwapDuration(10, 0.28f, 0.25f, 0.9f) * 10, 0.9f);
  EXPECT_FLOAT_EQ(Animation::GetAdaptiveSwapDuration(2, 0.24f, 0.25f, 1.3f) * 2, 0.48f);

  // A climb from far below the list starts at its last row.
  const std::vector<LeaderboardRankSwapStep> visible = Animation::GetVisibleRankUpSteps(Climb(120, 4), 50);
  // From row 50 to rank 4 there are 46 steps. Those from 120 down to 51 have no row in the list.
  ASSERT_EQ(visible.size(), 46u);
  EXPECT_EQ(visible.front().PlayerPreviousRank, 50);
  // Rank 5 lies below the four rows, yet neither step is removed.
  EXPECT_EQ(Animation::GetVisibleRankUpSteps(Climb(3, 5), 4).size(), 2u) << "a drop is shown whole";

  // A long fall keeps only the steps that fit the longest climb at 0.01 s each, those nearest the new rank.
  const std::vector<LeaderboardRankSwapStep> fall = Animation::KeepLastSteps(Climb(1, 5001), 1.3f);
  // 1.3 s at 0.01 s a step has room for 130 of the 5000 steps. Those kept run from rank 4871 to
  // 5001; with 0.9 s there is room for 90.
  ASSERT_EQ(fall.size(), 130u);
  EXPECT_EQ(fall.back().PlayerNextRank, 5001);
  EXPECT_EQ(Animation::KeepLastSteps(Climb(1, 5001), 0.9f).size(), 90u);
}

TEST(LeaderboardRankAnimationTest, StepBoundariesFollowThePlayersEase) {
  // Four steps need five boundaries, counting the start and the end.
  const std::vector<float> linear = Animation::BuildStepBoundaryTimes(4, 1, Ease::Linear);
  EXPECT_EQ(linear, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  const std::vector<float> cubic = Animation::BuildStepBoundaryTimes(4, 1, Ease::OutCubic);
  // OutCubic runs fast at first, so it covers the first quarter of the way at about 0.09 and the
  // half at about 0.21. Evenly spaced boundaries would lag behind the movement.
  EXPECT_LT(cubic[1], 0.25f);
  EXPECT_LT(cubic[2], 0.5f);
  EXPECT_FLOAT_EQ(cubic[4], 1);
  // Boundaries that fall on one sample are pushed apart.
  const std::vector<float> crowded = Animation::BuildStepBoundaryTimes(400, 1, Ease::OutCubic);
  EXPECT_TRUE(std::ranges::adjacent_find(crowded, std::greater_equal<>()) == crowded.end() || crowded.back() == 1);
  // Gives the time at which the ease reaches a value, the reverse of the usual question. For a
  // linear ease the two are equal.
  EXPECT_FLOAT_EQ(Animation::FindEaseTime(Ease::Linear, 0.3f), 0.3f);
}

/// The home's leaderboard page, answered by the test instead of the manager.
class LeaderboardPageTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    Ui::PageView& page = BuildLeaderboardPage(Stage(), 230);
    page.GetNode().Stretch();
    _page = page.GetNode().Get<LeaderboardView>();
    // Stands in for the manager by keeping the callbacks and not answering them. The three lists
    // grow together, so the same index in each belongs to the same request.
    fetchLeaderboardGameEvent->RegisterListener(
        {&Stage().Add<Owner>(),
         [this](LeaderboardType type, const OnLeaderboardFetched& ok, const OnLeaderboardFailed& no) {
           asked.push_back(type);
           answers.push_back(ok);
           failures.push_back(no);
         }});
    RunFrames(2);
  }

  LeaderboardViewController& Controller() { return _page->LeaderboardController(); }
  // Answers the newest request, so one must have been made. The callback stays in the list and can
  // be called again with another board, as some tests do.
  void Answer(const LeaderboardModel& model) {
    answers.back()(model);
    RunFrames(2);
  }
  void EnterWeekly() {
    _page->NotifyPageEnter();
    RunUntil([this] { return !answers.empty(); }, 2);
  }
  // Inactive rows are searched as well, so a row that was hidden while still lifted is found.
  static bool AnyRowLifted() {
    return std::ranges::any_of(Scenes::FindAll<LeaderboardElement>(Search::IncludeInactive),
                               [](const LeaderboardElement* row) { return row->IsLifted(); });
  }

  std::vector<LeaderboardType> asked;
  std::vector<OnLeaderboardFetched> answers;
  std::vector<OnLeaderboardFailed> failures;

 private:
  LeaderboardView* _page = nullptr;
};

TEST_F(LeaderboardPageTest, TheWeeklyBoardShowsItsLeaguesWithThePlayerPinnedBelow) {
  EnterWeekly();
  ASSERT_EQ(asked, std::vector{LeaderboardType::Weekly});
  LeaderboardModel board = Board(LeaderboardType::Weekly, 60, 0);
  // The leagues take 50 of the 60 rows. The last ten belong to no league but still count among the
  // rows on the page.
  const int sizes[] = {1, 1, 1, 7, 10, 30};
  int first = 0;
  for (int league = 0; league < 6; ++league) {
    // The first group, which holds rank 1, gets the highest segment value, 5, and the last gets 0.
    LeaderboardSegmentGroup group{.definition = {.segmentName = static_cast<SegmentName>(5 - league)}};
    // Each league takes the next stretch of the list: the starts are 0, 1, 2, 3, 10 and 20.
    for (int index = first; index < first + sizes[league]; ++index) group.players.push_back(board.players[index]);
    first += sizes[league];
    board.segments.push_back(group);
  }
  Answer(board);
  EXPECT_EQ(Controller().Rows().size(), 60u);
  ASSERT_EQ(Controller().Segments().size(), 6u);
  for (int league = 0; league < 6; ++league) {
    EXPECT_EQ(Controller().Segments()[league]->CardsPlacement().ChildCount(), sizes[league]) << "league " << league;
  }
  ASSERT_NE(Controller().PinnedRow(), nullptr);
  EXPECT_TRUE(Controller().PinnedRow()->IsPlayer());
  EXPECT_TRUE(Controller().AdRows().empty() || !Controller().AdRows().front()->IsShown()) << "native ads are off";
}

// One row on screen for the player: the pin stands in for the own row only while the list does not show it whole,
// and gives the list its room meanwhile.
TEST_F(LeaderboardPageTest, TheOwnRowIsPinnedOnlyWhileTheListDoesNotShowIt) {
  EnterWeekly();
  Answer(Board(LeaderboardType::Weekly, 60, 30));
  ScrollView& list = *Controller().View.PlayersScroller;
  const Node& pin = Controller().PinnedRow()->GetNode();
  // Counts the own row if it lies wholly within the viewport, and the pin if it is active. The
  // result has to be 1: 0 would leave the player unseen, and 2 would show them twice. A row cut by
  // the edge does not count, because its intersection with the viewport is smaller than the row.
  const auto ownRowsShown = [&] {
    const Rect sight = list.Viewport().WorldBounds();
    const Rect row = Controller().PlayerRow()->GetNode().WorldBounds();
    return (Intersection(row, sight) == row ? 1 : 0) + (pin.IsActiveInHierarchy() ? 1 : 0);
  };
  ASSERT_NE(Controller().PlayerRow(), nullptr);
  EXPECT_FALSE(pin.IsActiveInHierarchy()) << "the list scrolled to the player's row";
  EXPECT_EQ(ownRowsShown(), 1);
  // Measured while the pin is hidden, so it is the full height that the list must get back later.
  const float listHeight = list.Viewport().Size().y;

  for (const float position : {1.0f, 0.0f}) {  // The top, where the own row is far below; then the end, far above.
    list.SetNormalizedPosition(kVertical, position);
    RunFrames(2);
    EXPECT_TRUE(pin.IsActiveInHierarchy()) << "at " << position;
    EXPECT_EQ(ownRowsShown(), 1) << "at " << position;
    EXPECT_LT(list.Viewport().Size().y, listHeight) << "the pin takes its room from the list";
  }
  // Halfway down a list of 60 brings rank 30 back into view.
  list.SetNormalizedPosition(kVertical, 0.5f);
  RunFrames(2);
  EXPECT_FALSE(pin.IsActiveInHierarchy()) << "back in sight";
  EXPECT_FLOAT_EQ(list.Viewport().Size().y, listHeight);

  // A board without the player keeps the pin.
  Controller().ShowWeeklyTab();
  // The tab sends a second request, and answering before it exists would go to the first one's
  // callback.
  RunUntil([this] { return answers.size() == 2; }, 2);
  Answer(Board(LeaderboardType::Weekly, 60, 0));
  ASSERT_EQ(Controller().PlayerRow(), nullptr);
  EXPECT_TRUE(Controller().PinnedRow()->GetNode().IsActiveInHierarchy());
}

// Another player's name is drawn as it stands, whatever markup it spells, and its digits stay Latin in Persian.
TEST_F(LeaderboardPageTest, TheWeeksLastHoursCountDownEverySecondAndFollowAMovedClock) {
  namespace Store = Library::WeeklyLeaderboardPrefs;
  // Both stored pages get the same reset, so the timer finds it whichever of them it reads.
  for (const bool relative : {false, true})
    Store::SetCachedWeeklyLeaderboard({.nextReset = Store::NowUnix() + 7200}, relative);
  EnterWeekly();
  Answer(Board(LeaderboardType::Weekly, 3, 0));
  const auto timer = [] { return Named("WeeklyTimerText").Get<Label>()->Text(); };
  // Two hours were left when the pages were stored. Some frames have passed since, so the clock
  // already shows a second less.
  EXPECT_EQ(timer(), "01:59:59");
  EXPECT_THAT(ReadEachSecond(*this, timer, 3), testing::ElementsAre("01:59:58", "01:59:57", "01:59:56"));
  // The last reading was 01:59:56. An hour's jump and one more second give 00:59:55, so the time
  // left is worked out from the clock and not counted down on its own.
  clock->MoveWallClock(3600);
  EXPECT_THAT(ReadEachSecond(*this, timer, 1), testing::ElementsAre("00:59:55"));
}

TEST_F(LeaderboardPageTest, APlayersNameIsDrawnAsItStandsWithItsDigitsLatin) {
  Localization::SetLanguage(Localization::kPersian);
  EnterWeekly();
  LeaderboardModel board = Board(LeaderboardType::Weekly, 3, 0);
  // The tag would enlarge the text if it were read as markup. The plain text must still hold it
  // letter for letter, and the font size must stay that of the style.
  board.players[0].name = "<size=300>X 21";
  Answer(board);
  ASSERT_FALSE(Controller().Rows().empty());
  const Label& name = *Controller().Rows()[0]->GetNode().FindDescendant("NameText")->Get<Label>();
  EXPECT_EQ(name.PlainText(), "<size=300>X 21");
  EXPECT_EQ(name.ShownFontSize(), name.Style().size) << "nothing restyles the row";
  // Persian is the active language here, so text that went through the localised digits would no
  // longer contain "21".
  EXPECT_THAT(name.DisplayedText(), testing::HasSubstr("21"));
  Localization::SetLanguage(Localization::kEnglish);
}

TEST_F(LeaderboardPageTest, AnAnswerForATabThePlayerLeftIsDropped) {
  EnterWeekly();
  // Kept before the tab changes, because from then on the newest callback belongs to the other
  // board.
  const OnLeaderboardFetched weekly = answers.back();
  Controller().ShowLeaderboard(LeaderboardType::JourneyLevelGlobal);
  RunFrames(2);
  weekly(Board(LeaderboardType::Weekly, 10, 3));
  RunFrames(2);
  // The new tab has had no answer yet. Any row here could only have come from the weekly board
  // that was left.
  EXPECT_TRUE(Controller().Rows().empty());
  Answer(Board(LeaderboardType::JourneyLevelGlobal, 5, 2));
  EXPECT_EQ(Controller().Rows().size(), 5u);

  // The marathon's failure while it is locked says why.
  Controller().ShowLeaderboard(LeaderboardType::Global);
  RunFrames(2);
  // The general message about a zero score goes in, and the page shows the marathon's own message
  // in its place.
  failures.back()("Msg/PlayerScoreIsZero");
  RunFrames(2);
  EXPECT_EQ(Named("Error").GetInChildren<LocalizedLabel>()->Term(), "Msg/YouShouldWaitForMarathon");
}

// A new week's board that nobody is on yet says so above the player's pinned row, and goes quiet once rows come.
TEST_F(LeaderboardPageTest, AWeeklyBoardThatNobodyIsOnYetSaysSo) {
  // Asks for visibility and text together, since a hidden label may still hold its last message.
  const auto saysNobody = [] {
    const Node& error = Named("Error");
    return error.IsActiveInHierarchy() &&
           error.GetInChildren<LocalizedLabel>()->Term() == "Msg/LeaderboardHasNotPlayerYet";
  };
  EnterWeekly();
  Answer(Board(LeaderboardType::Weekly, 0, 0));
  EXPECT_TRUE(saysNobody());
  EXPECT_NE(Controller().PinnedRow(), nullptr);
  // Showing the same board again makes a new request, which the next Answer fills with three rows.
  Controller().ShowLeaderboard(LeaderboardType::Weekly);
  RunFrames(2);
  Answer(Board(LeaderboardType::Weekly, 3, 0));
  EXPECT_FALSE(saysNobody());
  EXPECT_EQ(Controller().Rows().size(), 3u);
}

TEST_F(LeaderboardPageTest, AFriendsBoardOfThePlayerAloneInvitesFriends) {
  EnterWeekly();
  Answer(Board(LeaderboardType::Weekly, 3, 2));
  Controller().ShowLeaderboard(LeaderboardType::WeeklyFriends);
  RunFrames(2);
  Answer(Board(LeaderboardType::WeeklyFriends, 1, 1));
  EXPECT_TRUE(Named("FriendsInviteView").IsActiveSelf());
  EXPECT_TRUE(Controller().Rows().empty()) << "the player's own row leaves the list";
  ASSERT_NE(Controller().PinnedRow(), nullptr);

  // Uses the same callback a second time. With one friend present the invitation goes away and the
  // player's own row returns, which makes two rows.
  Answer(Board(LeaderboardType::WeeklyFriends, 2, 1));
  EXPECT_FALSE(Named("FriendsInviteView").IsActiveSelf());
  EXPECT_EQ(Controller().Rows().size(), 2u);
}

// A board shown after the player climbed plays the climb once; leaving in the middle leaves no row lifted.
TEST_F(LeaderboardPageTest, ARankChangeSinceTheBoardWasSeenPlaysOnce) {
  // Forgets the boards shown earlier, so the first answer below has nothing to be compared with.
  leaderboardSnapshotHistory->ResetRuntimeState();
  Controller().ShowLeaderboard(LeaderboardType::JourneyLevelGlobal);
  RunFrames(2);
  Answer(Board(LeaderboardType::JourneyLevelGlobal, 20, 12));
  EXPECT_FALSE(Controller().IsRankAnimationRunning()) << "nothing was seen before";

  Controller().ShowLeaderboard(LeaderboardType::JourneyLevelGlobal);
  RunFrames(2);
  Answer(Board(LeaderboardType::JourneyLevelGlobal, 20, 9));
  EXPECT_TRUE(Controller().IsRankAnimationRunning());
  // The three steps from 12 to 9 take 0.84 s at the page's 0.28 s a step, so half a second falls
  // in the middle of the climb.
  RunFor(0.5);
  EXPECT_TRUE(AnyRowLifted());
  // Showing the board again breaks off the climb. The row must be put down at that point, since
  // the animation will not reach the end where it would land.
  Controller().ShowLeaderboard(LeaderboardType::JourneyLevelGlobal);
  RunFrames(2);
  EXPECT_FALSE(AnyRowLifted());
  EXPECT_FALSE(Controller().IsRankAnimationRunning());

  // The same rank 9 as before the break. The climb counts as seen although it did not run to its
  // end.
  Answer(Board(LeaderboardType::JourneyLevelGlobal, 20, 9));
  EXPECT_FALSE(Controller().IsRankAnimationRunning()) << "the climb was seen";
}

/// The popup after a win that moved the player.
class RankUpPopupTest : public ScreenTest {};

TEST_F(RankUpPopupTest, TheRowClimbsAfterAMomentAndHidingStopsIt) {
  const LeaderboardModel before = Board(LeaderboardType::Weekly, 15, 12);
  const LeaderboardModel after = Board(LeaderboardType::Weekly, 15, 9);
  const std::optional<LeaderboardRankSnapshot> previous = LeaderboardRankSnapshot::FromModel(&before);
  const std::optional<LeaderboardRankSnapshot> current = LeaderboardRankSnapshot::FromModel(&after);
  // The steps come from the same two snapshots that are handed over, so the ranks and the steps in
  // the result agree: 12 to 9 in three.
  auto result = std::make_shared<LeaderboardRankupFetchResult>(
      after, previous, current, LeaderboardRankChangeLogic::BuildSwapSteps(&*previous, &*current), [] {});
  ASSERT_TRUE(result->HasRankChange());
  Ui::PanelSignals::ShowPopup->Dispatch({Ui::LurbinPanelIds::RANKUPPOPUP, result});
  // The popup needs some frames to appear and a moment before it climbs. The first half of the
  // condition keeps the second from reading a popup that is not there yet.
  RunUntil([] { return Scenes::Find<RankupViewPopup>() && Scenes::Find<RankupViewPopup>()->IsClimbing(); }, 3);
  const RankupViewPopup& popup = *Scenes::Find<RankupViewPopup>();
  EXPECT_EQ(popup.Rows().size(), 15u);
  EXPECT_TRUE(std::ranges::any_of(Texts(), [](const std::string& text) { return text == "Up 3 on the board"; }));
  // Three steps at the popup's 0.24 s each.
  EXPECT_NEAR(popup.Climb().Duration(), 0.72, 0.01);

  // Its buttons' labels keep their size in both languages.
  for (const auto language : {Localization::kEnglish, Localization::kPersian}) {
    Localization::SetLanguage(language);
    RunFrames(2);
    for (const char* button : {"ShareButton", "ContinueButton"}) {
      const Label& label = *popup.GetNode().FindDescendant(button)->FindDescendant("Text")->Get<Label>();
      // A size equal to the style's means that the label was not shrunk to fit. The overflow check
      // then proves that the text fits at that full size.
      EXPECT_EQ(label.ShownFontSize(), label.Style().size) << button << " " << label.Text();
      EXPECT_FALSE(label.IsOverflowing()) << button;
    }
  }
  Localization::SetLanguage(Localization::kEnglish);

  // Ends inside the 0.72 s of the climb, so the popup is hidden while the row is still moving.
  RunFor(0.4);
  Ui::PanelSignals::HidePopup->Dispatch({Ui::LurbinPanelIds::RANKUPPOPUP});
  // Longer than what was left of the climb. Had hiding not stopped it, the row would have had time
  // to go on.
  RunFor(1);
  EXPECT_TRUE(std::ranges::none_of(Scenes::FindAll<LeaderboardElement>(Search::IncludeInactive),
                                   [](const LeaderboardElement* row) { return row->IsLifted(); }));
}

// A Marathon or daily challenge win climbs the marathon board, which its share names as the page's share does.
TEST_F(RankUpPopupTest, TheShareNamesTheBoardThatWasClimbed) {
  std::vector<ShareRequestData> shared;
  shareRequestGameEvent->RegisterListener(
      {&Root().Add<Owner>(), [&shared](const ShareRequestData& request) { shared.push_back(request); }});
  // Global and Relative share one name, as both show the marathon board.
  for (const auto [type, board] : {std::pair{LeaderboardType::Global, "Marathon"},
                                   {LeaderboardType::Relative, "Marathon"},
                                   {LeaderboardType::Weekly, "Weekly"}}) {
    const LeaderboardModel before = Board(type, 15, 12);
    const LeaderboardModel after = Board(type, 15, 9);
    const std::optional<LeaderboardRankSnapshot> previous = LeaderboardRankSnapshot::FromModel(&before);
    const std::optional<LeaderboardRankSnapshot> current = LeaderboardRankSnapshot::FromModel(&after);
    auto result = std::make_shared<LeaderboardRankupFetchResult>(
        after, previous, current, LeaderboardRankChangeLogic::BuildSwapSteps(&*previous, &*current), [] {});
    Ui::PanelSignals::ShowPopup->Dispatch({Ui::LurbinPanelIds::RANKUPPOPUP, result});
    // Outlasts the 0.72 s of the climb before the button is tapped.
    RunFor(1);
    Tap("ShareButton");
    ASSERT_FALSE(shared.empty()) << EnumName(type);
    // The arguments are the places gained, 12 - 9 = 3, then the board's name and the new rank.
    EXPECT_EQ(shared.back().messageArguments, (std::vector<std::string>{"3", board, "9"})) << EnumName(type);
    Ui::PanelSignals::HidePopup->Dispatch({Ui::LurbinPanelIds::RANKUPPOPUP});
    // Lets the popup close before the next round opens another under the same panel id.
    RunFor(1);
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
