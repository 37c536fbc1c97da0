/*
 * Checks that raising a house ad event reaches every subscriber even when one throws, and that the
 * set of listeners is settled when a raise begins.
 */
#include <stdexcept>

#include "ads/house/ad_events.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using Ads::House::AdEventData;
using Ads::House::AdFormat;
using Ads::House::Events;

using HouseAdEventsTest = EngineTest;

TEST_F(HouseAdEventsTest, AThrowingSubscriberIsLoggedAndTheOthersStillHearTheEvent) {
  int heard = 0;
  // Announces the one exception that the raise is expected to contain.
  ExpectContainedExceptions(1);
  Events::OnInterstitialAdShown->Add(
      Delegate<AdEventData>::Unowned([](const AdEventData&) { throw std::runtime_error("sound failed"); }));
  Events::OnInterstitialAdShown->Add(Delegate<AdEventData>::Unowned([&](const AdEventData& data) {
    if (data.format == AdFormat::interstitial) ++heard;
  }));
  Events::OnInterstitialAdShown->Raise({.format = AdFormat::interstitial});
  EXPECT_EQ(heard, 1);
  // Raising an event that nobody here subscribed to must do nothing.
  Events::OnBannerAdShown->Raise({});
}

TEST_F(HouseAdEventsTest, ASubscriberAddedDuringARaiseHearsTheNextOne) {
  int late = 0;
  Events::OnInitialized->Add(Delegate<>::Unowned([&] {
    // In the second raise `late` is still 0 when this runs, so it adds another subscriber; that
    // one is not heard either, and the count ends at 1, not 2.
    if (late == 0) Events::OnInitialized->Add(Delegate<>::Unowned([&] { ++late; }));
  }));
  Events::OnInitialized->Raise();
  EXPECT_EQ(late, 0);
  Events::OnInitialized->Raise();
  EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
