/*
 * Follows a rewarded ad's surroundings from consent to reporting. The consent tests run the flow
 * over a platform whose answer the test holds back, and count the decisions that come out. The
 * adapter tests run the real network adapter over the desktop's network and compare the rewarded
 * actions it raises, in order. The last group calls the reporting rules directly with hand-made
 * records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ads/ad_hubs.h"
#include "ads/cas/clever_ads_solution_mediation.h"
#include "ads/consent/consents_handler.h"
#include "ads/consent/context_screen_manager.h"
#include "ads/event_extension.h"
#include "backend/data/config/exchange_rates.h"
#include "engine/core/json_tree.h"
#include "engine/core/service.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "foundation/analytics/analytics_prefs.h"
#include "platform/ads/consent_platform.h"
#include "platform/desktop/ads/ad_screens.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/stand_ins.h"
#include "support/engine_test.h"
#include "support/row_name.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads;
using testing::ElementsAre;

/// A consent platform that answers when the test says, from another thread if asked.
class ManualConsentPlatform final : public Platform::IConsentPlatform {
 public:
  void SetDebug(const Platform::ConsentDebugSettings& /*settings*/) override {}
  // The completion is kept and not called, so the flow waits until a test calls `pending`, or
  // until its own time runs out.
  void RequestConsentInfoUpdate(Completion completion) override { pending = std::move(completion); }
  bool IsConsentFormRequired() const override { return false; }
  bool CanRequestAds() const override { return true; }
  bool IsPrivacyOptionsRequired() const override { return false; }
  void ShowConsentForm(Completion onClosed) override { onClosed(std::nullopt); }
  void SetTargetChildren(bool /*childDirected*/) override {}

  Completion pending;
};

class ConsentTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Platform::Desktop::InstallStandIns();
    Provide<Platform::IConsentPlatform>(platform);
  }

  // Starts the flow and counts each decision raised from here on. Nothing is asked until frames
  // run, so `pending` is empty right after this call and a test must run some before it answers.
  void StartFlow() {
    Node& consent = Root().AddChild("Consent");
    consent.Add<ContextScreenManager>();
    consent.Add<ConsentsHandler>(ConsentsHandler::Settings{.askOnStart = true});
    ConsentsHandler::OnAuthorizationDecided->Add({this, [this] { ++decisions; }});
  }

  const std::shared_ptr<ManualConsentPlatform> platform = std::make_shared<ManualConsentPlatform>();
  int decisions = 0;
};

TEST_F(ConsentTest, APlatformThatNeverAnswersIsDecidedAfterFifteenSecondsAndALateAnswerDecidesAgain) {
  StartFlow();
  // 14.5 s stay within the 15 s limit, and one more second passes it.
  RunFor(14.5);
  EXPECT_FALSE(ConsentsHandler::IsAuthorizationDecided());
  RunFor(1);
  EXPECT_TRUE(ConsentsHandler::IsAuthorizationDecided());
  EXPECT_EQ(decisions, 1);
  EXPECT_EQ(CountLogged("Google UMP did not respond within 15s"), 1);

  ConsentsHandler::HandleATTAuthorization();
  RunFrames(2);
  EXPECT_EQ(decisions, 1) << "the flow runs once per run";

  // The platform's own thread: the whole completion waits for the main thread.
  std::thread([completion = platform->pending] { completion(std::nullopt); }).join();
  // The join proves that the completion has returned on its own thread, yet nothing is decided
  // until the main thread runs its frames.
  EXPECT_EQ(decisions, 1);
  // The late answer is not dropped: it decides a second time, so listeners must cope with more
  // than one decision.
  RunFrames(2);
  EXPECT_EQ(decisions, 2);
}

TEST_F(ConsentTest, AnAnswerDecidesAtOnceAndStopsTheTimeOut) {
  StartFlow();
  RunFrames(2);
  platform->pending(std::nullopt);
  RunFrames(2);
  EXPECT_EQ(decisions, 1);
  // This runs past the 15 s limit, where a time-out still alive would raise a second decision.
  RunFor(20);
  EXPECT_EQ(decisions, 1);
}

TEST_F(ConsentTest, AFailingPlatformAllowsEverything) {
  // Reading either value now fails. Each of the three questions below logs its own failure, which
  // makes three entries, and falls back to the answer that holds nothing up: not required, or
  // granted.
  Settings::Override("vendors", Json::Parse(R"({"consent": {"failing": ["gdprApplies", "vendors"]}})"));
  EXPECT_FALSE(ConsentsHandler::IsGDPRRequired());
  EXPECT_TRUE(ConsentsHandler::IsGDPRConsentGranted());
  EXPECT_TRUE(ConsentsHandler::IsAnalyticsConsentGranted());
  EXPECT_EQ(CountLogged("Google UMP consent check failed: consent refused gdprApplies. Defaulting to granted."), 3);
}

TEST_F(ConsentTest, UnderGdprThePlayersChoicesAreAnswered) {
  // The refusal of personal ads stands apart from the general consent, which stays granted.
  Settings::Override("vendors", Json::Parse(R"({"consent": {"gdprApplies": true, "adPersonalization": false}})"));
  EXPECT_TRUE(ConsentsHandler::IsGDPRRequired());
  EXPECT_FALSE(ConsentsHandler::IsPersonalizedAdsConsentGranted());
  EXPECT_TRUE(ConsentsHandler::IsGDPRConsentGranted());
}

/// Where the region asks and what the player chose, and whether analytics may then send.
struct AnalyticsConsent {
  const char* name;
  bool gdprApplies;
  bool vendorsAllowed;
  bool analyticsMaySend;
};

// The decision of the consent flow reaches analytics, whatever it held before.
class AnalyticsConsentTest : public ConsentTest, public testing::WithParamInterface<AnalyticsConsent> {};

TEST_P(AnalyticsConsentTest, TheDecisionTellsAnalyticsWhetherItMaySend) {
  const AnalyticsConsent& row = GetParam();
  Settings::Override(
      "vendors",
      Json::Object({{"consent", Json::Object({{"gdprApplies", row.gdprApplies}, {"vendors", row.vendorsAllowed}})}}));
  // Analytics starts with the opposite of the expected value, so the row can pass only if the flow
  // really writes the answer.
  AnalyticsPrefs::SetGDPRConsent(!row.analyticsMaySend);
  StartFlow();
  RunFrames(2);
  platform->pending(std::nullopt);
  RunFrames(2);
  ASSERT_EQ(decisions, 1);
  EXPECT_EQ(AnalyticsPrefs::GDPRConsent(), row.analyticsMaySend);
}

// The last row has the vendors refused and may still send: where the regulation does not apply,
// that refusal is not consulted.
INSTANTIATE_TEST_SUITE_P(Regions, AnalyticsConsentTest,
                         testing::Values(AnalyticsConsent{"AskedAndRefused", true, false, false},
                                         AnalyticsConsent{"AskedAndAllowed", true, true, true},
                                         AnalyticsConsent{"NotAsked", false, false, true}),
                         RowName{});

/// The network adapter over the desktop's network.
class NetworkAdapterTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Platform::Desktop::InstallStandIns();
    Platform::Desktop::InstallAdStandIns();
    // Other formats load as the network starts too; they are left out so that the lists below hold
    // one format's actions in order.
    Events::OnAdAction->Add({this, [this](const AdActionMetaData& record) {
                               if (record.adType == AdType::Rewarded) actions.emplace_back(EnumName(record.adAction));
                             }});
  }

  // Brings the network up and then empties the list, so the load that belongs to the start is not
  // mixed with what a test causes. Settings that should shape the start must be overridden before
  // this call.
  void StartNetwork() {
    adapter->Initialize();
    adapter->Initialize();  // while the start is out: nothing more
    RunFrames(3);
    ASSERT_TRUE(adapter->IsInitialized());
    actions.clear();
  }

  const std::shared_ptr<CleverAdsSolutionMediation> adapter = std::make_shared<CleverAdsSolutionMediation>();
  std::vector<std::string> actions;
};

TEST_F(NetworkAdapterTest, ARewardedAdWatchedToItsEndRewardsBeforeItsCloseAndCompletesOnce) {
  StartNetwork();
  ASSERT_TRUE(adapter->IsRewardVideoReady());
  adapter->ShowRewardVideo();
  // Six seconds take the ad to its end, where the reward is raised while the screen is still open.
  // The close then brings both the close and the completion, with no frame in between.
  RunFor(6);
  EXPECT_THAT(actions, ElementsAre("Show", "RewardReceived"));
  Scenes::Find<Platform::Desktop::FullScreenAd>()->Close();
  EXPECT_THAT(actions, ElementsAre("Show", "RewardReceived", "Closed", "Completed"));
}

TEST_F(NetworkAdapterTest, ARewardedAdClosedEarlyNeverCompletesAndTheNextOneLoads) {
  StartNetwork();
  adapter->ShowRewardVideo();
  // Two seconds are too few for the reward, so the close has nothing to complete. The frames after
  // it give the next load time to arrive, and the button can offer an ad again.
  RunFor(2);
  Scenes::Find<Platform::Desktop::FullScreenAd>()->Close();
  RunFrames(3);
  EXPECT_THAT(actions, ElementsAre("Show", "Closed", "Loaded"));
  EXPECT_TRUE(adapter->IsRewardVideoReady());
}

TEST_F(NetworkAdapterTest, WithoutFillAShowFailsWithNoFillAndNeverReachesTheNetwork) {
  Settings::Override("vendors", Json::Parse(R"({"mediation": {"fill": false}})"));
  std::vector<AdError> errors;
  // This listener hears all formats, including the failed loads of the start, so the test reads
  // the last entry alone.
  Events::OnAdAction->Add({this, [&](const AdActionMetaData& record) { errors.push_back(record.adError); }});
  StartNetwork();
  adapter->ShowRewardVideo();
  EXPECT_THAT(actions, ElementsAre("FailedShow"));
  EXPECT_EQ(errors.back(), AdError::NoFill);
  // No ad screen was opened, which shows that the adapter refused the show itself.
  EXPECT_EQ(Scenes::Find<Platform::Desktop::FullScreenAd>(), nullptr);
}

TEST_F(NetworkAdapterTest, AnUnresolvedConsentHoldsTheStartAndSaysSoOnce) {
  Settings::Override("vendors", Json::Parse(R"({"consent": {"formRequired": true}})"));
  // Called directly, since `StartNetwork` expects the start to succeed. The second call finds the
  // same hold and stays silent.
  adapter->Initialize();
  adapter->Initialize();
  RunFrames(3);
  EXPECT_FALSE(adapter->IsInitialized());
  EXPECT_EQ(CountLogged("[CAS] Holding initialization"), 1);
  // While held, a load fails at once and is reported, so a caller is not left waiting for it.
  adapter->LoadRewardedAd();
  EXPECT_THAT(actions, ElementsAre("FailedLoad"));
}

TEST_F(NetworkAdapterTest, LoadErrorCodesMapToAdErrors) {
  // The mapping is not one to one: 0 and 15 both give `InternalError`. `Undefined` for 12 is a
  // mapped answer, whereas 16 gives `Unknown`.
  const std::vector<std::pair<int, AdError>> cases = {{0, AdError::InternalError},       {3, AdError::NoFill},
                                                      {6, AdError::LimitReached},        {9, AdError::Offline},
                                                      {10, AdError::ConfigurationError}, {12, AdError::Undefined},
                                                      {15, AdError::InternalError},      {16, AdError::Unknown}};
  for (const auto& [code, error] : cases) EXPECT_EQ(CleverAdsSolutionMediation::MapError(code), error) << code;
}

class EventReportingTest : public EngineTest {};

TEST_F(EventReportingTest, RequestAndLoadTrafficIsHeldBackAndBannersAreNeverReported) {
  const auto classify = [](AdType type, AdAction action) {
    // The error is the same for each call, so the class can depend on the format and the action
    // alone.
    return EventExtension::ClassifyReporting(AdActionMetaData(nullptr, type, action, AdError::Unknown));
  };
  EXPECT_EQ(classify(AdType::Rewarded, AdAction::Show), AdEventReporting::Full);
  EXPECT_EQ(classify(AdType::Interstitial, AdAction::FailedLoad), AdEventReporting::StandardOnly);
  EXPECT_EQ(classify(AdType::Rewarded, AdAction::Closed), AdEventReporting::None);
  EXPECT_EQ(classify(AdType::Banner, AdAction::Show), AdEventReporting::None);
  EXPECT_EQ(classify(AdType::Native, AdAction::Clicked), AdEventReporting::Full);
  EXPECT_EQ(classify(AdType::Native, AdAction::Loaded), AdEventReporting::None);
}

TEST_F(EventReportingTest, AnOfflineFailureIsReportedOncePerRun) {
  const AdActionMetaData offline(nullptr, AdType::Interstitial, AdAction::FailedShow, AdError::Offline);
  // Asking also remembers the answer: the first call for an offline failure is false and marks it
  // as seen, so the second is true. The check must therefore be made once per record. A missing
  // fill is not such a lasting state, and stays false however often it is asked.
  EXPECT_FALSE(EventExtension::IsRepeatedStandingCondition(offline));
  EXPECT_TRUE(EventExtension::IsRepeatedStandingCondition(offline));
  const AdActionMetaData noFill(nullptr, AdType::Interstitial, AdAction::FailedShow, AdError::NoFill);
  EXPECT_FALSE(EventExtension::IsRepeatedStandingCondition(noFill));
  EXPECT_FALSE(EventExtension::IsRepeatedStandingCondition(noFill));
}

TEST_F(EventReportingTest, RevenueInRialsIsConvertedToTheRatesBaseCurrency) {
  Pelm::Config::ExchangeRates rates;
  rates.IRR.rate = 0.0000012;
  rates.IRR.base_currency = Currency{.symbol = "$", .code = "USD", .name = "US Dollar"};
  // The conversion reads the stored rates, so they must be saved before it is called.
  Pelm::Config::ExchangeRatesPrefs::Save(rates);
  AdIlrdMetaData record(nullptr, AdType::Rewarded);
  record.Revenue = 100000;
  record.Currency = "IRR";
  record.priceAccuracy = PriceAccuracy::Rate;
  const std::optional<AdIlrdMetaData> converted = EventExtension::TranslateToKnownCurrencies(record);
  ASSERT_TRUE(converted.has_value());
  // 100000 times 0.0000012 is 0.12; the tolerance allows for rounding in the product.
  EXPECT_NEAR(*converted->Revenue, 0.12, 1e-9);
  EXPECT_EQ(converted->Currency, "USD");

  record.Currency = "USD";
  // A record that is not in rials comes back with its amount untouched, not as an empty result.
  EXPECT_EQ(EventExtension::TranslateToKnownCurrencies(record)->Revenue, 100000) << "other currencies stay";
}

}  // namespace
}  // namespace Brackenhold::Testing
