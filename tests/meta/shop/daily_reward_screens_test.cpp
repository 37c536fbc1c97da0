/*
 * Opens the daily reward panel or builds the home button on a test screen, then reads what a
 * player would see: texts, face colours and whether the button beats. Each test first stores a
 * record, because the days, the timer and the claim colour follow from it. A tap on a ready day
 * raises a claim event, and the listener in the test answers it by storing the next record. RunFor
 * moves time for the animations and the countdowns alike, so the expected clock texts depend on
 * how long a test has already run.
 */
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "engine/ui/shape.h"
#include "game/records/content_events.h"
#include "meta/shop/services/rewards/daily_reward_database.h"
#include "meta/shop/services/views/daily_reward_button.h"
#include "meta/shop/services/views/daily_reward_view.h"
#include "support/loop_pace.h"
#include "support/screen_test.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

class DailyRewardScreensTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    // The coins on the row come from these packages, so they are filled in before a test opens the
    // panel.
    dailyRewardDatabase->Initialize();
  }

  // A record that is not ready puts the next claim exactly one hour ahead, which is why the
  // countdowns below begin at 00:59:59.
  static void Store(int streak, bool ready) {
    const std::int64_t now = Time::UtcTicks();
    dailyRewardVariable->SetValue({.currentStreak = streak,
                                   .lastClaimedTimestamp = now,
                                   .nextClaimedTimestamp = ready ? now : now + TimeSpan::kTicksPerHour,
                                   .lastOpenedTimestamp = now,
                                   .isRewardReady = ready});
  }

  /// The face of the current day's claim.
  static Color ClaimColour() { return Scenes::Everything().FindDescendant("ClaimButton")->Get<Shape>()->GetColor(); }

  /// The faces of the days to come, whose claims do nothing.
  static std::vector<Color> UpcomingClaimColours() {
    std::vector<Color> colours;
    for (const DailyRewardElement* element : Scenes::Find<DailyRewardView>()->Elements()) {
      // The current day has no such button and is passed over, so a row of five days gives four
      // colours.
      if (const Node* button = element->GetNode().FindDescendant("UpcomingDayButton"))
        colours.push_back(button->Get<Shape>()->GetColor());
    }
    return colours;
  }

  /// The coins of each day shown, which tell the packages apart.
  static std::vector<std::string> DaysShown() {
    std::vector<std::string> days;
    for (const DailyRewardElement* element : Scenes::Find<DailyRewardView>()->Elements()) {
      const std::vector<Label*> labels = element->GetNode().GetAllInChildren<Label>();
      // Relies on the first two labels of an element being the day and its coins; at() throws if
      // there are fewer.
      days.push_back(labels.at(0)->PlainText() + " " + labels.at(1)->PlainText());
    }
    return days;
  }
};

TEST_F(DailyRewardScreensTest, TheRowCountsItsDaysOnWhileThePackagesGoRoundTheCycle) {
  Store(6, true);
  ShowPanel(Ui::LurbinPanelIds::DAILYREWARD);
  // A streak of 6 starts the row at day 7, package index 6. There are eight packages, so day 9 has
  // index 8, which wraps to 0 and its 100 coins, while the day number keeps rising.
  EXPECT_THAT(DaysShown(), ElementsAre("Day 7 450", "Day 8 500", "Day 9 100", "Day 10 120", "Day 11 150"));
  const auto& elements = Scenes::Find<DailyRewardView>()->Elements();
  EXPECT_TRUE(elements[0]->IsCurrent());
  EXPECT_FALSE(elements[1]->IsCurrent());
}

TEST_F(DailyRewardScreensTest, ClearingTheRowTakesEveryDayAway) {
  Store(0, true);
  ShowPanel(Ui::LurbinPanelIds::DAILYREWARD);
  DailyRewardView& view = *Scenes::Find<DailyRewardView>();
  ASSERT_EQ(Scenes::FindAll<DailyRewardElement>().size(), 5U);
  view.DestroyAllRewardElements();
  // Nodes are looked for only after a frame has run, so that destroyed ones have had time to leave
  // the scene.
  RunFrames();
  EXPECT_TRUE(view.Elements().empty());
  EXPECT_TRUE(Scenes::FindAll<DailyRewardElement>().empty());
}

TEST_F(DailyRewardScreensTest, AClaimSlidesTheRowOnByADayAndBringsInTheNextAtTheEnd) {
  Store(0, true);
  ShowPanel(Ui::LurbinPanelIds::DAILYREWARD);
  int requests = 0;
  dailyRewardClaimed->RegisterListener({this, [&] {
                                          // The count shows whether a tap got as far as a request:
                                          // it must still be 1 after the second tap, made on a day
                                          // that is not ready.
                                          ++requests;
                                          Store(1, false);  // as the hub claims
                                        }});
  EXPECT_EQ(ClaimColour(), Ui::Kit::Theme::kGreen);
  EXPECT_THAT(UpcomingClaimColours(), Each(Ui::Kit::Theme::kDisabled)) << "a day to come cannot be claimed yet";
  Tap("ClaimButton");
  // One second lets the slide finish and also takes the hour stored by the listener down to
  // 00:59:59.
  RunFor(1);
  EXPECT_EQ(requests, 1);
  EXPECT_THAT(DaysShown(), ElementsAre("Day 2 120", "Day 3 150", "Day 4 350", "Day 5 400", "Day 6 450"));
  EXPECT_TRUE(Scenes::Find<DailyRewardView>()->Elements()[0]->IsCurrent());
  EXPECT_THAT(Texts(), Contains("00:59:59")) << "the timer counts down to the next claim";
  EXPECT_EQ(ClaimColour(), Ui::Kit::Theme::kDisabled) << "the next day's claim is not ready, and does not look it";
  EXPECT_THAT(UpcomingClaimColours(), SizeIs(4));
  EXPECT_THAT(UpcomingClaimColours(), Each(Ui::Kit::Theme::kDisabled));
  Tap("ClaimButton");
  RunFor(1);
  EXPECT_EQ(requests, 1) << "the day is not ready: the tap only says so";

  Store(1, true);
  dailyRewardGameEvent->Raise(&*dailyRewardVariable);  // as the model turns it ready at midnight
  // No frame runs between the event and this check, so the view has to recolour the button while
  // it handles the event.
  EXPECT_EQ(ClaimColour(), Ui::Kit::Theme::kGreen);
}

TEST_F(DailyRewardScreensTest, TheHomeButtonStaysHiddenAndStillWhileTheDailyRewardIsLocked) {
  Store(0, true);
  auto& button = BuildDailyRewardButton(Stage());
  // A full second is longer than the button takes to come in, as the next test shows, so its
  // stillness here is due to the lock alone.
  RunFor(1);
  EXPECT_FALSE(Named("DailyRewardBlock").IsActiveSelf());
  EXPECT_FALSE(button.IsBeating()) << "a reward waits, but nothing of it shows";
  button.UnlockContent();
  RunFrames(2);
  EXPECT_TRUE(button.IsBeating());
}

TEST_F(DailyRewardScreensTest, TheHomeButtonBeatsOnlyWhileARewardWaitsAndNotWhileItComesIn) {
  Store(0, true);
  // Unlocking before the button is built makes it come in straight away, without a call to
  // UnlockContent.
  Game::unlockedContentVariable->SetValue({.UnlockedContentName = {Game::ContentName::DailyReward}});
  auto& button = BuildDailyRewardButton(Stage());
  RunFor(0.4);
  EXPECT_FALSE(button.IsBeating()) << "still coming in";
  RunFor(0.6);
  EXPECT_TRUE(button.IsBeating());
  EXPECT_THAT(Texts(), Contains("Ready"));
  Store(1, false);
  dailyRewardGameEvent->Raise(&*dailyRewardVariable);
  RunFrames(2);
  EXPECT_FALSE(button.IsBeating());
  // The label names the day to be claimed next, streak plus one: 1 gives Day 2.
  EXPECT_THAT(Texts(), Contains("Day 2"));
}

TEST_F(DailyRewardScreensTest, TheHomeButtonCountsDownEverySecondAndFollowsAClockThatIsMoved) {
  Store(1, false);  // the next claim an hour away
  Game::unlockedContentVariable->SetValue({.UnlockedContentName = {Game::ContentName::DailyReward}});
  BuildDailyRewardButton(Stage());
  // Half a second puts every later reading in the middle of a second, so small frame errors cannot
  // tip it into the next one.
  RunFor(0.5);
  EXPECT_THAT(Texts(), Contains("00:59:59"));
  for (const char* left : {"00:59:58", "00:59:57", "00:59:56"}) {
    RunFor(1);
    EXPECT_THAT(Texts(), Contains(left));
  }
  // By now 3.5 seconds have passed and 59:56.5 are left. Thirty minutes less makes 29:56.5, and
  // the second that follows leaves 29:55.5, shown as 00:29:55.
  clock->MoveWallClock(30 * 60);
  RunFor(1);
  EXPECT_THAT(Texts(), Contains("00:29:55"));
}

TEST_F(DailyRewardScreensTest, ThePanelCountsDownEverySecondAndFollowsAClockThatIsMoved) {
  Store(1, false);  // the next claim an hour away
  ShowPanel(Ui::LurbinPanelIds::DAILYREWARD);
  // Reads the texts afresh at each call, so every sample is what the panel shows at that moment.
  const auto timer = [] { return ClockAmong(Texts()); };
  EXPECT_EQ(timer(), "00:59:59");
  EXPECT_THAT(ReadEachSecond(*this, timer, 3), ElementsAre("00:59:58", "00:59:57", "00:59:56"));
  clock->MoveWallClock(30 * 60);
  EXPECT_THAT(ReadEachSecond(*this, timer, 2), ElementsAre("00:29:55", "00:29:54"));
}

}  // namespace
}  // namespace Brackenhold::Testing
