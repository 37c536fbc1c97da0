/*
 * Checks when an announced version counts as an update, when its notice opens by itself, and where
 * the update button leads. The running version comes from the device record, so the tests set it
 * before asking. Versions already shown are remembered in the prefs as a comma-separated list, and
 * the last test replaces the platform's launcher and opener to follow the fallback from intent to
 * link.
 */
#include "app/update/update_availability.h"

#include <stdexcept>

#include "engine/core/service.h"
#include "engine/storage/prefs.h"
#include "platform/activity_launcher.h"
#include "platform/device.h"
#include "platform/url_opener.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace App;
using Pelm::Config::NewVersionConfig;

class UpdateAvailabilityTest : public EngineTest {
 protected:
  // Always passes a link, so the answer depends on the two versions alone.
  static bool IsNewer(const std::string& announced, const std::string& running) {
    Platform::Device().appVersion = running;
    return UpdateAvailability::IsNewVersionAvailable({.version = announced, .url = "https://lurbin.example/store"});
  }
};

TEST_F(UpdateAvailabilityTest, VersionsCompareByNumberAndAMissingPartIsLower) {
  // Parts compare as numbers, so 1.10 is above 1.9.3. A missing part ranks below 0, which makes
  // 1.2 older than 1.2.0. One part alone, five parts or a letter as a part cannot be read and give
  // no update; outer spaces and a leading v or V are ignored.
  const struct {
    const char* announced;
    const char* running;
    bool newer;
  } cases[] = {
      {"v1.10", "1.9.3", true},  {"1.2", "1.2.0", false},     {"1.2.0.1", "1.2.0", true}, {"2", "1.0.0", false},
      {"1.2.x", "1.0.0", false}, {"1.2.3.4.5", "1.0", false}, {" V2.0 ", "1.9", true},    {"1.0.0", "1.0.0", false},
  };
  for (const auto& [announced, running, newer] : cases) {
    EXPECT_EQ(IsNewer(announced, running), newer) << announced << " against " << running;
  }
}

TEST_F(UpdateAvailabilityTest, AVersionWithoutATargetOrThatCannotBeReadIsNoUpdate) {
  Platform::Device().appVersion = "1.0.0";
  EXPECT_FALSE(UpdateAvailability::IsNewVersionAvailable({.version = "2.0"}));
  // An intent alone is enough of a target; a link is not required.
  EXPECT_TRUE(UpdateAvailability::IsNewVersionAvailable(
      {.version = "2.0", .intent = Pelm::Config::IntentData{.uri = "market://details?id=lurbin"}}));
  EXPECT_FALSE(UpdateAvailability::IsNewVersionAvailable({.version = "  ", .url = "https://lurbin.example"}));
}

TEST_F(UpdateAvailabilityTest, TheNoticeOpensByItselfOncePerNormalisedVersion) {
  Platform::Device().appVersion = "1.0.0";
  const NewVersionConfig first{.canNotify = true, .version = " V2.0 ", .url = "https://lurbin.example/store"};
  EXPECT_TRUE(UpdateAvailability::ShouldAutoShow(first));
  UpdateAvailability::MarkAutoShown(first);
  // " V2.0 " was marked and "2.0" is asked about: both reduce to the same version, so the notice
  // stays closed.
  EXPECT_FALSE(UpdateAvailability::ShouldAutoShow({.canNotify = true, .version = "2.0", .url = first.url}));
  EXPECT_TRUE(UpdateAvailability::ShouldAutoShow({.canNotify = true, .version = "2.1", .url = first.url}));
  EXPECT_FALSE(UpdateAvailability::ShouldAutoShow({.canNotify = false, .version = "2.1", .url = first.url}));
  UpdateAvailability::MarkAutoShown({.version = "2.1"});
  // The same version in another spelling must not add a second entry to the list.
  UpdateAvailability::MarkAutoShown({.version = "v2.1"});
  EXPECT_EQ(Prefs::GetString(UpdateAvailability::kAutoShownVersionsKey), "2.0,2.1");
}

/// A phone without the store app.
class NoStoreApp final : public Platform::IActivityLauncher {
 public:
  void StartActivity(const Platform::ActivityIntent& /*intent*/) override {
    throw std::runtime_error("No activity found to handle the intent");
  }
};

/// Remembers what it was asked to open.
class RecordingOpener final : public Platform::IUrlOpener {
 public:
  void Open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

TEST_F(UpdateAvailabilityTest, AFailingIntentFallsBackToTheLinkAndWithoutOneOpensNothing) {
  const Pelm::Config::IntentData intent{.type = Intent::ActionEdit, .uri = "market://details?id=lurbin"};
  Provide<Platform::IActivityLauncher>(std::make_shared<NoStoreApp>());
  auto opener = std::make_shared<RecordingOpener>();
  Provide<Platform::IUrlOpener>(opener);
  // The intent throws and there is no link to fall back on. The exception must not reach the
  // caller, who gets None.
  EXPECT_EQ(UpdateAvailability::OpenUpdateTarget("", intent), UpdateTarget::None);
  EXPECT_EQ(UpdateAvailability::OpenUpdateTarget("https://lurbin.example/store", intent), UpdateTarget::Url);
  // A single entry also shows that the first call, with its empty link, did not reach the opener.
  EXPECT_THAT(opener->opened, testing::ElementsAre("https://lurbin.example/store"));
}

}  // namespace
}  // namespace Brackenhold::Testing
