/*
 * Covers the native ad card from the trigger that opens it in the menu to the height it takes on
 * screen. The trigger checks the player, the configuration, coming tutorials and the network's
 * readiness, then opens the card as a popup. The card is filled in one of two ways: from data the
 * network returns, or by the network drawing into the card's slots and reporting through an ad
 * action. Waits of 0.6 seconds let the popup open or close before the panels are examined.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/ads_prefs.h"
#include "ads/fake_ad_service.h"
#include "ads/native/native_banner_ad_trigger.h"
#include "ads/native/native_banner_view.h"
#include "backend/data/config/ads_config.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/picture.h"
#include "foundation/analytics/analytics_prefs.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "support/screen_test.h"
#include "ui/kit/arrange.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads;
using testing::Contains;
using testing::Not;

constexpr std::string_view kCard = "NativeBannerView";

// The defaults make a complete ad, so a test names just the parts it wants blank or different.
NativeBannerAdData AnAd(std::string title = "Treasure Garden", std::string action = "Install",
                        Sprite landscape = Sprite::Load("art/chest_open.svg")) {
  return {nullptr,
          std::move(title),
          "Dig up a new chest every day.",
          std::move(action),
          Sprite::Load("art/gift.svg"),
          std::move(landscape),
          "default"};
}

/// The game's panel table, one ad network that serves native ads, and a player in the second session who may see
/// the card.
class NativeBannerTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    // Marked as initialized by hand, because these tests do not wait for the manager's own start.
    network->initialized = true;
    network->nativeSupported = true;
    Root().AddChild("Ads").Add<AdManager>(AdManager::Settings{.availableMediations = {network}});
    Pelm::Config::AdsConfigPrefs::Save({.enableNativeBanner = true});
    // The second session is the earliest in which the card is allowed; with a count of 1 the
    // trigger stays quiet.
    AnalyticsPrefs::SetSessionCount(2);
    RunFrames();
  }

  // With empty data the card has to ask the network for an ad. Passing an ad fills the card
  // directly, without a ready network.
  void ShowCard(Ui::PanelData data = {}) {
    Ui::PanelSignals::ShowPopup->Dispatch({kCard, std::move(data)});
    RunFor(0.6);
  }

  static bool IsShown(std::string_view name) { return Named(name).IsActiveInHierarchy(); }
  static Picture& PictureOf(std::string_view name) { return *Named(name).Get<Picture>(); }

  Node& AddTrigger() {
    Node& menu = Root().AddChild("Menu");
    menu.Add<NativeBannerAdTrigger>();
    RunFor(0.6);
    return menu;
  }

  const std::shared_ptr<FakeAdService> network = std::make_shared<FakeAdService>("Tapsell");
};

// The trigger

TEST_F(NativeBannerTest, TheCardOpensOnceARunEvenWhenTheMenuComesBack) {
  network->nativeReady = true;
  network->nativeAd = AnAd();
  Node& menu = AddTrigger();
  EXPECT_THAT(OpenPanels(), Contains(kCard));
  Tap("CloseButton");
  RunFor(0.6);

  menu.Destroy();
  // Readiness is set again so that a missing ad cannot explain the missing card. The new trigger
  // is a different component, so the memory of having opened once must outlive the menu node.
  network->nativeReady = true;
  AddTrigger();
  Events::OnNativeBannerReady->Raise(network.get());
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), Not(Contains(kCard)));
}

TEST_F(NativeBannerTest, NeitherTheFirstSessionNorAPlayerWithoutAdsNorAConfigWithoutTheCardGetsOne) {
  network->nativeReady = true;
  network->nativeAd = AnAd();
  // Each condition is broken alone while the other two hold, then restored, so each refusal has a
  // single cause.
  AnalyticsPrefs::SetSessionCount(1);
  EXPECT_FALSE(NativeBannerAdTrigger::IsEnabledForPlayer());
  AnalyticsPrefs::SetSessionCount(2);
  AdsPrefs::SetIsAdPurchased(true);
  EXPECT_FALSE(NativeBannerAdTrigger::IsEnabledForPlayer());
  AdsPrefs::SetIsAdPurchased(false);
  Pelm::Config::AdsConfigPrefs::Save({.enableNativeBanner = false});
  EXPECT_FALSE(NativeBannerAdTrigger::IsEnabledForPlayer());

  AnalyticsPrefs::SetSessionCount(1);
  Pelm::Config::AdsConfigPrefs::Save({.enableNativeBanner = true});
  AddTrigger();
  Events::OnNativeBannerReady->Raise(network.get());
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), Not(Contains(kCard)));
  // A player who may not see the card causes no request either, even after the network reports a
  // ready ad.
  EXPECT_EQ(network->nativeLoads, 0);
}

TEST_F(NativeBannerTest, WithoutAReadyAdTheTriggerLoadsOnceAndOpensTheCardWhenOneIsReady) {
  network->nativeAd = AnAd();
  Node& menu = AddTrigger();
  // Enabling the trigger again and the initialize event are both occasions to ask for an ad. While
  // the first load is unanswered, neither may start another.
  menu.SetActive(false);
  menu.SetActive(true);
  Events::OnInitializeSuccess->Raise(nullptr);
  RunFrames();
  EXPECT_EQ(network->nativeLoads, 1) << "one load until the network reports";
  EXPECT_THAT(OpenPanels(), Not(Contains(kCard)));

  network->nativeReady = true;
  Events::OnNativeBannerReady->Raise(network.get());
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), Contains(kCard));
}

/// A lesson that is about to play in the menu, as the menu's tutorials announce one.
struct ComingLesson final : Meta::Tutorial::ITutorialMenuInterventionSource {
  // Answers from a flag, so the test decides when the lesson is over.
  bool WillPlayMenuTutorial() override { return coming; }
  bool coming = true;
};

TEST_F(NativeBannerTest, ALessonInTheMenuHoldsTheCardUntilItIsOver) {
  network->nativeReady = true;
  network->nativeAd = AnAd();
  Root().AddChild("Tutorials").Add<Meta::Tutorial::TutorialManager>();
  ComingLesson lesson;
  // Registered by address although the lesson is a local variable, hence the unregistering before
  // the test returns.
  Meta::Tutorial::TutorialManager::RegisterMenuInterventionSource(&lesson);
  AddTrigger();
  EXPECT_THAT(OpenPanels(), Not(Contains(kCard)));

  lesson.coming = false;
  // Changing the flag notifies nobody. This event makes the trigger ask again, and the card it
  // held back now opens.
  Meta::Tutorial::TutorialManager::TutorialStateChanged().Raise();
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), Contains(kCard));
  Meta::Tutorial::TutorialManager::UnregisterMenuInterventionSource(&lesson);
}

// The card, filled from the ad's data

TEST_F(NativeBannerTest, TheAdsDataFillsTheCardAndItsNetworkForgetsTheAdWhenItCloses) {
  network->nativeReady = true;
  network->nativeAd = AnAd();
  ShowCard();
  EXPECT_THAT(Texts(), Contains("Treasure Garden"));
  EXPECT_THAT(Texts(), Contains("Install"));
  EXPECT_TRUE(IsShown("ImageRow"));
  EXPECT_TRUE(PictureOf("IconImage").GetSprite());
  Tap("CloseButton");
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), Not(Contains(kCard)));
  // After closing, the network holds no reference to the card's slots, and it was told to hide
  // exactly once.
  EXPECT_EQ(network->nativeShownIn, nullptr);
  EXPECT_EQ(network->nativeHides, 1);
}

TEST_F(NativeBannerTest, ABlankHeadlineActionOrImageLeavesItsSlotOut) {
  // Blank covers more than empty: a headline of a space and a tab counts as none, and so does an
  // image of 0 by 10 pixels. Slots without content are hidden, while the description stays.
  ShowCard(AnAd(" \t", "", Sprite::FromImage(Image(PixelSize(0, 10)))));
  EXPECT_FALSE(IsShown("TitleText"));
  EXPECT_EQ(CountLogged("Native ad has no headline; the card will show only the description."), 1);
  EXPECT_FALSE(IsShown("CallToActionButton"));
  EXPECT_FALSE(IsShown("ImageRow"));
  EXPECT_TRUE(IsShown("DescriptionText"));
}

// The network keeps its default of no ready ad, so the card finds nothing to show and must not
// stay open empty.
TEST_F(NativeBannerTest, WithNoAdReadyTheCardClosesItself) {
  ShowCard();
  EXPECT_THAT(OpenPanels(), Not(Contains(kCard)));
  EXPECT_EQ(CountLogged("[NativeBannerView] Shown with no native ad ready; closing."), 1);
}

// A network that draws the ad itself

TEST_F(NativeBannerTest, ANetworkThatDrawsNothingWithinFifteenSecondsClosesTheCard) {
  network->nativeReady = true;
  network->nativeDrawsItself = true;
  ShowCard();
  ASSERT_NE(network->nativeShownIn, nullptr);
  // Together with the 0.6 seconds in ShowCard this makes 14.6, still inside the limit of 15. The
  // next 1.5 seconds lead to 16.1, past it.
  RunFor(14);
  EXPECT_THAT(OpenPanels(), Contains(kCard));
  RunFor(1.5);
  EXPECT_THAT(OpenPanels(), Not(Contains(kCard)));
  EXPECT_EQ(CountLogged("[NativeBannerView] No ad was drawn within 15s; closing."), 1);
}

TEST_F(NativeBannerTest, ANetworkThatFailsToDrawIntoTheCardClosesIt) {
  network->nativeReady = true;
  network->nativeDrawsItself = true;
  ShowCard();
  // Failures are matched by placement, so one reported for another placement leaves the card open.
  // The name is trimmed before comparing: " default " with spaces still counts as the card's own.
  network->RaiseNative(AdAction::FailedShow, "leaderboard_row");
  RunFrames(2);
  EXPECT_THAT(OpenPanels(), Contains(kCard)) << "another placement's failure is not the card's";
  network->RaiseNative(AdAction::FailedShow, " default ");
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), Not(Contains(kCard)));
  EXPECT_EQ(CountLogged("[NativeBannerView] The SDK could not draw the ad; closing."), 1);
}

TEST_F(NativeBannerTest, WhatANetworkDrawsIsCleanedAndRevealedAndTheCardStays) {
  network->nativeReady = true;
  network->nativeDrawsItself = true;
  ShowCard();
  EXPECT_FALSE(PictureOf("IconImage").IsEnabled()) << "nothing is shown before the network has drawn";
  // These are the card's own slots, as handed to the network. The test writes into them as a
  // network would and then reports the show.
  const NativeBannerReferences& slots = *network->nativeShownIn;
  slots.TitleObject->Get<Label>()->SetText("باغ\u4E2Dگنج");
  slots.IconObject->Get<Picture>()->SetSprite(Sprite::Load("art/gift.svg"));
  network->RaiseNative(AdAction::Show);
  // Longer than the 15 second limit, so a card that is still open shows that the Show report ended
  // the wait.
  RunFor(20);
  EXPECT_THAT(OpenPanels(), Contains(kCard));
  // Text written by the network goes through the same cleaning as other ad text: the lacked letter
  // between two Persian letters becomes a non-joiner, and the label is aligned right.
  EXPECT_EQ(slots.TitleObject->Get<Label>()->Text(), "باغ\u200Cگنج");
  EXPECT_EQ(slots.TitleObject->Get<Label>()->Style().align, TextAlign::Right);
  EXPECT_TRUE(PictureOf("IconImage").IsEnabled());
  EXPECT_FALSE(IsShown("ImageRow")) << "the network drew no main image";
}

// The card's height

class CardHeightTest : public EngineTest, public testing::WithParamInterface<std::pair<float, float>> {};

// The middle case gives the chrome: 720 less a body of 500 is 220. A body of 50 would make 270 and
// is raised to 420; a body of 1000 would make 1220 and is cut to 1100. The width stays at 990.
TEST_P(CardHeightTest, IsTheBodysAndTheChromeWithinTheBounds) {
  const auto [bodyHeight, cardHeight] = GetParam();
  Node& card = Root().AddChild("Card").SetSize({990, 10});
  Node& body = Ui::Kit::FixHeight(card.AddChild("Body"), bodyHeight);
  NativeBannerView& view = Root().Add<NativeBannerView>({.frame = {.rootBlock = &card}, .body = body});
  // Called directly instead of through the popup signal, so the height can be checked without the
  // panel table.
  view.OnShow(AnAd(), {});
  EXPECT_EQ(card.Size(), Vec2(990, cardHeight));
}

INSTANTIATE_TEST_SUITE_P(Bounds, CardHeightTest,
                         testing::Values(std::pair(50.0f, 420.0f), std::pair(500.0f, 720.0f),
                                         std::pair(1000.0f, 1100.0f)));

}  // namespace
}  // namespace Brackenhold::Testing
