/*
 * Runs the remote configuration code against a local test backend. A typical test sets entries on
 * the server or injects a prepared answer, goes through a launch, and then compares the models,
 * the copies in Prefs, the log and the recorded requests. Prefs, the log and the request record
 * carry over from one launch to the next within a test, so many checks depend on what earlier
 * launches left behind. Entries and faults have to be in place before the launch that is meant to
 * meet them.
 */
#include "backend/data/remote_config/remote_config.h"

#include <fmt/format.h>

#include "backend/core/hosts/api_host.h"
#include "backend/data/config/ads_config.h"
#include "backend/data/config/economy_config.h"
#include "backend/data/config/exchange_rates.h"
#include "backend/data/config/fill_record.h"
#include "backend/data/config/leaderboard_config.h"
#include "backend/data/config/multiplayer_config.h"
#include "backend/data/config/pelm_shop_type.h"
#include "backend/data/config/remote_config_controller.h"
#include "backend/data/remote_config/ab_testing_prefs.h"
#include "backend/data/remote_config/challenger.h"
#include "backend/data/remote_config/remote_config_prefs.h"
#include "engine/core/random.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/build_data/build_data.h"
#include "foundation/recording_provider.h"
#include "support/backend/backend_test.h"
#include "support/backend/hostile_answers.h"

namespace Brackenhold::Testing {
namespace {

using Pelm::Config::RemoteConfigController;
using Pelm::RemoteConfig::Challenger;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;
namespace ABTestingPrefs = Pelm::RemoteConfig::ABTestingPrefs;
namespace PelmServices = Pelm::Core::PelmServices;

// Faults and request counts are matched on this part of the path, so an injected answer hits the
// configuration fetch and leaves the other requests alone.
constexpr const char* kFetch = "/remoteconfig/";

// Serve and OfferArm set up the server, Launch takes the device through one run, and Economy and
// ReportedCohorts read what came of it.
class RemoteConfigTest : public BackendTest {
 public:
  // Asks for the instance anew on each call, so a check after a fill does not look at a reference
  // taken before it.
  static const Pelm::Config::Economy& Economy() { return Pelm::Config::EconomyPrefs::CurrentInstance(); }

  // Returns a plain reference. When an earlier controller is still alive the new one does not
  // survive, so a test that adds a second holds it by Handle.
  static RemoteConfigController& AddController(const RemoteConfigController::Wiring& wiring = {}) {
    return Root().AddChild("RemoteConfig").Add<RemoteConfigController>(wiring);
  }

  // The text goes to the server as raw JSON. An entry whose value is a string therefore needs its
  // own quotes inside the raw literal.
  void Serve(const std::string& key, const std::string& json) { backend.Server().Run("set-config", {key, json}); }

  /// A new run, up to the fill and whatever the fill sends.
  void Launch() {
    // Starts a new run but keeps Prefs, which is how a later launch can find the cached answer,
    // the stored models and the player's arm.
    Restart();
    AddController();
    PelmServices::InitializeAsync();
    // A failed ASSERT leaves only Launch, not the test that called it, so the checks after a
    // launch that never filled still run and fail as well.
    ASSERT_TRUE(RunUntil(RemoteConfigController::DataFilledOnce));
    // Gives the requests that follow a fill, such as the cohort report, time to reach the backend
    // before a test counts them.
    RunFor(0.2);
  }

  // The id is the same on each call and the entry is replaced whole, so a second call offers the
  // same arm again under new terms and does not add another. The arm overrides one economy field,
  // with the price 7, which differs from the default 500 and from the 40 other tests serve.
  void OfferArm(std::string event, double percent) {
    const Challenger arm{.ChallengerId = "cheap",
                         .StringConfig = R"({"HeartRechargePrice":7})",
                         .KeyToChallenge = "economy",
                         .ActivationEvent = std::move(event),
                         .PercentInWholeUsers = percent};
    Serve("ABTesting", ToJsonText(Pelm::RemoteConfig::ABTestingConfig{{arm}}));
  }

  // Gives the cohorts in the order they were sent, over all launches of the test. Requests to the
  // same path that carry no cohort are passed over, so a repeated report would show up as an extra
  // element.
  std::vector<std::string> ReportedCohorts() const {
    std::vector<std::string> cohorts;
    for (const auto& exchange : backend.Seen("/users/")) {
      // A body that is not JSON becomes an empty value, in which no cohort is found.
      const Json body = Json::TryParse(exchange.request.body).value_or(Json());
      if (const Json* cohort = body["properties"].Find("brackenhold_cohort_id")) cohorts.push_back(cohort->ToString());
    }
    return cohorts;
  }
};

TEST_F(RemoteConfigTest, TheCommittedConfigurationNamesEveryModelAndChangesNoDefault) {
  // The map sorts by key, so the list of names expected below has to be in byte order too.
  const auto storedModels = [] {
    std::map<std::string, std::string> models;
    for (const std::string& key : Prefs::Keys()) {
      if (key.starts_with("BH_RemoteConfig_")) models[key] = Prefs::GetString(key);
    }
    return models;
  };
  // Fills without any launch or fetch before it, so what gets stored is the defaults. The snapshot
  // must be taken before Launch, which stores the served models under the same keys.
  RemoteConfigController::FillDataFromRemote();
  const auto defaults = storedModels();
  // Stored copies outlive updates: a key that changes its text loses every player's copy.
  std::vector<std::string> keys;
  for (const auto& [key, text] : defaults) keys.push_back(key.substr(std::string_view("BH_RemoteConfig_").size()));
  EXPECT_THAT(
      keys, testing::ElementsAre("ability_config", "ads_config", "analytics_config", "auth_config", "cloud_sync_config",
                                 "content_unlock_config", "daily_reward_config", "economy", "exchange_rates_IRR",
                                 "feature_flags_config", "feedback_config", "haptic_config", "leaderboard_config",
                                 "level_config", "mediation_config", "multiplayer", "new_version", "notification",
                                 "pelm_shop_type", "resource_config", "share_urls_config", "shop_config",
                                 "special_offers_config", "support_config", "tapsell_plus_config", "word_help_config"));

  Launch();
  EXPECT_TRUE(Pelm::RemoteConfig::IsFetchedAndReady());
  // The stand-in switches duels on, which the models leave off until the server says so, and starts house ads too,
  // which it prefers for interstitials.
  std::map<std::string, std::string> served = storedModels();
  // The mediation model is set aside and its default put back, so that the comparison of whole
  // maps still covers every other model. The one served field that matters is then checked by
  // itself.
  const std::string mediation = served["BH_RemoteConfig_mediation_config"];
  served["BH_RemoteConfig_mediation_config"] = defaults.at("BH_RemoteConfig_mediation_config");
  std::map<std::string, std::string> expected = defaults;
  expected["BH_RemoteConfig_multiplayer"] = R"({"duelsEnabled":true,"duelBoostersEnabled":true})";
  EXPECT_EQ(served, expected);
  EXPECT_THAT(mediation, testing::HasSubstr(R"("preferredInterstitial":"Pelm")"));
  EXPECT_EQ(CountLogged("Failed to parse"), 0);
  // The log covers both the direct fill and the launch, so this allows the warning once for the
  // two together.
  EXPECT_EQ(CountLogged("No precached remote config"), 1);
}

TEST_F(RemoteConfigTest, AServedPriceChangesNothingElseAndHoldsOffline) {
  Serve("economy", R"({"HeartRechargePrice":40})");
  Launch();
  // Compares the whole model with a default one in which a single field is set, so a change in any
  // other field would fail here as well.
  EXPECT_EQ(ToJson(Economy()), ToJson(Pelm::Config::Economy{.HeartRechargePrice = 40}));

  // The refusal stays in force for the rest of the test, so both the bare restart and the launch
  // after it have only what the device holds.
  backend.Inject("", Faults::Refuse(), TestBackend::kAlways);
  Restart();
  // No controller has been added since the restart, so the price comes from the stored copy and
  // not from a fill.
  EXPECT_EQ(Economy().HeartRechargePrice, 40) << "before the fill";
  Launch();
  EXPECT_FALSE(Pelm::RemoteConfig::IsFetchedAndReady());
  EXPECT_EQ(Economy().HeartRechargePrice, 40);
}

TEST_F(RemoteConfigTest, EachEntryIsReadInItsOwnWayAndABadOneSpoilsNoOther) {
  // The value is a JSON string whose text is JSON again. Reading 10 from it shows that the inner
  // text is parsed.
  Serve("ads_config", R"("{\"minLevelToShowInterstitial\":10}")");
  Serve("leaderboard_config", R"({"weeklySettings":{"useSegments":true}})");
  // The field freeGemCount has the wrong type, and that costs the whole entry: spinnerCost 1 is
  // well formed, yet the default 150 stays.
  Serve("economy", R"({"spinnerCost":1,"freeGemCount":"many"})");
  Serve("resource_config", R"("<html>")");
  // The text null is not logged as a failure, since the total of two below is used up by economy
  // and resource_config.
  Serve("word_help_config", R"("null")");
  Serve("multiplayer", R"({"duelsEnabled":true})");
  // The spaces are part of the served value and are trimmed, which gives "one".
  Serve("pelm_shop_type", R"(" one ")");
  Launch();

  EXPECT_EQ(Pelm::Config::AdsConfigPrefs::CurrentInstance().minLevelToShowInterstitial, 10);
  // The served object sets useSegments but leaves isEnabled out, and naming one nested field does
  // not switch the settings on.
  EXPECT_FALSE(Pelm::Config::LeaderboardConfigPrefs::CurrentInstance().weeklySettings.isEnabled);
  EXPECT_EQ(Economy().spinnerCost, 150);
  EXPECT_TRUE(Pelm::Config::MultiplayerConfigPrefs::IsDuelsEnabled());
  EXPECT_EQ(Pelm::Config::PelmShopTypePrefs::CurrentValue(), "one");
  EXPECT_EQ(CountLogged("Failed to parse Economy: freeGemCount"), 1);
  EXPECT_EQ(CountLogged("Failed to parse ResourceRemoteConfig"), 1);
  // The total has to equal the two failures named above, which shows that no other entry failed.
  EXPECT_EQ(CountLogged("Failed to parse"), 2);
}

TEST_F(RemoteConfigTest, GarbageAnswersLeaveTheCachedValuesInForce) {
  Serve("economy", R"({"HeartRechargePrice":40})");
  Launch();
  // Every answer has status 200, so it is the body alone that gets it refused. The last one has
  // the right key but a list where an object belongs. The cache is not served afresh between
  // rounds, so a body that damaged it would also fail the rounds after it.
  for (const char* body :
       {"<html>Welcome to the hotel</html>", "null", "", "[1]", R"("text")", R"({"remote_configs":[]})"}) {
    backend.Inject(kFetch, Faults::Answer(200, body));
    Launch();
    EXPECT_FALSE(Pelm::RemoteConfig::IsFetchedAndReady()) << body;
    EXPECT_EQ(Economy().HeartRechargePrice, 40) << body;
  }
}

TEST_F(RemoteConfigTest, AnAnswerFarTooLargeIsNeitherCachedNorQuoted) {
  Serve("economy", R"({"HeartRechargePrice":40})");
  Launch();
  // Taken after the good answer. The same length after the large one shows that the cache was not
  // overwritten.
  const std::size_t cached = Prefs::GetString(Pelm::RemoteConfig::RemoteConfigPrefs::CacheKey()).size();
  // 8 shifted left by 20 is 8,388,608 bytes, or 8 MiB.
  backend.Inject(kFetch, Faults::Inflate(std::size_t{8} << 20));
  Launch();
  EXPECT_FALSE(Pelm::RemoteConfig::IsFetchedAndReady());
  EXPECT_EQ(Economy().HeartRechargePrice, 40);
  EXPECT_EQ(Prefs::GetString(Pelm::RemoteConfig::RemoteConfigPrefs::CacheKey()).size(), cached);
  // Bounds each log line, so a message that quoted the answer would fail even if the cache stayed
  // as it was.
  EXPECT_THAT(log, testing::Each(testing::SizeIs(testing::Lt(4096))));
}

TEST_F(RemoteConfigTest, BadSideEntriesDoNotFailTheFetchAndAForeignHostIsNeverUsed) {
  // Only the economy and the IRR rate are well formed. The number in user_info and the three
  // entries of api_hosts must each be dropped without failing the answer around them.
  backend.Inject(kFetch, Faults::Answer(200, R"({"remote_configs":{"economy":{"HeartRechargePrice":40}},"user_info":7,
      "api_hosts":["evil.example.com",5,null],"exchange_rates":{"IRR":{"rate":2e-6}}})"));
  Launch();
  EXPECT_TRUE(Pelm::RemoteConfig::IsFetchedAndReady());
  EXPECT_EQ(Economy().HeartRechargePrice, 40);
  EXPECT_THAT(Pelm::Core::ApiHost::Hosts(), testing::Each(testing::EndsWith(".test")));
  EXPECT_EQ(Pelm::Config::ExchangeRatesPrefs::IRRExchangeRate().rate, 2e-6);
  // The answer gives only the rate, yet the edge has a value as well.
  EXPECT_EQ(Pelm::Config::ExchangeRatesPrefs::IRRExchangeRate().rate_sane_edge, 3e-6);
}

TEST_F(RemoteConfigTest, ServedHostsJoinTheListUntilAnEmptyListClearsThem) {
  // Each call restarts and launches, while the host list carries over, so every step below starts
  // from the list the step before it left. The order of the steps matters.
  const auto hostsAfterAnswer = [this](const std::string& body) {
    backend.Inject(kFetch, Faults::Answer(200, body));
    Launch();
    EXPECT_TRUE(Pelm::RemoteConfig::IsFetchedAndReady()) << body;
    return Pelm::Core::ApiHost::Hosts();
  };
  // The steps tell four cases apart: a list adds its host, a value that is not a list is ignored,
  // a missing key leaves the earlier host in place, and only an empty list removes it.
  EXPECT_THAT(hostsAfterAnswer(R"({"remote_configs":{},"api_hosts":["api-two.pelm.test"]})"),
              testing::Contains("api-two.pelm.test"));
  EXPECT_THAT(hostsAfterAnswer(R"({"remote_configs":{},"api_hosts":"api-three.pelm.test"})"),
              testing::Contains("api-two.pelm.test"))
      << "what is not a list changes nothing";
  EXPECT_THAT(hostsAfterAnswer(R"({"remote_configs":{}})"), testing::Contains("api-two.pelm.test"));
  EXPECT_THAT(hostsAfterAnswer(R"({"remote_configs":{},"api_hosts":[]})"),
              testing::Not(testing::Contains("api-two.pelm.test")));
}

TEST_F(RemoteConfigTest, GarbageOnTheDeviceGivesTheDefaults) {
  Serve("economy", R"({"HeartRechargePrice":40})");
  Launch();
  // Both local sources have to be damaged. With the cache intact, the fill could still take 40
  // from the last good answer.
  Prefs::SetString("BH_RemoteConfig_economy", "{\xFF");
  Prefs::SetString(Pelm::RemoteConfig::RemoteConfigPrefs::CacheKey(), "{\xFF");
  // The failed fetch takes away the last source of 40. The status 500 here and the price 500 below
  // have nothing to do with each other.
  backend.Inject(kFetch, Faults::Answer(500, "{}"));
  Launch();
  EXPECT_EQ(Economy().HeartRechargePrice, 500);
}

TEST_F(RemoteConfigTest, AFillMakesAModelAgainOnlyWhenItsEntryItsStoredCopyOrTheBuildHasChanged) {
  // A model is made whenever this warning is logged.
  Serve("resource_config", R"("<html>")");
  // The log is not cleared between launches, so this is a running total: an unchanged number means
  // that the model was not made again.
  const auto timesMade = [this] { return CountLogged("Failed to parse ResourceRemoteConfig"); };
  Serve("economy", R"({"HeartRechargePrice":40})");
  Launch();
  ASSERT_EQ(timesMade(), 1) << "a first start makes every model";
  Launch();
  EXPECT_EQ(timesMade(), 1) << "the same answer again";
  EXPECT_EQ(Economy().HeartRechargePrice, 40);

  // Two entries are served, and only economy changes. A fill that made every model again on any
  // change would raise the count for resource_config.
  Serve("economy", R"({"HeartRechargePrice":41})");
  Launch();
  EXPECT_EQ(Economy().HeartRechargePrice, 41);
  EXPECT_EQ(timesMade(), 1) << "another model's entry changed";

  // A stored copy that is not the one the record names: one made from an older entry, as a kill between the copy
  // and the record would leave it, or a damaged one.
  for (const std::string& copy : {ToJsonText(Pelm::Config::Economy{.HeartRechargePrice = 30}), std::string("{\xFF")}) {
    Prefs::SetString("BH_RemoteConfig_economy", copy);
    Launch();
    EXPECT_EQ(Economy().HeartRechargePrice, 41) << copy;
    // The fill also puts the stored text right, so the next start does not read the altered copy.
    EXPECT_EQ(Prefs::GetString("BH_RemoteConfig_economy"), ToJsonText(Economy()));
  }
  EXPECT_EQ(timesMade(), 1);

  // A list is valid JSON but cannot be read as the record. Without a record nothing can be shown
  // to be unchanged, so every model is made again.
  Prefs::SetString(std::string(Pelm::Config::kFillRecordKey), "[]");
  Launch();
  EXPECT_EQ(timesMade(), 2) << "an unreadable record";

  // A new build's defaults may differ from the old one's.
  Restart();
  // The number has to change after the restart and before the fill. Launch does its own restart,
  // so its steps are written out here.
  BuildDataUtils::Settings().BuildNumber = "another";
  AddController();
  PelmServices::InitializeAsync();
  ASSERT_TRUE(RunUntil(RemoteConfigController::DataFilledOnce));
  EXPECT_EQ(timesMade(), 3);
  EXPECT_EQ(Economy().HeartRechargePrice, 41);
}

TEST_F(RemoteConfigTest, AnAnswersModelsAreMadeOverFramesAndPutInPlaceTogetherBeforeAnyoneIsTold) {
  Serve("economy", R"({"HeartRechargePrice":40})");
  Restart();
  AddController();
  bool answered = false;
  // Marks the moment the answer arrives, which comes before the models are in place, so the test
  // can stop in between.
  Pelm::RemoteConfig::OnServerAnswer->Add({this, [&](bool) { answered = true; }});
  std::vector<std::string> told;
  // Notes the price and the stored copy at the moment of the call. Both must be the new ones
  // already, and the single element expected below also shows that listeners are told once.
  RemoteConfigController::OnDataFill->Add({this, [&] {
                                             told.push_back(fmt::format("{} {}", Economy().HeartRechargePrice,
                                                                        Prefs::GetString("BH_RemoteConfig_economy")));
                                           }});
  PelmServices::InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return answered; }));

  int frames = 0;
  // Walks frame by frame from the answer to the fill. The limit of 10 ends the loop if the fill
  // never comes, and the check after it then fails.
  for (; !RemoteConfigController::DataFilledOnce() && frames < 10; ++frames) {
    EXPECT_EQ(Economy().HeartRechargePrice, 500) << "frame " << frames;
    // No copy may be stored early, even for a model that is already made. Otherwise a run ended at
    // this point would leave new and old models side by side.
    EXPECT_EQ(Prefs::Find("BH_RemoteConfig_economy"), nullptr) << "frame " << frames;
    EXPECT_EQ(Prefs::Find("BH_RemoteConfig_shop_config"), nullptr) << "frame " << frames;
    RunFrames();
  }
  EXPECT_GE(frames, 1) << "a first start makes every model, more than the answer's frame has room for";
  EXPECT_LT(frames, 10);
  EXPECT_THAT(told, ElementsAre(fmt::format("40 {}", ToJsonText(Economy()))));
  EXPECT_NE(Prefs::Find("BH_RemoteConfig_shop_config"), nullptr);
  EXPECT_TRUE(Pelm::RemoteConfig::IsFetchedAndReady());
}

TEST_F(RemoteConfigTest, RetriesSlowDownAndStopAtTheFirstSuccess) {
  // Seven failures and then a success make eight fetches, and so seven gaps.
  backend.Inject(kFetch, Faults::Answer(500, "{}"), 7);
  Launch();
  // The waits add up to 5 + 10 + 15 + 20 + 25 + 30 + 30 = 135 seconds. The rest of the 300 shows
  // that nothing more is sent after the success.
  RunFor(300, 0.1);

  std::vector<double> gaps;
  const auto fetches = backend.Seen(kFetch);
  for (std::size_t i = 1; i < fetches.size(); ++i) gaps.push_back(fetches[i].at - fetches[i - 1].at);
  // The wait grows by 5 seconds with each failure until it stays at 30. The half second of
  // tolerance covers the time steps and the answers.
  EXPECT_THAT(gaps, Pointwise(DoubleNear(0.5), {5, 10, 15, 20, 25, 30, 30}));
  // Seven fetches fail, but the message is not repeated for each.
  EXPECT_EQ(CountLogged("Fetch failed at least twice"), 1);
  EXPECT_THAT(RemoteConfigController::GetDiagnosticInfo(),
              testing::HasSubstr("SuccessfullyFetched: True, FetchCalled: False, RetryCount: 0"));

  RemoteConfigController::ForceRefresh();
  RunFor(1);
  // Eight fetches from the retries and one from ForceRefresh, which sends although the
  // configuration is already there.
  EXPECT_EQ(backend.Count(kFetch), 9);
}

TEST_F(RemoteConfigTest, AStuckFetchThatIsAskedForAgainAnswersOnce) {
  SignIn();
  int fills = 0;
  // Added before the counting listener, so the count of 1 shows that an exception in one listener
  // does not keep the next from being called.
  RemoteConfigController::OnDataFill->Add([] { throw std::runtime_error("a careless screen"); });
  RemoteConfigController::OnDataFill->Add({this, [&] { ++fills; }});
  backend.Inject(kFetch, Faults::AnswerLate(18));
  RemoteConfigController& controller = AddController();

  // The answer is due after 18 seconds. The checks fall at 10, when the fetch is merely slow, at
  // 16, when it counts as stuck, and at 26, when the answer is long due.
  RunFor(10);
  EXPECT_FALSE(RemoteConfigController::IsFetchStuck());
  controller.FetchConfig();
  RunFor(6);
  EXPECT_TRUE(RemoteConfigController::IsFetchStuck());
  controller.FetchConfig();
  RunFor(10);
  EXPECT_EQ(CountLogged("timed out after 16.0s"), 1);
  // Asking again, both before and after the fetch counts as stuck, sends no second request.
  EXPECT_EQ(backend.Count(kFetch), 1);
  EXPECT_EQ(fills, 1);
}

TEST_F(RemoteConfigTest, TheFirstControllerOutlivesItsSceneAndSendsTheGamesProperties) {
  // Two properties are there to be left out: one has a null value and one has an empty name.
  const Handle<RemoteConfigController> first = AddController({.customProperties = [] {
    return Json::Object({{"brackenhold_platform", "Toaster"}, {"rank", 3}, {"absent", nullptr}, {"", 1}});
  }});
  Scenes::Register("Next", [] {});
  Scenes::Load("Next");
  RunFrames(2);
  // Added while the first still lives, and already gone when the handle is checked on the lines
  // below.
  const Handle<RemoteConfigController> second = AddController();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);

  // Signing in only after the scene change makes the first fetch come from the controller that
  // survived it. A count of 1 shows that the other one sent nothing.
  SignIn();
  RunFor(1);
  ASSERT_EQ(backend.Count(kFetch), 1);
  const Json sent = Json::Parse(backend.Seen(kFetch)[0].request.body)["properties"];
  EXPECT_EQ(sent["brackenhold_platform"], "Toaster");
  EXPECT_EQ(sent["rank"], 3);
  EXPECT_TRUE(sent.Has("brackenhold_version"));
  EXPECT_FALSE(sent.Has("absent") || sent.Has(""));
}

TEST_F(RemoteConfigTest, AnArmHoldsUntilItIsWithdrawnAndItsCohortIsReportedOnce) {
  OfferArm("session_start", 100);
  Launch();
  EXPECT_EQ(Economy().HeartRechargePrice, 7);
  EXPECT_EQ(ABTestingPrefs::GetLastExperimentId(), "cheap");

  // The player was already in the arm before analytics started, and the segment still reaches the
  // provider.
  const auto analytics = std::make_shared<RecordingProvider>();
  AnalyticsManager::Initialize({analytics});
  RunFor(1);
  EXPECT_THAT(analytics->segments, ElementsAre("ABTestingCohortID=cheap"));

  // With a share of 0 nobody could be drawn into the arm. The player keeps the price 7 because the
  // arm is still listed, and no second report is sent.
  OfferArm("session_start", 0);
  Launch();
  EXPECT_EQ(Economy().HeartRechargePrice, 7) << "a player in an arm is not drawn again";
  EXPECT_THAT(ReportedCohorts(), ElementsAre("cheap"));

  // Taking the arm off the list ends it: the price returns to the default, and the change to
  // "Default" is reported as a cohort of its own.
  Serve("ABTesting", R"({"Challengers":[]})");
  Launch();
  EXPECT_EQ(Economy().HeartRechargePrice, 500);
  EXPECT_THAT(ReportedCohorts(), ElementsAre("cheap", "Default"));

  OfferArm("session_start", 100);
  Launch();
  EXPECT_EQ(Economy().HeartRechargePrice, 500) << "an arm is offered to a player only once";
}

TEST_F(RemoteConfigTest, ADesignEventActivatesItsArmForTheNextFill) {
  OfferArm("shop_open", 100);
  Launch();
  AnalyticsManager::Initialize({std::make_shared<RecordingProvider>()});
  RunFor(1);
  // The parts of a design event are joined with an underscore before they are compared with the
  // arm's event. This one gives menu_open, which does not match, and the next gives shop_open,
  // which does.
  AnalyticsManager::DesignEvent({"menu", "open"});
  EXPECT_EQ(ABTestingPrefs::GetLastExperimentId(), "Default");
  AnalyticsManager::DesignEvent({"shop", "open"});
  EXPECT_EQ(ABTestingPrefs::GetLastExperimentId(), "cheap");

  // The next fill gets no new answer, so the price 7 shows that the activated arm and its override
  // are kept on the device.
  backend.Inject(kFetch, Faults::Answer(500, "{}"));
  Launch();
  EXPECT_EQ(Economy().HeartRechargePrice, 7);
}

TEST_F(RemoteConfigTest, UnreadableExperimentsOverrideNothing) {
  // A number stands where the list of arms belongs. The fetch still succeeds, and the player is
  // reported in the default cohort.
  Serve("ABTesting", R"({"Challengers":5})");
  Launch();
  EXPECT_TRUE(Pelm::RemoteConfig::IsFetchedAndReady());
  EXPECT_THAT(ReportedCohorts(), ElementsAre("Default"));
}

TEST_F(RemoteConfigTest, ArmsAreDrawnInProportionToTheirShares) {
  // A fixed seed gives the same draws on every run, so the test cannot fail by chance.
  Random::Seed(3);
  const std::vector<Challenger> arms{{.ChallengerId = "a", .PercentInWholeUsers = 10},
                                     {.ChallengerId = "b", .PercentInWholeUsers = 20}};
  std::map<std::string, int> players;
  // About 70 percent of the draws pick no arm. They are counted under the id of a default
  // Challenger, which neither check reads.
  for (int i = 0; i < 10'000; ++i) ++players[PickAChallenger(arms).value_or(Challenger()).ChallengerId];
  // The margins are four standard deviations: the square root of 10,000 × 0.1 × 0.9 is 30, and
  // that of 10,000 × 0.2 × 0.8 is 40.
  EXPECT_NEAR(players["a"], 1000, 120);
  EXPECT_NEAR(players["b"], 2000, 160);
}

}  // namespace
}  // namespace Brackenhold::Testing
