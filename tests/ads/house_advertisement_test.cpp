/*
 * Drives the house ad client from start to finish against a fake player and checks both sides of
 * the exchange. What the client asks of the player lands as text in one list, and what it
 * announces to the game lands in another. The tests play the part of the real player by sending
 * JSON messages through the native receiver, so a typical case runs load, answer, show, answer,
 * then compares the lists. Time is under test control too: cooldowns read a replaceable clock, and
 * the watchdog cases step a waiting loop up to and past each limit.
 */
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/house/ad_events.h"
#include "ads/house/advertisement.h"
#include "ads/house/pelm_ad_manager.h"
#include "ads/house/pelm_ads_native_receiver.h"
#include "engine/scene/lifecycle.h"
#include "platform/ads/pelm_ads_bridge.h"
#include "support/engine_test.h"
#include "support/loop_pace.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

/// Records what the client asks of the player; the test answers as the player does, through the receiver.
class RecordingPlayer final : public IAdPlayer {
 public:
  // Only a reference to the list is kept, so the record outlives the player and one list collects
  // the calls of every player the factory makes.
  explicit RecordingPlayer(std::vector<std::string>& calls) : _calls(calls) {}
  void Load(std::string_view format, std::string_view json) override { Record("load", format, json); }
  void Show(std::string_view format, std::string_view json) override { Record("show", format, json); }
  void Hide(std::string_view format) override { Record("hide", format, ""); }
  void Destroy(std::string_view format) override { Record("destroy", format, ""); }

 private:
  // An empty json still leaves the separating space, so a hide is recorded as "hide interstitial "
  // and the tests match it by its start.
  void Record(std::string_view method, std::string_view format, std::string_view json) {
    _calls.push_back(fmt::format("{} {} {}", method, format, json));
  }
  std::vector<std::string>& _calls;
};

class HouseAdvertisementTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Advertisement::UsePlayerForTesting(
        [this](const AdEventReport&) { return std::make_unique<RecordingPlayer>(calls); });
    // The lambda reads the field on each call, so a test moves the cooldown along just by adding
    // to cooldownNow.
    Advertisement::SetCooldownClockForTesting([this] { return cooldownNow; });
    const auto note = [this](std::string name) {
      // The name is captured by value because note's parameter is gone by the time an event fires.
      // An event without an ad ends in a space, as in "error AdNotReady ".
      return Delegate<AdEventData>(this, [this, name](const AdEventData& data) {
        events.push_back(fmt::format("{} {} {}", name, EnumName(data.error), data.ad ? data.ad->id.value_or("") : ""));
      });
    };
    Events::OnInterstitialAdLoaded->Add(note("loaded"));
    Events::OnInterstitialAdShown->Add(note("shown"));
    Events::OnInterstitialAdClosed->Add(note("closed"));
    Events::OnInterstitialAdError->Add(note("error"));
    Events::OnRewardedAdLoaded->Add(note("rewarded loaded"));
    Events::OnRewardedAdError->Add(note("rewarded error"));
    Events::OnRewardedAdRewarded->Add(note("rewarded"));
    Events::OnRewardedAdClosed->Add(note("rewarded closed"));
  }

  /// Answers as the player does: later, through the receiver's named method.
  void Answer(std::string_view format, std::string_view event) {
    // Doubled braces are fmt's escape for single ones, so the message reads
    // {"format":"interstitial","event":"loaded"}. The frame run afterwards lets callers check the
    // outcome as soon as Answer returns.
    Platform::NativeMessages::Deliver(PelmAdsNativeReceiver::ObjectName, PelmAdsNativeReceiver::MethodName,
                                      fmt::format(R"({{"format":"{}","event":"{}"}})", format, event));
    RunFrames(1);
  }

  static AdCreative Image(std::string id) {
    return {.AdId = id, .ImagePath = "/ads/" + id + ".png", .Title = "Lurbin", .ClickUrl = "https://lurbin.example"};
  }

  std::vector<std::string> calls;
  std::vector<std::string> events;
  // In seconds; it stands still unless a test changes it.
  double cooldownNow = 1000;
};

TEST_F(HouseAdvertisementTest, AStartWithoutFormatsFailsAndBuildsNothing) {
  std::vector<std::string> failures;
  // Subscribed before the start because the failure is expected by the time InitializeAsync
  // returns, with no frame run in between.
  Events::OnInitializeFailed->Add({this, [&](const std::string& message) { failures.push_back(message); }});
  Advertisement::InitializeAsync({});
  EXPECT_THAT(failures, testing::ElementsAre("No ad formats specified for initialization"));
  EXPECT_EQ(PelmAdManager::Instance(), nullptr);
  EXPECT_TRUE(Advertisement::GetFormatReadiness().empty());
}

TEST_F(HouseAdvertisementTest, BeforeAStartLoadsAndShowsAreNotReady) {
  Advertisement::LoadAd(AdFormat::interstitial);
  Advertisement::ShowAd(AdFormat::interstitial);
  // One error comes from the load and one from the show; neither names an ad, hence the trailing
  // spaces.
  EXPECT_THAT(events, testing::ElementsAre("error AdNotReady ", "error AdNotReady "));
  EXPECT_FALSE(Advertisement::IsFormatReady(AdFormat::interstitial));
}

TEST_F(HouseAdvertisementTest, AnInterstitialLoadsShowsAndClosesWithItsAd) {
  Advertisement::PrepareForTesting(AdFormat::interstitial, Image("ad-1"));
  Advertisement::LoadAd(AdFormat::interstitial);
  ASSERT_EQ(calls.size(), 1u);
  // Only the start of the JSON is compared, so fields after the image path can change without
  // breaking this.
  EXPECT_THAT(calls[0], testing::StartsWith(R"(load interstitial {"adId":"ad-1","imagePath":"/ads/ad-1.png")"));
  Answer("interstitial", "loaded");
  EXPECT_TRUE(Advertisement::IsFormatReady(AdFormat::interstitial));

  Advertisement::ShowAd(AdFormat::interstitial);
  EXPECT_THAT(calls.back(), testing::HasSubstr(R"("imageLockSeconds":5)"));
  Answer("interstitial", "shown");
  EXPECT_TRUE(Advertisement::IsFullscreenAdShowing());
  Answer("interstitial", "closed");
  EXPECT_THAT(events, testing::ElementsAre("loaded None ad-1", "shown None ad-1", "closed None ad-1"));
}

TEST_F(HouseAdvertisementTest, ARewardedAdCoolsDownForTenSecondsAfterItCloses) {
  Advertisement::PrepareForTesting(AdFormat::rewarded, Image("ad-2"));
  Advertisement::LoadAd(AdFormat::rewarded);
  Answer("rewarded", "loaded");
  Advertisement::ShowAd(AdFormat::rewarded);
  EXPECT_THAT(calls.back(), testing::HasSubstr(R"("imageLockSeconds":20)"));
  Answer("rewarded", "shown");
  Answer("rewarded", "rewarded");
  Answer("rewarded", "closed");
  EXPECT_TRUE(Advertisement::IsRewardedAdInCooldown());
  // With a ten second cooldown, 4 s gone leaves 6. The later 6 s bring it to exactly 10, which
  // already counts as over.
  cooldownNow += 4;
  EXPECT_FLOAT_EQ(Advertisement::GetRewardedAdCooldownRemainingSeconds(), 6);
  events.clear();
  Advertisement::ShowAd(AdFormat::rewarded);
  EXPECT_THAT(events, testing::ElementsAre("rewarded error AdNotReady "));
  cooldownNow += 6;
  EXPECT_FALSE(Advertisement::IsRewardedAdInCooldown());
}

// The slots' watchdogs give up on a player that never answers at their times, while the loop waits for input between
// the frames they ask for; the time in the background does not count, as a phone runs no frames there.
TEST_F(HouseAdvertisementTest, AStuckLoadOrShowIsGivenUpAtItsTimeWhileTheLoopWaits) {
  Advertisement::PrepareForTesting(AdFormat::interstitial, Image("ad-3"));
  Advertisement::LoadAd(AdFormat::interstitial);
  RunFrames();
  // Looks at the last event only, and the empty check must come first because back() needs an
  // element.
  const auto timedOut = [this] { return !events.empty() && events.back() == "error Timeout ad-3"; };
  const WaitingLoop loop = LoopOf(*this);
  Lifecycle::SetPaused(true);
  RunFrames();
  // Ten times the 60 s load limit, so counting paused time would end the load at once.
  clock->Advance(600);
  Lifecycle::SetPaused(false);
  RunFrames();  // The game back in front.
  // 58.9 s stays under the limit and 1.2 s more makes 60.1, so the single step expected next is
  // the one that gives up.
  EXPECT_EQ(loop.RunFor(58.9), 0) << "nothing to do before the load's time is up";
  EXPECT_TRUE(events.empty()) << "ten minutes in the background did not count";
  EXPECT_EQ(loop.RunFor(1.2), 1);
  EXPECT_TRUE(timedOut()) << "the load was given up at 60 s";
  EXPECT_THAT(calls, testing::Contains(testing::StartsWith("destroy interstitial")));

  // The slot must take a new load after a timeout, without being prepared again.
  Advertisement::LoadAd(AdFormat::interstitial);
  Answer("interstitial", "loaded");
  Advertisement::ShowAd(AdFormat::interstitial);
  events.clear();
  EXPECT_LE(loop.RunFor(29.9), 1) << "the step that the show asked for, then a wait for its answer";
  EXPECT_FALSE(timedOut());
  // 29.9 and 0.2 make 30.1 s, just past the show's limit. A stuck show is hidden, where the stuck
  // load was destroyed.
  loop.RunFor(0.2);
  EXPECT_TRUE(timedOut()) << "the show was given up at 30 s";
  EXPECT_THAT(calls, testing::Contains(testing::StartsWith("hide interstitial")));
}

TEST_F(HouseAdvertisementTest, TheNextRewardedAdIsAnnouncedWhenItsCooldownEndsWhileTheLoopWaits) {
  // Replaces the fixture's clock, which stands still here and would never let the cooldown end.
  Advertisement::SetCooldownClockForTesting([this] { return clock->MonotonicSeconds(); });
  Advertisement::PrepareForTesting(AdFormat::rewarded, Image("ad-4"));
  Advertisement::LoadAd(AdFormat::rewarded);
  Answer("rewarded", "loaded");
  Advertisement::ShowAd(AdFormat::rewarded);
  Answer("rewarded", "shown");
  Answer("rewarded", "closed");
  // This answer arrives during the cooldown, so its announcement has to be held back.
  Answer("rewarded", "loaded");
  events.clear();
  // No steps in 9.8 s means the loop sleeps through the cooldown instead of polling; the next 0.4
  // s cross the ten second mark.
  EXPECT_EQ(LoopOf(*this).RunFor(9.8), 0);
  EXPECT_TRUE(events.empty()) << "the next ad waits out the cooldown";
  LoopOf(*this).RunFor(0.4);
  EXPECT_THAT(events, testing::ElementsAre("rewarded loaded None ad-4"));
}

TEST_F(HouseAdvertisementTest, NativeAdsAreShownWithReferencesOnly) {
  std::vector<AdError> errors;
  Events::OnNativeAdError->Add({this, [&](const AdEventData& data) { errors.push_back(data.error); }});
  Advertisement::ShowAd(AdFormat::native);
  EXPECT_FALSE(Advertisement::ShowNativeAd(nullptr).has_value());
  // The general show call rejects the native format as an invalid request, while the native call
  // with nothing loaded reports not ready and returns no value.
  EXPECT_THAT(errors, testing::ElementsAre(AdError::InvalidRequest, AdError::AdNotReady));
}

}  // namespace
}  // namespace Brackenhold::Testing
