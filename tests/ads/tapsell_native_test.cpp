#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/tapsell/tapsell_plus_mediation.h"
#include "engine/core/json_tree.h"
#include "engine/scene/node.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/stand_ins.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads;
namespace Journal = Platform::Desktop::Journal;

/// The second network's native ads, drawn into a small layout of a title, a description, two images and a button.
class TapsellNativeTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Platform::Desktop::InstallStandIns();
    Platform::Desktop::InstallAdStandIns();
    // Other ad types are left out, so the last record is the latest native action.
    Events::OnAdAction->Add({this, [this](const AdActionMetaData& record) {
                               if (record.adType == AdType::Native) natives.push_back(record);
                             }});
  }

  void Start(TapsellPlusMediation::Zones zones = TapsellPlusMediation::ZonesFromSettings()) {
    // Manual keeps the manager from starting networks itself; the adapter under test is created
    // and initialized by the lines below.
    Root().AddChild("Ads").Add<AdManager>(AdManager::Settings{.initType = InitType::Manual});
    adapter = std::make_shared<TapsellPlusMediation>(std::move(zones));
    adapter->Initialize();
  }

  // The nodes belong to the scene and the returned struct just points at them. Passing false
  // leaves the call-to-action node without its Button, though its text label is still there.
  NativeBannerReferences MakeLayout(bool ctaButton = true) {
    Node& card = Root().AddChild("Card");
    Node& cta = card.AddChild("Cta");
    if (ctaButton) cta.Add<Button>();
    cta.AddChild("Text").Add<Label>();
    return {.TitleObject = &Added<Label>(card, "Title"),
            .DescriptionObject = &Added<Label>(card, "Description"),
            .CTAObject = &cta,
            .IconObject = &Added<Picture>(card, "Icon"),
            .LandscapeObject = &Added<Picture>(card, "Image"),
            .ContainerObject = &card};
  }

  template <class T>
  static Node& Added(Node& parent, std::string name) {
    Node& node = parent.AddChild(std::move(name));
    node.Add<T>();
    return node;
  }

  void LoadDefault() {
    // Two spaces count as no placement and fall back to "default".
    adapter->LoadNativeAd("  ");
    RunFrames(2);
    ASSERT_TRUE(adapter->IsNativeBannerReady());
  }

  std::shared_ptr<TapsellPlusMediation> adapter;
  std::vector<AdActionMetaData> natives;
};

TEST_F(TapsellNativeTest, ABlankPlacementLoadsThroughTheDefaultZoneAndTheNetworkDrawsIntoTheLayout) {
  Start();
  LoadDefault();
  EXPECT_EQ(natives.back().adAction, AdAction::Loaded);
  EXPECT_EQ(natives.back().NativePlacementId, "default");
  const NativeBannerReferences layout = MakeLayout();
  EXPECT_TRUE(adapter->RendersNativeContentItself());
  // An empty result is not a failure here: it tells the caller to draw nothing.
  EXPECT_EQ(adapter->ShowNativeBannerAd(layout), std::nullopt) << "the network draws";
  RunFrames(2);
  EXPECT_EQ(natives.back().adAction, AdAction::Show);
  // The record carries the address of the caller's own struct, so the struct has to stay alive
  // until the event has been handled.
  EXPECT_EQ(natives.back().NativeReferences, &layout);
  EXPECT_FALSE(layout.TitleObject->Get<Label>()->Text().empty());
  EXPECT_FALSE(adapter->IsNativeBannerReady()) << "a shown ad is no longer held";
}

TEST_F(TapsellNativeTest, ASecondShowInTheSameLayoutDestroysTheFirstAdAndHidingDestroysTheSecond) {
  Start();
  const NativeBannerReferences layout = MakeLayout();
  LoadDefault();
  (void)adapter->ShowNativeBannerAd(layout);
  // Loaded again because showing used up the held ad. Showing the second one in the same layout
  // destroys the first.
  LoadDefault();
  (void)adapter->ShowNativeBannerAd(layout);
  EXPECT_EQ(Journal::Read("tapsell", "destroyNative").size(), 1U);
  adapter->HideNativeBannerAd(layout);
  // The second hide finds no ad bound to the layout, so the total stays at two: one destroyed by
  // replacement, one by hiding.
  adapter->HideNativeBannerAd(layout);
  EXPECT_EQ(Journal::Read("tapsell", "destroyNative").size(), 2U);
}

TEST_F(TapsellNativeTest, ShowingWithNothingHeldFailsAsNoFillWithTheCallersLayout) {
  Start();
  const NativeBannerReferences layout = MakeLayout();
  // The result is empty on failure too, as it is when the network draws, so the failure has to be
  // read from the ad action.
  EXPECT_EQ(adapter->ShowNativeAd("leaderboard_row", layout), std::nullopt);
  ASSERT_FALSE(natives.empty());
  EXPECT_EQ(natives.back().adAction, AdAction::FailedShow);
  EXPECT_EQ(natives.back().adError, AdError::NoFill);
  EXPECT_EQ(natives.back().NativeReferences, &layout);
}

TEST_F(TapsellNativeTest, ARequestWithoutAnswerFailsAfterThirtySecondsAndIsRetried) {
  Settings::Override("vendors", Json::Parse(R"({"tapsell": {"hanging": ["request"]}})"));
  Start();
  adapter->LoadNativeAd("leaderboard_row");
  // At 29 seconds the request is still open; at 30.5 it has failed; at 32 the retry has been sent.
  // The two logged requests are the first one and that retry.
  RunFor(29);
  EXPECT_EQ(natives.back().adAction, AdAction::Request);
  RunFor(1.5);
  EXPECT_EQ(natives.back().adAction, AdAction::FailedLoad);
  EXPECT_EQ(natives.back().NativePlacementId, "leaderboard_row");
  EXPECT_EQ(CountLogged("Native load failed for 'leaderboard_row': no answer within 30s"), 1);
  RunFor(1.5);
  EXPECT_EQ(CountLogged("Requesting native ad for 'leaderboard_row'"), 2) << "retried after about a second";
}

TEST_F(TapsellNativeTest, ZonesDecideWhichPlacementsAreServed) {
  TapsellPlusMediation::Zones zones = TapsellPlusMediation::ZonesFromSettings();
  // An empty zone and a malformed one behave differently. Without a zone the placement is
  // unsupported and a load is just logged. With a malformed zone it counts as supported, but
  // loading fails at once as an invalid request, before any frame has run.
  zones._nativeLeaderboardPlacementID.clear();
  zones._nativeBannerPlacementID = "not-a-zone";
  Start(zones);
  EXPECT_FALSE(adapter->SupportsNativePlacement("leaderboard_row"));
  EXPECT_TRUE(adapter->SupportsNativeBanner());
  adapter->LoadNativeAd("leaderboard_row");
  EXPECT_TRUE(natives.empty()) << "it only logs";
  adapter->LoadNativeBannerAd();
  ASSERT_EQ(natives.size(), 1U);
  EXPECT_EQ(natives[0].adAction, AdAction::FailedLoad);
  EXPECT_EQ(natives[0].adError, AdError::InvalidRequest);

  // Two forms are accepted: 24 hexadecimal digits in either case, or a UUID with its dashes in the
  // 8-4-4-4-12 pattern.
  for (const char* valid :
       {"64f1c2a9e8b7d6c5a4b3f205", "64F1C2A9E8B7D6C5A4B3F205", "0b3c7d1e-2f4a-4b6c-8d9e-0f1a2b3c4d5e"})
    EXPECT_TRUE(TapsellPlusMediation::IsValidZoneId(valid)) << valid;
  // Empty, one digit short, a letter outside a to f, and a text of a UUID's 36 characters whose
  // dashes are in the wrong places: length alone is not enough.
  for (const char* invalid :
       {"", "64f1c2a9e8b7d6c5a4b3f20", "64f1c2a9e8b7d6c5a4b3f20g", "0b3c7d1e2f4a-4b6c-8d9e-0f1a2b3c4d5e0"})
    EXPECT_FALSE(TapsellPlusMediation::IsValidZoneId(invalid)) << invalid;
}

// A missing Button costs the ad its call to action and a log line, but the show still succeeds.
TEST_F(TapsellNativeTest, ACallToActionWithoutAButtonIsLeftOutAndTheRestIsDrawn) {
  Start();
  const NativeBannerReferences layout = MakeLayout(false);
  LoadDefault();
  (void)adapter->ShowNativeBannerAd(layout);
  RunFrames(2);
  EXPECT_EQ(CountLogged("The call-to-action object needs a Button component"), 1);
  EXPECT_EQ(natives.back().adAction, AdAction::Show);
}

TEST_F(TapsellNativeTest, OffAndroidTheCallerDrawsTheReturnedTestAd) {
  // Set before Start, so the adapter is created and initialized as on that device.
  Platform::Device().kind = Platform::Kind::IPhone;
  Start();
  LoadDefault();
  EXPECT_FALSE(adapter->RendersNativeContentItself());
  // Here the result does hold data, the opposite of the Android case, and the caller must fill the
  // layout from it.
  const std::optional<NativeBannerAdData> data = adapter->ShowNativeBannerAd(MakeLayout());
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->Title, "عنوان تبلیغ نمونه");
  EXPECT_EQ(data->PlacementId, "default");
  EXPECT_EQ(data->IconImage.Size(), Vec2(256, 256));
  EXPECT_EQ(data->LandscapeBannerImage.Size(), Vec2(1200, 628));
}

}  // namespace
}  // namespace Brackenhold::Testing
