/*
 * Runs the analytics manager against recorded vendor services and checks what each provider was
 * sent, by name and by exact JSON. Events go in through the manager or, in the helper tests,
 * through game events that the helper passes on. Those raised before the start wait in a buffer
 * until the providers are ready or time runs out. What the vendors received stays recorded across
 * a Restart, so later expectations list the events of earlier runs too.
 */
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/analytics/analytics_helper.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/analytics/providers/firebase_events.h"
#include "foundation/analytics/providers/firebase_parameters.h"
#include "foundation/vendor_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

using AnalyticsTest = VendorTest;

// The design event raised before the start is kept and replayed ahead of the session events, while
// the early error is not kept. The second StartAnalytics must change nothing, or the count would
// read 2.
TEST_F(AnalyticsTest, TheFirstSessionIsAnnouncedOnceAndEverySessionIsCounted) {
  AnalyticsManager::DesignEvent({"early"});
  AnalyticsManager::ErrorEvent(BrackenholdErrorSeverity::ErrorSeverity, "lost");
  StartAnalytics();
  StartAnalytics();
  RunFrames();
  EXPECT_EQ(Prefs::GetInt("BH_Analytics_SessionCount"), 1);
  EXPECT_GE(std::stoi(AnalyticsPrefs::InstallationBuild()), 51);
  EXPECT_THAT(Received("appMetrica", "error", "message"), IsEmpty());

  Restart();
  StartAnalytics();
  // Restart closes the first session, which is where BH_session_end comes from. BH_session_first
  // is missing from the second run because a session has already been counted.
  EXPECT_THAT(Received("firebase", "event", "name"),
              ElementsAre("early", "BH_session_first", "BH_session_start", "BH_session_end", "BH_session_start"));
  // The value sent with the session start is the running session count, here 2.
  EXPECT_EQ(Last("firebase"), R"({"name":"BH_session_start","parameters":{"FloatValue":2.0}})");
  // The first start counts as a new installation and the second as an update, since by then a
  // session is on record.
  EXPECT_THAT(Received("appMetrica", "start", "firstActivationAsUpdate"), ElementsAre("false", "true"));
}

TEST_F(AnalyticsTest, OneProviderNeverReadyAndOneThrowingCostTheThirdOnlyThirtySeconds) {
  SetVendors(R"({"appMetrica":{"ready":false},"gameAnalytics":{"failing":["event"]}})");
  StartAnalytics();
  AnalyticsManager::DesignEvent({"played"});
  // With one provider still not ready, everything is held back for the others too. At 29 seconds
  // the limit of 30 has not passed, and the next 2 seconds carry the run over it.
  RunFor(29, 0.25);
  EXPECT_THAT(Received("firebase", "event", "name"), IsEmpty());

  RunFor(2, 0.25);
  EXPECT_THAT(Received("firebase", "event", "name"), ElementsAre("BH_session_first", "BH_session_start", "played"));
  EXPECT_THAT(Received("appMetrica", "event", "name"), IsEmpty());
  // Three events reach the failing provider: the two session events and "played". Each throw is
  // caught and logged on its own, so Firebase still gets all three.
  EXPECT_EQ(CountLogged("Service GameAnalyticsEvents threw during DesignEvent"), 3);
  EXPECT_EQ(CountLogged("Not every provider reported ready within 30s"), 1);
}

TEST_F(AnalyticsTest, AFullBufferKeepsTheEarliestEvents) {
  // These 298 events are buffered ahead of the two session events, 300 in all. The 256 places go
  // to events 0 to 255, so 42 design events and both session events are dropped, which makes 44.
  for (int i = 0; i < 298; ++i) AnalyticsManager::DesignEvent({std::to_string(i)});
  StartAnalytics();
  EXPECT_EQ(Received("firebase", "event", "name").back(), "255");
  // The warning comes once, when the buffer fills, and not for each of the 44 events lost.
  EXPECT_EQ(CountLogged("Startup buffer full at 256"), 1);
  EXPECT_EQ(CountLogged("256 event(s) replayed, 44 dropped"), 1);
}

// Lengths are counted in UTF-16 units, so an emoji takes two. Firebase takes a joined name of up
// to 40 and GameAnalytics a step of up to 32; a longer one is cut to one unit less than its limit,
// 39 or 31. A cut that would split an emoji drops it whole. AppMetrica gets the full name.
TEST_F(AnalyticsTest, NamesAreJoinedAndCutForEachProvider) {
  StartAnalytics();
  const auto x = [](int count) { return std::string(count, 'x'); };
  // In the last row the step has 30 + 6 = 36 units. Firebase would get 42 and is cut to 39, which
  // leaves room for one emoji and half of the next, so one stays. GameAnalytics cuts the step to
  // 31, which would keep half an emoji, so none stays.
  const struct {
    std::string step, firebase, gameAnalytics;
  } cases[] = {
      {x(32), "Quest_" + x(32), "Quest:" + x(32)},
      {x(34), "Quest_" + x(34), "Quest:" + x(31)},
      {x(35), "Quest_" + x(33), "Quest:" + x(31)},
      {x(30) + "🎁🎁🎁", "Quest_" + x(30) + "🎁", "Quest:" + x(30)},
  };
  for (const auto& [step, firebase, gameAnalytics] : cases) {
    AnalyticsManager::DesignEvent({"Quest", step});
    EXPECT_EQ(Received("firebase", "event", "name").back(), firebase);
    EXPECT_EQ(Received("gameAnalytics", "event", "name").back(), gameAnalytics);
    EXPECT_EQ(Received("appMetrica", "event", "name").back(), "Quest_" + step);
  }
}

TEST_F(AnalyticsTest, ANameOverGameAnalyticsLimitKeepsOneUnitLessThanTheLimit) {
  StartAnalytics();
  const EventSteps steps(6, std::string(31, 'y'));  // Joined: 191 units, every step within its own limit.
  AnalyticsManager::DesignEvent(steps);
  const std::string joined = Text::Join(steps, ":");
  // The steps pass their own limit untouched, so the cut is made on the joined name and may fall
  // in the middle of a step.
  EXPECT_EQ(Received("gameAnalytics", "event", "name").back(), joined.substr(0, 163));
  EXPECT_EQ(CountLogged("Event is too long for this provider: " + joined + ", slicing it to " + joined.substr(0, 163)),
            1);

  // A single step of 160 is cut by the limit for steps, down to 31, before the length of the whole
  // name matters.
  AnalyticsManager::DesignEvent({std::string(160, 'z')});
  EXPECT_EQ(Received("gameAnalytics", "event", "name").back(), std::string(31, 'z'));
}

TEST_F(AnalyticsTest, EachProviderGetsItsOwnWireNames) {
  StartAnalytics();
  // The same failed level takes three shapes: Firebase gets level_end with success 0, AppMetrica a
  // name of its own for the failure, and GameAnalytics a progression with the level type and
  // number as its two parts.
  AnalyticsManager::ProgressionEvent(BrackenholdProgressionStatus::FailLevel, "Journey_en", "7", 0);
  EXPECT_EQ(Last("firebase"),
            R"({"name":"level_end","parameters":{"level":"7","success":0,"content_type":"Journey_en","score":0}})");
  EXPECT_EQ(
      Last("appMetrica"),
      R"({"name":"BH_level_fail","parameters":{"levelType":"Journey_en","levelNumber":"7","status":"FailLevel","score":0}})");
  EXPECT_EQ(Last("gameAnalytics", "progression"),
            R"({"status":"Fail","progression01":"Journey_en","progression02":"7","score":0,"fields":null})");

  AnalyticsManager::SignUpEvent("google", {{"linked", 1}});
  // The method is added after the caller's own fields, and the comparison with exact JSON makes
  // that order count.
  EXPECT_EQ(Last("firebase"), R"({"name":"sign_up","parameters":{"linked":1,"method":"google"}})");
  EXPECT_THAT(Last("appMetrica"), HasSubstr("BH_sign_up"));
  EXPECT_THAT(Last("gameAnalytics"), HasSubstr("bh_sign_up"));

  AnalyticsManager::UserSegmentation("Store", "Myket", 1);
  EXPECT_EQ(Last("firebase", "userProperty"), Last("appMetrica", "userProperty"));
  EXPECT_EQ(Last("gameAnalytics", "dimension"), R"({"dimension":1,"value":"Myket"})");
}

TEST_F(AnalyticsTest, OnlyWarningsAndWorseReachEveryProvider) {
  StartAnalytics();
  // Each severity is sent with its own name as the message, so the lists below show directly which
  // ones got through.
  for (const auto severity : EnumValues<BrackenholdErrorSeverity>())
    AnalyticsManager::ErrorEvent(severity, EnumName(severity));
  // The first entry is the manager's own log line from the start. Crashlytics takes info, warnings
  // and errors as log lines, while a critical one is recorded as a non-fatal instead.
  EXPECT_THAT(Received("crashlytics", "log", "message"),
              ElementsAre(HasSubstr("flush complete"), "InfoSeverity", "WarningSeverity", "ErrorSeverity"));
  EXPECT_THAT(Received("crashlytics", "nonFatal", "message"), ElementsAre("CriticalSeverity"));
  EXPECT_THAT(Received("appMetrica", "error", "message"), SizeIs(3));
  EXPECT_THAT(Received("gameAnalytics", "error", "severity"), ElementsAre("Warning", "Error", "Critical"));
}

TEST_F(AnalyticsTest, PurchasesAreCountedInDecimal) {
  StartAnalytics();
  // Halves go to the even cent: 2.5 cents become 2 and 3.5 become 4. For 2.01, multiplying in
  // binary gives a little less than 201, so cutting off the fraction would lose a cent. Micros are
  // a millionth of the currency and keep what cents can't, so 0.004 is 0 cents but 4000 micros.
  const std::tuple<double, int, const char*> cases[] = {
      {0.025, 2, "25000"}, {0.035, 4, "35000"}, {0.004, 0, "4000"}, {2.01, 201, "2010000"}};
  for (const auto& [amount, cents, micros] : cases) {
    AnalyticsManager::BusinessEvent({.currency = "USD", .amount = amount, .itemId = "coins"});
    EXPECT_THAT(Last("gameAnalytics", "purchase"), HasSubstr(fmt::format("\"cents\":{},", cents)));
    EXPECT_EQ(Received("appMetrica", "revenue", "micros").back(), micros);
  }
  // A purchase that comes without a receipt gets a generated transaction id with this prefix.
  EXPECT_THAT(Last("firebase"), HasSubstr(R"("transaction_id":"manual_)"));

  // Neither amount may be reported: the first is zero, and the second would be 1e20 micros, more
  // than a 64-bit integer holds. The counts below stay at the four purchases made above.
  AnalyticsManager::BusinessEvent({.currency = "USD", .amount = 0, .itemId = "coins"});
  AnalyticsManager::BusinessEvent({.currency = "USD", .amount = 1e14, .itemId = "coins"});
  EXPECT_THAT(Received("gameAnalytics", "purchase", "purchase"), SizeIs(4));
  EXPECT_THAT(Received("appMetrica", "revenue", "micros"), SizeIs(4));
}

TEST_F(AnalyticsTest, FirebaseIsLeftToCountStorePurchasesItself) {
  StartAnalytics();
  AnalyticsManager::BusinessEvent({.currency = "USD",
                                   .amount = 1,
                                   .itemId = "coins",
                                   .paymentSDK = PaymentSDK::GooglePlay,
                                   .receipt = "proof",
                                   .customData = CustomFields()});
  // The last Firebase event is still the session start, so a Google Play purchase sent nothing
  // there, while the other two providers did get it.
  EXPECT_THAT(Last("firebase"), HasSubstr("BH_session_start"));
  EXPECT_THAT(Last("appMetrica", "revenue"), HasSubstr("1000000"));
  EXPECT_THAT(Last("gameAnalytics", "googlePlayPurchase"), HasSubstr(R"("hasReceipt":true)"));
  // The receipt is passed on to GameAnalytics, but its text must not show up in the log.
  EXPECT_EQ(CountLogged("proof"), 0);
}

TEST_F(AnalyticsTest, DebugModeHoldsBackResourcesAndPurchasesOnly) {
  StartAnalytics();
  AnalyticsManager::SetDebugMode(true);
  AnalyticsManager::DesignEvent({"tap"});
  AnalyticsManager::ResourceEvent(BrackenholdResourceFlowType::SinkFlow, "Coin", 50, "hint", "game");
  AnalyticsManager::BusinessEvent({.currency = "USD", .amount = 1, .itemId = "coins"});
  // Both the resource event and the purchase would normally add a Firebase event after "tap", so
  // finding "tap" last shows that they were held back.
  EXPECT_EQ(Received("firebase", "event", "name").back(), "tap");
}

TEST_F(AnalyticsTest, FirebaseFollowsTheConsentAnswers) {
  StartAnalytics();
  // The expected words follow the order of the loop below: the four consent types, then whether
  // collection is enabled. One refusal turns off its own type alone, refusing the vendors turns
  // off all five, and if asking whether GDPR applies fails, all five end up true.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"gdprApplies":true,"adStorage":false})", "true true false true true"},
      {R"({"vendors":false})", "false false false false false"},
      {R"({"failing":["gdprApplies"]})", "true true true true true"},
  };
  for (const auto& [answers, expected] : cases) {
    // Doubled braces are literal ones in a fmt string, so the answers end up as the value of
    // "consent".
    SetVendors(fmt::format("{{\"consent\":{}}}", answers));
    AnalyticsManager::SetAnalyticsConsents();
    std::string applied;
    for (const char* type : {"analyticsStorage", "adPersonalization", "adStorage", "adUserData"}) {
      applied += Received("firebase", "consents", type).back() + " ";
    }
    EXPECT_EQ(applied + Received("firebase", "collection", "enabled").back(), expected);
  }
}

TEST_F(AnalyticsTest, PushMessagingLearnsHowFirebaseStarted) {
  // Taken before the start on purpose: a caller that asks early has to get a task that still
  // completes once Firebase is up.
  const Task<bool> started = FirebaseEvents::InitializationTask();
  StartAnalytics();
  EXPECT_TRUE(Await(started) && FirebaseEvents::IsInitializationComplete());

  Restart();
  SetVendors(R"({"firebase":{"ready":false}})");
  StartAnalytics();
  // A Firebase that isn't ready ends the task with false, while a failed dependency check comes
  // out of it as an exception. Each run has its own task, or the true of the first run would be
  // returned here.
  EXPECT_FALSE(Await(FirebaseEvents::InitializationTask()));
  EXPECT_FALSE(AnalyticsManager::GetRunningService<FirebaseEvents>()->IsInitialized());

  Restart();
  SetVendors(R"({"firebase":{"failing":["checkDependencies"]}})");
  StartAnalytics();
  EXPECT_THROW(Await(FirebaseEvents::InitializationTask()), std::runtime_error);
}

TEST_F(AnalyticsTest, AdEventsSendSinglePrecisionAsText) {
  const CustomFields fields{{"single", 0.5f}};
  // The same float becomes a number on the general path and text on the path for ad events. One
  // half is exact in binary, so both can be compared for equality.
  EXPECT_EQ(std::get<double>(MakeParameters(fields)[0].value), 0.5);
  EXPECT_EQ(std::get<std::string>(ConvertToFirebaseParameters(fields)[0].value), "0.5");
}

// The helper reads this through a callback when it needs it, so a test can set the id after the
// helper has been created.
PerRun<std::optional<std::string>> playerId;

class AnalyticsHelperTest : public VendorTest {
 protected:
  // Runs again after a Restart, which is why the tests below never call StartAnalytics themselves.
  // The helper is added before the start so that it is in place when analytics comes up.
  void OnRunStarted() override {
    VendorTest::OnRunStarted();
    Root().Add<AnalyticsHelper>({servicesReady, [] { return *playerId; }});
    StartAnalytics();
  }

  Event<> servicesReady;
};

TEST_F(AnalyticsHelperTest, AResourceEventFollowsATransactionOnlyWhenSomethingChangedHands) {
  AnalyticsResourceEventModel spend{.sourceFlow = BrackenholdResourceFlowType::SinkFlow,
                                    .itemType = "Coin",
                                    .amount = 30,
                                    .reason = "hint",
                                    .source = "game"};
  sendAnalyticsResourceGameEvent->Raise(spend);
  sendAnalyticsResourceGameEvent->Raise({.itemType = "Heart_unlimitedhours", .applied_amount = 2});
  spend.applied_amount = 30;
  sendAnalyticsResourceGameEvent->Raise(spend);

  EXPECT_THAT(Received("gameAnalytics", "resource", "flow"), ElementsAre("Sink"));
  // Each of the three raises sends an economy_transaction. The first has no applied amount and the
  // second brings no resource event either, so the third alone is followed by a spend, with the
  // applied 30.
  EXPECT_THAT(Received("firebase", "event", "name"), testing::Contains("economy_transaction").Times(3));
  EXPECT_EQ(
      Last("firebase"),
      R"({"name":"spend_virtual_currency","parameters":{"virtual_currency_name":"Coin","value":30.0,"item_category":"hint","item_id":"game"}})");
}

TEST_F(AnalyticsHelperTest, ADesignEventWithoutStepsGoesByItsName) {
  sendAnalyticsDesignGameEvent->Raise({.eventName = "sharing_completed"});
  EXPECT_EQ(Last("firebase"), R"({"name":"sharing_completed","parameters":{}})");
  // When there are steps, they are joined into the name and eventName is ignored.
  sendAnalyticsDesignGameEvent->Raise({.eventName = "unused", .costumFIelds = {{"id", 4}}, .steps = {"a", "b"}});
  EXPECT_EQ(Last("firebase"), R"({"name":"a_b","parameters":{"id":4}})");
}

TEST_F(AnalyticsHelperTest, ThePlayersIdReachesTheProvidersAtTheNextStart) {
  *playerId = "p-1";
  servicesReady.Raise();
  // Nothing was sent in the current run. The id reaches the four services once each after the
  // Restart, without servicesReady being raised again.
  EXPECT_EQ(Last("firebase", "userId"), "");
  Restart();
  for (const char* service : {"firebase", "crashlytics", "appMetrica", "gameAnalytics"}) {
    EXPECT_THAT(Received(service, "userId", "id"), ElementsAre("p-1"));
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
