/*
 * Checks the ad records and the relay that spreads them, mostly with no network attached. The
 * first tests fix the names and fields that come out of a record. The later ones raise records or
 * set the reward flags and watch which events follow, and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_hubs.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads;

class AdRecordsTest : public EngineTest {};

TEST_F(AdRecordsTest, LegacyNamesKeepTheOlderScheme) {
  struct Case {
    AdAction action;
    AdType type;
    std::string name;
  };
  // A rewarded ad has the prefix `Show_Video`, other formats use their own name. The word for the
  // action can also depend on the format: a received reward is `Reward` for one and `Rewarded` for
  // the other. A pair without a legacy name, such as a completed banner, ends in `Undefined`.
  const std::vector<Case> cases = {
      {AdAction::Show, AdType::Rewarded, "Show_Video_Request"},
      {AdAction::Request, AdType::Rewarded, "Show_Video_LoadRequest"},
      {AdAction::RewardReceived, AdType::Rewarded, "Show_Video_Reward"},
      {AdAction::RewardReceived, AdType::Interstitial, "Interstitial_Rewarded"},
      {AdAction::Completed, AdType::Interstitial, "Interstitial_Complete"},
      {AdAction::Completed, AdType::Banner, "Banner_Undefined"},
      {AdAction::FailedLoad, AdType::Banner, "Banner_Load_Error"},
      {AdAction::Show, AdType::Native, "Native_Show"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(AdEnumsExtensions::GetAdEventNameLegacy(test.action, test.type), test.name);
  }
  EXPECT_EQ(AdEnumsExtensions::GetAdEventName(AdAction::Completed), "ad_complete_custom");
  EXPECT_EQ(AdEnumsExtensions::GetAdEventName(AdAction::Undefined), "ad_undefined_custom");
}

TEST_F(AdRecordsTest, PlacementsAreTrimmedAndBlankOnesAreTheDefault) {
  EXPECT_EQ(NativeAdPlacements::Normalize(std::nullopt), "default");
  EXPECT_EQ(NativeAdPlacements::Normalize(""), "default");
  EXPECT_EQ(NativeAdPlacements::Normalize("   "), "default");
  EXPECT_EQ(NativeAdPlacements::Normalize(" leaderboard_row "), "leaderboard_row");
  // Case is kept, so this is a different placement from the default one.
  EXPECT_EQ(NativeAdPlacements::Normalize("Default"), "Default");
  EXPECT_EQ(NativeBannerAdData(nullptr, "", "", "", {}, {}, "").PlacementId, "default");
}

TEST_F(AdRecordsTest, AnActionsFieldsNameItsPlatformAndOnlyARealError) {
  // Without a network the platform reads `Unknown`, and without an error the error field is
  // absent, not empty.
  const CustomFields plain = AdActionMetaData(nullptr, AdType::Rewarded, AdAction::Show).ToDictionary();
  EXPECT_EQ(plain.Find("ad_platform")->ToString(), "Unknown");
  EXPECT_EQ(plain.Find("ad_error_custom"), nullptr);
  EXPECT_EQ(plain.Find("ad_action_custom")->ToString(), "Show");
  const CustomFields failed =
      AdActionMetaData(nullptr, AdType::Banner, AdAction::FailedShow, AdError::NoFill).ToDictionary();
  EXPECT_EQ(failed.Find("ad_error_custom")->ToString(), "NoFill");
  EXPECT_EQ(failed.Find("ad_placement_custom")->ToString(), "BottomBanner");
}

TEST_F(AdRecordsTest, TheRelayRaisesTheFormatsEventFirstAndRefusesUnknownFormats) {
  std::vector<std::string> heard;
  Events::OnNativeBannerShowError->Add({this, [&](const std::string& error) { heard.push_back("error " + error); }});
  Events::OnAdAction->Add({this, [&](const AdActionMetaData&) { heard.emplace_back("action"); }});
  MiddleEventCaller::OnAdAction().Raise(
      AdActionMetaData(nullptr, AdType::Native, AdAction::FailedShow, AdError::NoFill));
  EXPECT_EQ(heard, (std::vector<std::string>{"error NoFill", "action"}));

  // The refusal comes before the common event, so the list still holds the two entries from the
  // native failure.
  EXPECT_THROW(MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(nullptr, AdType::Splash, AdAction::Show)),
               std::out_of_range);
  EXPECT_EQ(heard.size(), 2);
}

TEST_F(AdRecordsTest, ARewardedAdCompletesOnceAfterBothItsRewardAndItsCloseInEitherOrder) {
  int completions = 0;
  Events::OnRewardAdCompleted->Add({this, [&] { ++completions; }});
  // The flags outlast a single ad, so they are cleared before each show; a leftover close would
  // otherwise pair up with the next ad's reward.
  ClearRewardFlags();
  MarkRewardClosed(nullptr);
  MarkRewardReady(nullptr);
  EXPECT_EQ(completions, 1);

  ClearRewardFlags();
  MarkRewardReady(nullptr);
  MarkRewardClosed(nullptr);
  EXPECT_EQ(completions, 2);

  ClearRewardFlags();
  MarkRewardClosed(nullptr);
  // The close is forgotten here, so the reward that follows stands alone and the count stays at 2.
  ClearRewardFlags();  // the next show
  MarkRewardReady(nullptr);
  EXPECT_EQ(completions, 2) << "an ad closed without its reward never completes";
}

}  // namespace
}  // namespace Brackenhold::Testing
