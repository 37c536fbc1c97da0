/*
 * Builds four day indicators, shows a sample row with a streak of 1 and reads the active
 * background of each: index 0 is claimed, index 1 in progress, the two after it not available.
 */
#include "meta/shop/services/views/daily_reward_example_indicator.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using testing::ElementsAre;

using DailyRewardExampleTest = EngineTest;

TEST_F(DailyRewardExampleTest, TheSampleRowShowsTheDaysBeforeTheStreakClaimedItsOwnInProgressAndTheRestToCome) {
  std::vector<DailyRewardExampleIndicator*> days;
  for (int day = 0; day < 4; ++day) days.push_back(&BuildDailyRewardExampleIndicator(Root()));
  RunFrames(1);
  ShowSampleDays(days, 1);
  std::vector<std::string> shown;
  for (const DailyRewardExampleIndicator* day : days) {
    // Taking every active background, not just the first, makes the list too long if a day shows
    // two at once.
    for (const Node* background : day->GetNode().Children()) {
      if (background->IsActiveSelf()) shown.push_back(background->Name());
    }
  }
  EXPECT_THAT(shown, ElementsAre("Claimed", "InProgress", "NotAvailable", "NotAvailable"));
}

}  // namespace
}  // namespace Brackenhold::Testing
