#include "ads/house/logic/ad_rotation.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

using AdRotationTest = EngineTest;

TEST_F(AdRotationTest, OnlyFullscreenFormatsRotateAndHoldForSixSecondsAfterAClose) {
  EXPECT_TRUE(AdRotation::ShouldFetchNext("interstitial", false, false));
  EXPECT_FALSE(AdRotation::ShouldFetchNext("banner", false, false));
  EXPECT_FALSE(AdRotation::ShouldFetchNext("rewarded", false, true));
  EXPECT_FALSE(AdRotation::RetriesAfterClose("rewarded", false, false, false));
  EXPECT_TRUE(AdRotation::RetriesAfterClose("rewarded", true, false, false));

  EXPECT_TRUE(AdRotation::HoldsAfterClose("rewarded", true, 0));
  EXPECT_TRUE(AdRotation::HoldsAfterClose("rewarded", true, 5.99));
  EXPECT_FALSE(AdRotation::HoldsAfterClose("rewarded", true, 6.0));
  EXPECT_FALSE(AdRotation::HoldsAfterClose("rewarded", true, -0.1));
  EXPECT_FALSE(AdRotation::HoldsAfterClose("rewarded", false, 1));
  EXPECT_FALSE(AdRotation::HoldsAfterClose("native", true, 1));
}

TEST_F(AdRotationTest, SeenIdsKeepTheHistoryFirstWithoutRepeatsOrEmptyIds) {
  const std::vector<std::string> history{"g1", "", "g2"};
  const std::vector<std::string> round{"g2", "g3", "g1"};
  EXPECT_EQ(AdRotation::SeenIds(&history, &round), (std::vector<std::string>{"g1", "g2", "g3"}));
  EXPECT_TRUE(AdRotation::SeenIds(nullptr, nullptr).empty());
  EXPECT_TRUE(AdRotation::IsNewAdGroup(std::nullopt, "g"));
  EXPECT_FALSE(AdRotation::IsNewAdGroup("g", "g"));
  EXPECT_FALSE(AdRotation::IsNewAdGroup("g", ""));
}

TEST_F(AdRotationTest, LaunchRetriesWaitLongerAfterEachFailureUnlessALoadAsks) {
  const std::pair<int, double> delays[] = {{0, 5}, {1, 5}, {2, 15}, {3, 30}, {4, 60}, {5, 120}, {6, 300}, {40, 300}};
  for (const auto& [failures, seconds] : delays) {
    EXPECT_EQ(AdRotation::LaunchRetryDelaySeconds(failures), seconds) << failures;
  }
  EXPECT_FALSE(AdRotation::ShouldRetryLaunch(false, 29.9, 3, false));
  EXPECT_TRUE(AdRotation::ShouldRetryLaunch(false, 30, 3, false));
  EXPECT_TRUE(AdRotation::ShouldRetryLaunch(false, 5, 3, true));
  EXPECT_FALSE(AdRotation::ShouldRetryLaunch(true, 500, 3, true));
  EXPECT_TRUE(AdRotation::CanSwitchNow(false, false, false, false, false));
  EXPECT_FALSE(AdRotation::CanSwitchNow(false, false, false, false, true));
}

}  // namespace
}  // namespace Brackenhold::Testing
