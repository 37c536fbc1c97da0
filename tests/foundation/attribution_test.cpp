/*
 * Checks which events reach the attribution service, identified by their tokens. The main helper
 * sends one batch of calls and returns the tokens that arrived, so a test can change a switch, the
 * platform or debug mode and compare whole batches. Tracking depends on a successful Initialize.
 * Other tests check that tokens and keys come from the settings.
 */
#include "foundation/attribution/attribution.h"

#include "engine/core/service.h"
#include "foundation/vendor_test.h"
#include "platform/analytics/app_metrica.h"
#include "platform/device.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AttributionTest : public VendorTest {
 protected:
  /// Tracks one event of every kind and gives the tokens of those that got through.
  std::vector<std::string> TrackEverything() {
    // The record keeps the tokens of earlier batches, so their count is taken first and skipped at
    // the end. std::ssize gives a signed count that can be added to an iterator.
    const auto earlier = std::ssize(Received("adTrace", "event", "token"));
    // Three of these ten calls never give a token, whatever the switches say: level 4, which has
    // none, the empty token, and the ad revenue without an amount.
    Attribution::TrackLevelStart(4);
    Attribution::TrackLevelStart(5);
    Attribution::TrackToken("custom");
    Attribution::TrackToken("");
    Attribution::TrackTutorialStart();
    Attribution::TrackTutorialFinish();
    Attribution::TrackResourceEvent(BrackenholdResourceFlowType::SinkFlow, "Coin", 5, "hint", "game");
    Attribution::TrackRevenue({.currency = "USD", .amount = 2}, "t-1");
    Attribution::TrackAdRevenue({.currency = "USD"});
    Attribution::TrackAdRevenue({.revenue = 0.01, .currency = "USD"});
    const auto tokens = Received("adTrace", "event", "token");
    return {tokens.begin() + earlier, tokens.end()};
  }
};

TEST_F(AttributionTest, TheSwitchesAndDebugModeChooseWhatIsSent) {
  // The two switches split the batch: with revenue events off, the purchase and the ad revenue are
  // missing, and with plain events off they are all that is left.
  Attribution::Initialize({.adTracecanTrackRevEvents = false});
  EXPECT_THAT(TrackEverything(), ElementsAre("lv0005", "custom", "tutbeg", "tutend", "sink_token"));
  Attribution::Initialize({.adTracecanTrackEvents = false});
  EXPECT_THAT(TrackEverything(), ElementsAre("buy001", "adrev1"));
  Attribution::SetCanTrackEvents(true);
  AnalyticsManager::SetDebugMode(true);
  // Both kinds are switched on here, so debug mode alone holds back the resource event, the
  // purchase and the ad revenue.
  EXPECT_THAT(TrackEverything(), ElementsAre("lv0005", "custom", "tutbeg", "tutend"));
  // Initialize ran twice but the service started once; the second call just changed the switches.
  EXPECT_THAT(Received("adTrace", "start", "environment"), ElementsAre("Production"));
}

TEST_F(AttributionTest, NothingIsSentWhenSwitchedOffRemotelyOrOnAnIPhone) {
  Attribution::Initialize({.enableAdTrace = false});
  EXPECT_THAT(TrackEverything(), IsEmpty());
  // One warning for each of the two level starts in the batch, as the remote switch leaves
  // attribution uninitialized.
  EXPECT_EQ(CountLogged("TrackLevelStart called before Initialize"), 2);

  Platform::Device().kind = Platform::Kind::IPhone;
  Attribution::Initialize({});
  EXPECT_THAT(TrackEverything(), IsEmpty());

  Platform::Device().kind = Platform::Kind::Desktop;
  Attribution::Initialize({});
  // A number is sent as text, and a field without a value is left out rather than sent as null.
  Attribution::TrackToken("custom", {{"kept", 1}, {"absent", {}}});
  EXPECT_THAT(Received("adTrace", "event", "values"), ElementsAre(R"({"kept":"1"})"));
}

TEST_F(AttributionTest, TheAppSecretComesFromTheSettingsOfTheStoreAndIsNeverLogged) {
  for (const Store store : {Store::Github, Store::Myket}) {
    // The service starts once in a run, so each store needs a fresh one, and the settings are
    // overridden again after it.
    Restart();
    Settings::Override("attribution", Json::Parse(R"({"secretInfos":{"Myket":{"secretId":1,"info1":987654}}})"));
    AnalyticsManager::SetDebugMode(true);
    AnalyticsManager::SetStore(store);
    Attribution::Initialize({});
  }
  // The settings have an entry for Myket but none for Github, so the first start goes without a
  // secret.
  EXPECT_THAT(Received("adTrace", "start", "hasAppSecret"), ElementsAre("false", "true"));
  EXPECT_EQ(CountLogged("987654"), 0);
}

TEST_F(AttributionTest, TheAnalyticsKeyAndTheEventTokensComeFromTheSettings) {
  // The overrides come before the start, because the key is used when AppMetrica is activated.
  Settings::Override("analytics", Json::Parse(R"({"appMetricaKey":"key-from-settings"})"));
  Settings::Override(
      "attribution",
      Json::Parse(R"({"levelStartTokens":{"5":"abc123"},"eventTokens":{"tutorialStartEventToken":"tut999"}})"));
  StartAnalytics();
  EXPECT_EQ(Service<Platform::IAppMetrica>().Activation().value().apiKey, "key-from-settings");

  Attribution::Initialize({});
  Attribution::TrackLevelStart(5);
  Attribution::TrackTutorialStart();
  EXPECT_THAT(Received("adTrace", "event", "token"), ElementsAre("abc123", "tut999"));
}

}  // namespace
}  // namespace Brackenhold::Testing
