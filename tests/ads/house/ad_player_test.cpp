#include "ads/house/logic/ad_player.h"

#include <vector>

#include "ads/house/logic/ad_creative.h"
#include "ads/house/logic/ad_link_policy.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

using AdPlayerTest = EngineTest;

TEST_F(AdPlayerTest, EventsReadTheirMembersAndRefuseWhatIsNoObject) {
  const auto event = NativeAdEvent::Parse(
      R"({"format":"rewarded","event":"loadFailed","media":"image","durationMs":1500.6,"error":"timeout","message":7})");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->Format, "rewarded");
  EXPECT_EQ(event->Type, NativeAdEventType::LoadFailed);
  EXPECT_EQ(event->DurationMs, 1501);
  EXPECT_EQ(event->Error, "timeout");
  EXPECT_EQ(event->Message, "7");

  EXPECT_EQ(NativeAdEvent::Parse(R"({"event":"Loaded"})")->Type, NativeAdEventType::Unknown);
  EXPECT_EQ(NativeAdEvent::Parse(R"({"durationMs":1500.5})")->DurationMs, 1500);
  EXPECT_EQ(NativeAdEvent::Parse(R"({"durationMs":"1500"})")->DurationMs, 0);
  EXPECT_FALSE(NativeAdEvent::Parse("[]"));
  EXPECT_FALSE(NativeAdEvent::Parse(" "));
  EXPECT_FALSE(NativeAdEvent::Parse(R"({"format":{"a":1}})"));
  EXPECT_FALSE(NativeAdEvent::Parse(R"({"durationMs":1e30})"));
}

TEST_F(AdPlayerTest, AnEventReadsBackFromItsOwnJson) {
  const NativeAdEvent event{.Format = "banner", .Type = NativeAdEventType::Closed, .DurationMs = 12000};
  const auto back = NativeAdEvent::Parse(event.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Type, NativeAdEventType::Closed);
  EXPECT_EQ(back->DurationMs, 12000);
}

TEST_F(AdPlayerTest, TheNullPlayerAnswersEveryLoadAndShowWithAFailure) {
  std::vector<NativeAdEvent> events;
  NullAdPlayer player([&](const NativeAdEvent& event) { events.push_back(event); });
  player.Load("interstitial", "{}");
  player.Show("banner", "{}");
  player.Hide("banner");
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0].Type, NativeAdEventType::LoadFailed);
  EXPECT_EQ(events[0].Error, "no_fill");
  EXPECT_EQ(events[1].Type, NativeAdEventType::ShowFailed);
  EXPECT_EQ(events[1].Error, "not_loaded");
  EXPECT_EQ(events[1].Message, "no ad player on this platform");
}

TEST_F(AdPlayerTest, LinksPassOnlyWithAWellFormedSchemeThatIsNotTheDevicesOwn) {
  struct Case {
    const char* link;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"  https://lurbin.example/a  ", "https://lurbin.example/a"},
      {"HTTPS://lurbin.example", "HTTPS://lurbin.example"},
      {"market://details?id=x", "market://details?id=x"},
      {"lurbinapp://open", "lurbinapp://open"},
      {"https:", std::nullopt},
      {":https", std::nullopt},
      {"lurbin.example", std::nullopt},
      {"1http://x", std::nullopt},
      {"https://a\nb", std::nullopt},
      {"https://a\u0085b", std::nullopt},
      {"https://a\u009fb", std::nullopt},
      {"https://lurbin.example/\u00e9t\u00e9", "https://lurbin.example/\u00e9t\u00e9"},
      {"INTENT://x", std::nullopt},
      {"tel:123", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const auto& [link, expected] : cases) EXPECT_EQ(AdLinkPolicy::Sanitize(link), expected) << link;
  AdLinkPolicy::SetAppLinksAllowed(false);
  EXPECT_FALSE(AdLinkPolicy::IsAllowed("lurbinapp://open"));
  EXPECT_TRUE(AdLinkPolicy::IsAllowed("https://lurbin.example"));
  AdLinkPolicy::ResetStatics();
  EXPECT_TRUE(AdLinkPolicy::IsAllowed("lurbinapp://open"));
}

CreativeAssetInfo File(const char* id, CreativeAssetKind kind, const char* adId, const char* title = nullptr) {
  return {.Id = id,
          .Kind = kind,
          .LocalPath = std::string("/cache/") + id,
          .ClickUrl = "https://lurbin.example/" + std::string(adId),
          .AdId = adId,
          .TitleText = title ? std::optional<std::string>(title) : std::nullopt};
}

TEST_F(AdPlayerTest, TheBuilderPicksTheMediaAndTheFilesOfItsAd) {
  using enum CreativeAssetKind;
  AdCreativeError error{};
  const std::vector<CreativeAssetInfo> files{File("v", Video, "A", "Watch"), File("ib", Image, "B"),
                                             File("ia", Image, "A"), File("l", Logo, "A")};
  const auto interstitial = AdCreativeBuilder::Build("interstitial", files, error);
  ASSERT_TRUE(interstitial);
  EXPECT_EQ(interstitial->VideoPath, "/cache/v");
  EXPECT_EQ(interstitial->ImagePath, "/cache/ia");
  EXPECT_EQ(interstitial->Title, "Watch");
  EXPECT_EQ(interstitial->AdId, "A");

  const auto banner = AdCreativeBuilder::Build("banner", files, error);
  ASSERT_TRUE(banner);
  EXPECT_FALSE(banner->HasVideo());
  EXPECT_EQ(banner->ImagePath, "/cache/ib");

  const auto fromB = AdCreativeBuilder::Build("rewarded", {File("ib", Image, "B")}, error);
  EXPECT_EQ(fromB->ImagePath, "/cache/ib");
  EXPECT_EQ(fromB->ToJson(), R"({"adId":"B","imagePath":"/cache/ib","clickUrl":"https://lurbin.example/B"})");
}

TEST_F(AdPlayerTest, WithoutMediaOnlyABannerWithALogoAndTitleIsACreative) {
  using enum CreativeAssetKind;
  AdCreativeError error{};
  const auto text = AdCreativeBuilder::Build("banner", {File("l", Logo, "A", "Play Lurbin")}, error);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->LogoPath, "/cache/l");
  EXPECT_FALSE(text->HasImage());
  EXPECT_FALSE(AdCreativeBuilder::Build("banner", {File("l", Logo, "A", " ")}, error));
  EXPECT_EQ(error, AdCreativeError::NoMedia);
  EXPECT_FALSE(AdCreativeBuilder::Build("interstitial", {File("l", Logo, "A", "Play")}, error));
  EXPECT_FALSE(AdCreativeBuilder::Build("banner", {File("v", Video, "A")}, error));
  EXPECT_EQ(error, AdCreativeError::NoMedia);
  CreativeAssetInfo pathless = File("i", Image, "A");
  pathless.LocalPath = "";
  EXPECT_FALSE(AdCreativeBuilder::Build("banner", {pathless}, error));
  EXPECT_EQ(error, AdCreativeError::NoAssets);
}

TEST_F(AdPlayerTest, ARefusedMediaLinkFallsBackToTheFirstAcceptableOne) {
  using enum CreativeAssetKind;
  AdCreativeError error{};
  auto image = File("i", Image, "A");
  image.ClickUrl = "javascript:alert(1)";
  auto logo = File("l", Logo, "B");
  logo.ClickUrl = "https://lurbin.example/logo";
  EXPECT_EQ(AdCreativeBuilder::Build("interstitial", {image, logo}, error)->ClickUrl, "https://lurbin.example/logo");
  EXPECT_FALSE(AdCreativeBuilder::Build("interstitial", {image}, error)->ClickUrl);
}

TEST_F(AdPlayerTest, OptionsAndPositionsWriteEveryMember) {
  EXPECT_EQ(
      FullscreenShowOptions::RewardedDefaults().ToJson(),
      R"({"imageLockSeconds":20.0,"videoLockFraction":1.0,"minVideoLockSeconds":0.0,"startMuted":false,"maxLockSeconds":0.0})");
  EXPECT_EQ(
      FullscreenShowOptions::DefaultsFor("banner").ToJson(),
      R"({"imageLockSeconds":5.0,"videoLockFraction":0.8,"minVideoLockSeconds":5.0,"startMuted":false,"maxLockSeconds":15.0})");
  EXPECT_EQ(BannerPositions::ToJson(std::nullopt), R"({"position":"bottom"})");
  EXPECT_EQ(BannerPositions::FromJson(BannerPositions::ToJson(BannerPositions::Top)), "top");
  const auto options = FullscreenShowOptions::FromJson(FullscreenShowOptions::RewardedDefaults().ToJson());
  EXPECT_EQ(options.ImageLockSeconds, 20.0f);
  EXPECT_EQ(options.MaxLockSeconds, 0.0f);
}

TEST_F(AdPlayerTest, TheCloseLockFollowsTheDefaultsOfEachFormat) {
  namespace Lock = FullscreenLockPolicy;
  const auto interstitial = FullscreenShowOptions::InterstitialDefaults();
  EXPECT_EQ(Lock::ScreenLockSeconds(interstitial, false, 0), 5.0f);
  EXPECT_EQ(Lock::VideoLockSeconds(interstitial, 10), 8.0f);
  EXPECT_EQ(Lock::ScreenLockSeconds(interstitial, true, 30), 15.0f);

  const auto rewarded = FullscreenShowOptions::RewardedDefaults();
  EXPECT_EQ(Lock::ScreenLockSeconds(rewarded, false, 0), 20.0f);
  EXPECT_EQ(Lock::ScreenLockSeconds(rewarded, true, 12), 20.0f);
  EXPECT_FALSE(Lock::IsUnlocked(rewarded, true, 12, 11, 11.9f, false, false));
  EXPECT_TRUE(Lock::IsUnlocked(rewarded, true, 12, 11, 12, false, false));
  EXPECT_TRUE(Lock::IsUnlocked(rewarded, true, 12, 11, 3, true, false));
  EXPECT_FALSE(Lock::IsUnlocked(rewarded, true, 12, 19, 12, false, true));
  EXPECT_TRUE(Lock::IsUnlocked(rewarded, true, 12, 20, 0, false, true));

  EXPECT_EQ(Lock::SecondsRemaining(interstitial, false, 0, 4.8f, 0, false, false), 1);
  EXPECT_EQ(Lock::SecondsRemaining(interstitial, false, 0, 9, 0, false, false), 0);
  EXPECT_EQ(Lock::SecondsRemaining(rewarded, true, 12, 2, 2, false, false), 10);
}

}  // namespace
}  // namespace Brackenhold::Testing
