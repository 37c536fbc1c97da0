/*
 * Checks two small services: the handler that tidies a link before the game hears of it, and the
 * debug log that stays silent until debug mode is on.
 */
#include "backend/core/deep_link_handler.h"
#include "backend/core/dev_log.h"
#include "foundation/analytics/analytics_prefs.h"
#include "platform/deep_links.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Pelm::Core {
namespace {

using DeepLinkTest = Testing::BackendTest;

TEST_F(DeepLinkTest, LinksAreCleanedAndDeliveredOnce) {
  Platform::DeepLinks::SetLaunchUrl("lurbin://friend?code=AB12");
  PelmServices::InitializeAsync();
  EXPECT_EQ(DeepLinkHandler::LastDeeplinkURL(), "lurbin://friend?code=AB12&");

  std::vector<std::string> links;
  DeepLinkHandler::OnDeepLinkActivated->Add({this, [&](const std::string& link) { links.push_back(link); }});
  // With two handlers alive, a link told by both would show up twice in the list below.
  Root().AddChild("Second").Add<DeepLinkHandler>();
  // From the first address a=1 and d=5 survive. The bare b, the doubly split c=3=4 and the
  // repeated a are dropped, and a kept pair ends in &, even right before the #.
  for (const char* url : {"https://a.test/p?a=1&b&c=3=4&d=5&a=2#f", "lurbin://duel", "", "no link"}) {
    Platform::DeepLinks::Deliver(url);
  }
  EXPECT_THAT(links, testing::ElementsAre("https://a.test/p?a=1&d=5&#f", "lurbin://duel"));
  EXPECT_EQ(CountLogged("Failed to parse deep link: no link"), 1);
}

using DevLogTest = Testing::EngineTest;

TEST_F(DevLogTest, SpeaksOnlyAtTheDebugLevelAndNamesItsCaller) {
  DevLog::Verbose("hidden");
  AnalyticsPrefs::SetUserDebugMode(true);
  DevLog::Verbose("shown");
  EXPECT_THAT(log, testing::ElementsAre(testing::MatchesRegex(R"(\[Brackenhold\]:-\[DevLogTest.*\] shown)")));
}

}  // namespace
}  // namespace Brackenhold::Pelm::Core
