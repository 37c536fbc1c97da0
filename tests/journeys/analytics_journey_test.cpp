#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "engine/core/json.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "journeys/economy_journey_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// What the analytics services hear of played rounds, read from their stand-ins' journal.
class AnalyticsJourneyTest : public EconomyJourneyTest {
 protected:
  // Goes through OpenMenu first, so a test may call it from a fresh start or from the menu. It
  // returns once the board can be played, which Guess relies on.
  void OpenMode(std::string_view button) {
    OpenMenu();
    player->TapWhenReady(button);
    player->Until("Main");
    WaitForBoard();
  }

  // Expects a board that waits for a guess and leaves the next level's board in the same state, so
  // calls can be chained. On return the next level has already begun.
  void WinJourneyLevel() {
    Guess(Answer());
    player->Until("JourneyWinView");
    player->TapWhenReady("NextButton");
    WaitForBoard();
  }

  /// "Start Journey_en 1", as GameAnalytics hears it.
  std::vector<std::string> Progressions() const {
    std::vector<std::string> seen;
    for (const Json& entry : Received("gameAnalytics", "progression")) {
      // The third part is the level number in Journey; a Marathon round is reported with 0 there.
      seen.push_back(fmt::format("{} {} {}", entry["status"].ToString(), entry["progression01"].ToString(),
                                 entry["progression02"].ToString()));
    }
    return seen;
  }

  // Names keep their order and their duplicates, so a test can count how often a milestone was
  // sent.
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> names;
    for (const Json& entry : Received("gameAnalytics", "event")) names.push_back(entry["name"].ToString());
    return names;
  }

  /// "Source Coin winReward JourneyWinView": flow, currency, item type and item id.
  std::vector<std::string> ResourceFlows() const {
    std::vector<std::string> flows;
    for (const Json& entry : Received("gameAnalytics", "resource")) {
      // These entries are no earning or spending of a round; left in, they would break the exact
      // lists that the tests compare.
      if (entry["itemId"] == "ResourceInitialization") continue;
      flows.push_back(fmt::format("{} {} {} {}", entry["flow"].ToString(), entry["currency"].ToString(),
                                  entry["itemType"].ToString(), entry["itemId"].ToString()));
    }
    return flows;
  }
};

TEST_F(AnalyticsJourneyTest, AWonJourneyLevelIsStartedCompletedAndPaidAndTheFifthIsAMilestone) {
  OpenMode("JourneyButton");
  for (int level = 1; level <= 4; ++level) WinJourneyLevel();
  // Four wins leave the fifth level open on the board but not won, so its milestone must not be
  // there yet. Each win pays XP and then coins, which makes the eight flows below.
  EXPECT_THAT(DesignEvents(), Not(Contains("ua_journey_5")));
  EXPECT_THAT(ResourceFlows(),
              ElementsAre("Source XP winReward JourneyWinView", "Source Coin winReward JourneyWinView",
                          "Source XP winReward JourneyWinView", "Source Coin winReward JourneyWinView",
                          "Source XP winReward JourneyWinView", "Source Coin winReward JourneyWinView",
                          "Source XP winReward JourneyWinView", "Source Coin winReward JourneyWinView"));
  WinJourneyLevel();
  // The sixth win shows that the milestone belongs to the fifth alone: the count below must stay
  // at 1.
  WinJourneyLevel();

  const std::vector<std::string> progressions = Progressions();
  // Stops the test here when entries are missing, since the lines below index up to 2.
  ASSERT_GE(progressions.size(), 3U);
  EXPECT_EQ(progressions[0], "Start Journey_en 1");
  EXPECT_EQ(progressions[1], "Complete Journey_en 1");
  EXPECT_EQ(progressions[2], "Start Journey_en 2");
  EXPECT_EQ(std::ranges::count(DesignEvents(), "ua_journey_5"), 1);
  const std::vector<Json> economy = Received("firebase", "event");
  // Firebase hears many other events during these rounds, so one matching entry is enough.
  EXPECT_TRUE(std::ranges::any_of(economy, [](const Json& event) {
    const Json& fields = event["parameters"];
    return event["name"] == "economy_transaction" && fields["resource_type"] == "Coin" && fields["flow"] == "source" &&
           fields["source"] == "JourneyWinView" && fields["status"] == "applied";
  }));
  EXPECT_TRUE(std::ranges::any_of(Received("firebase", "event"), [](const Json& event) {
    return event["name"] == "level_end" && event["parameters"]["success"] == 1 &&
           event["parameters"]["content_type"] == "Journey_en";
  }));
}

TEST_F(AnalyticsJourneyTest, ALostJourneyLevelIsAFailureThatCostAHeart) {
  OpenMode("JourneyButton");
  // Six misses use up every row. None of them may be the level's answer, or the round would end as
  // a win.
  for (const char* miss : {"RAIN", "HOME", "STAR", "BIRD", "EAST", "READ"}) player->Guess(miss);
  // After the last miss comes an offer that has to be declined before the failed view appears.
  player->TapWhenReady("NoThanksButton");
  player->Until("JourneyFailedView");
  EXPECT_THAT(Progressions(), ElementsAre("Start Journey_en 1", "Fail Journey_en 1"));
  EXPECT_THAT(ResourceFlows(), ElementsAre("Sink Heart loseGame journey"));
  EXPECT_TRUE(std::ranges::any_of(Received("firebase", "event"), [](const Json& event) {
    return event["name"] == "level_end" && event["parameters"]["success"] == 0;
  }));
}

TEST_F(AnalyticsJourneyTest, TheFirstMarathonWinIsReportedAndIsAMilestone) {
  // The Marathon opens at Journey level 10, so the level has to be set before its button is
  // tapped.
  AtJourneyLevel(10);
  OpenMode("MarathonButton");
  Guess(Answer());
  player->Until("MarathonWinView");
  EXPECT_THAT(Progressions(), ElementsAre("Start Marathon_en 0", "Complete Marathon_en 0"));
  EXPECT_THAT(DesignEvents(), Contains("ua_marathon_1"));
}

TEST_F(AnalyticsJourneyTest, AFreshProfileAnnouncesItsFirstSessionAndEveryRunCountsOne) {
  OpenMenu();
  EXPECT_EQ(Prefs::GetInt("BH_Analytics_SessionCount"), 1);
  // The restart ends the first session and starts the second. The list below therefore holds one
  // end, and no second BH_session_first.
  player->device.Restart();
  OpenMenu();
  EXPECT_EQ(Prefs::GetInt("BH_Analytics_SessionCount"), 2);

  std::vector<std::string> sessions;
  for (const Json& event : Received("firebase", "event")) {
    const std::string name = event["name"].ToString();
    // The parameters are part of the string because the start event carries the session's number,
    // 1.0 and then 2.0.
    if (name.starts_with("BH_session")) sessions.push_back(name + " " + event["parameters"].Dump());
  }
  EXPECT_THAT(sessions, ElementsAre("BH_session_first {}", R"(BH_session_start {"FloatValue":1.0})",
                                    "BH_session_end {}", R"(BH_session_start {"FloatValue":2.0})"));
}

TEST_F(AnalyticsJourneyTest, AProviderNeverReadyAndOneThrowingLeavePlayAloneAndTheThirdHearsAllInOrder) {
  // The settings are applied as the device starts, so they are in force before the services are
  // set up.
  player->device.starting.Add(
      {this, [] {
         // One provider never reports ready, one throws on two kinds of call, and Firebase is left
         // as it is to be the one that hears everything.
         Settings::Override(
             "vendors",
             Json::Parse(R"({"appMetrica":{"ready":false},"gameAnalytics":{"failing":["event","progression"]}})"));
       }});
  OpenMode("JourneyButton");
  Guess(Answer());
  player->Until("JourneyWinView");
  // Ad reports go straight to each service that has started.
  std::vector<Json> held = Received("firebase", "event");
  std::erase_if(held, [](const Json& event) { return event["name"].ToString().starts_with("ad_"); });
  EXPECT_THAT(held, testing::IsEmpty()) << "held back while a provider is not ready";

  // Outlasts the 30 s that the game gives its providers, after which the held events are let go.
  // The check above holds only while the win takes less time than that.
  player->Wait(30);
  std::vector<std::string> heard;
  for (const Json& event : Received("firebase", "event")) heard.push_back(event["name"].ToString());
  // Gives the index of the first such event, or the size of the list when there is none. A missing
  // event thus fails one of the comparisons below: without level_end its index equals the size,
  // and the last check is false.
  const auto at = [&](std::string_view name) { return std::ranges::find(heard, name) - heard.begin(); };
  EXPECT_LT(at("BH_session_first"), at("BH_session_start"));
  EXPECT_LT(at("BH_session_start"), at("level_start"));
  EXPECT_LT(at("level_start"), at("level_end"));
  EXPECT_LT(at("level_end"), std::ssize(heard));
  EXPECT_THAT(Received("appMetrica", "event"), testing::IsEmpty());
  // Several calls throw during a round, so the number is open, while the deadline passes once.
  EXPECT_GE(CountLogged("Service GameAnalyticsEvents threw during"), 1);
  EXPECT_EQ(CountLogged("Not every provider reported ready within 30s"), 1);
  EXPECT_EQ(Json::Parse(Prefs::GetString("PlayerLevelInfo_English"))["CurrentJourneyLevel"], 2) << "play went on";
}

TEST_F(AnalyticsJourneyTest, UnreadableStatisticsAreSetAsideAndCountAfreshAndPlayGoesOn) {
  Prefs::SetString("Stats_Data", "{garbage");
  OpenMode("JourneyButton");
  Guess(Answer());
  player->Until("JourneyWinView");
  player->TapWhenReady("NextButton");
  WaitForBoard();
  // The unreadable text is kept under a second key, and the new statistics hold just the round won
  // here.
  EXPECT_EQ(Prefs::GetString("Stats_Data.Unreadable"), "{garbage");
  EXPECT_EQ(Json::Parse(Prefs::GetString("Stats_Data"))["GameRecords"].Size(), 1U);
  EXPECT_TRUE(Shows("Level 2"));
}

TEST_F(AnalyticsJourneyTest, ReturningOnLaterDaysAndTheFifthSessionAreMilestones) {
  constexpr double kDay = 24.0 * 60 * 60;
  OpenMenu();
  // Days are added to the clock one after another, so the five sessions fall on days 0, 1, 1, 4
  // and 4. The zeros are second sessions on the same day, which must not repeat a return
  // milestone.
  for (const double daysLater : {1.0, 0.0, 3.0, 0.0}) {
    // The clock moves before the restart, so that the new session begins on the later day.
    player->device.Clock().MoveWallClock(daysLater * kDay);
    player->device.Restart();
    OpenMenu();
  }
  std::vector<std::string> milestones;
  for (const std::string& name : DesignEvents()) {
    if (name.starts_with("ua_")) milestones.push_back(name);
  }
  EXPECT_THAT(milestones, ElementsAre("ua_d1_return", "ua_d3_return", "ua_session_5"));
}

TEST_F(AnalyticsJourneyTest, ARewardedAdWatchedToItsEndAndItsRevenueAreMilestones) {
  // With this key set the ads count as removed.
  Prefs::DeleteKey("IsAdPurchased");
  AtJourneyLevel(3);
  OpenMenu();
  // The ad has to be loaded before the round is won, as the win view's ad button is tapped below.
  player->Until([] { return Ads::AdManager::CanShowRewardVideo(); }, "a rewarded ad");
  OpenMode("JourneyButton");
  Guess(Answer());
  player->Until("JourneyWinView");
  player->TapWhenReady("AdButton");
  player->Until([] { return Shows("Reward earned"); }, "the reward", 15);
  player->Tap("CloseButton");
  player->Wait(3);

  std::vector<std::string> milestones;
  for (const std::string& name : DesignEvents()) {
    if (name.starts_with("ua_rewarded_") || name.starts_with("ua_ad_revenue_")) milestones.push_back(name);
  }
  // Revenue milestones may stand beside this one; the revenue itself is checked through its stored
  // sum.
  EXPECT_THAT(milestones, Contains("ua_rewarded_1"));
  EXPECT_GT(Prefs::GetFloat("BH_Ua_AdRevenue"), 0) << "the impressions' revenue adds up";
}

}  // namespace
}  // namespace Brackenhold::Testing
