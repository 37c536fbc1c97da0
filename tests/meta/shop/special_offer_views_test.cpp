/*
 * Builds the offer popup and the home button on a test screen and reads back what the player would
 * see: active nodes, texts, open panels and rotations. The popup is opened through ShowPanel with
 * an offer made by Offer and Payout, and its countdown is moved on either by running time or by
 * moving the wall clock. The home button needs no offer at all: the test raises the availability
 * signal and watches the visibility, the layout calls and the tweens.
 */
#include "engine/core/date_time.h"
#include "engine/tween/tweens.h"
#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/offers/special_offer_popup_data.h"
#include "meta/shop/services/offers/offer_popup_events.h"
#include "meta/shop/services/offers/special_offers.h"
#include "meta/shop/services/views/special_offer_home_button.h"
#include "meta/shop/services/views/special_offer_popup.h"
#include "support/loop_pace.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

Payouts Payout(std::string kind, int quantity) {
  return {.quantity = quantity, .payoutType = PayoutType::Item, .subType = std::move(kind)};
}

// An expiry of 0 means an offer without a time limit, for which the popup shows no timer.
BundleModel Offer(std::vector<Payouts> payouts, std::int64_t expiry = 0) {
  BundleModel bundle;
  bundle.id = "com.brackenhold.lurbin.special.starterpack";
  bundle.localizations = {{"en", "Chef's Special", "", "One-Time"}};
  bundle.price = "1.99";
  bundle.currency = "USD";
  bundle.payouts = std::move(payouts);
  bundle.expirationTimestamp = expiry;
  return bundle;
}

class SpecialOfferViewsTest : public ScreenTest {
 protected:
  /// The shares of the reward items, row by row.
  static std::vector<std::vector<float>> Rows(const std::vector<Payouts>& payouts) {
    std::vector<std::vector<float>> rows;
    // The sizes depend on the number of payouts, so they are worked out from the same list that is
    // split into rows. The widths alone are kept, which lets a test compare plain numbers.
    for (const auto& row : SpecialOfferPopup::BuildRows(
             payouts, SpecialOfferPopup::GetRewardItemSizes(static_cast<int>(payouts.size())))) {
      rows.emplace_back();
      for (const auto& [payout, width] : row) rows.back().push_back(width);
    }
    return rows;
  }
};

// A share of 1 fills a row. Two shares of 0.46 take 0.92 of it and leave 0.08 as space. Three
// rewards give one full row and a pair, and with five the last one keeps its 0.46 instead of being
// stretched.
TEST_F(SpecialOfferViewsTest, TheGridStandsOneTwoOrTwoToARow) {
  const Payouts any = Payout("Hint", 1);
  EXPECT_THAT(Rows({any}), ElementsAre(ElementsAre(1.0f)));
  EXPECT_THAT(Rows({any, any}), ElementsAre(ElementsAre(1.0f), ElementsAre(1.0f)));
  EXPECT_THAT(Rows({any, any, any}), ElementsAre(ElementsAre(1.0f), ElementsAre(0.46f, 0.46f)));
  EXPECT_THAT(Rows({any, any, any, any}), ElementsAre(ElementsAre(0.46f, 0.46f), ElementsAre(0.46f, 0.46f)));
  EXPECT_THAT(Rows({any, any, any, any, any}),
              ElementsAre(ElementsAre(0.46f, 0.46f), ElementsAre(0.46f, 0.46f), ElementsAre(0.46f)));
}

TEST_F(SpecialOfferViewsTest, ThePopupShowsTheAdsRemovalTheCoinsWithTheTaglineAndTheRestInRows) {
  std::vector<Game::OfferStateEventData> shown;
  offerPopupShownGameEvent->RegisterListener(
      {this, [&](const Game::OfferStateEventData& data) { shown.push_back(data); }});
  // The popup takes an absolute instant in ticks and not a length, so the 72 hours are added to
  // the present time.
  const std::int64_t expiry = DateTime::UtcNow().Ticks() + 72 * TimeSpan::kTicksPerHour;
  ShowPanel(LurbinPanelIds::SPECIALOFFERPOPUP,
            SpecialOfferPopupData{Offer({Payout("NoAds", 1), Payout("Coin", 2000), Payout("Hint", 1),
                                         Payout("RemoveLetter", 1), Payout("SkipLevel", 1)},
                                        expiry)});
  EXPECT_TRUE(Named("NoAds").IsActiveSelf());
  EXPECT_TRUE(Named("Tagline").IsActiveSelf());
  // Five payouts make three rows: the ads removal has its own node, the coins take the first row,
  // and the other three follow the grid for three, one and then two.
  const std::vector<Node*> rows = Named("Rewards").Children();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0]->Children().size(), 1);
  EXPECT_EQ(rows[1]->Children().size(), 1);
  EXPECT_EQ(rows[2]->Children().size(), 2);
  EXPECT_THAT(Texts(), Contains("2,000"));
  EXPECT_THAT(Texts(), Contains("One-Time"));
  EXPECT_THAT(Texts(), Contains("1.99 $"));
  // A little time passes between taking the expiry and reading the text, and the remainder is cut
  // to whole seconds, so 72 hours already read as 71:59:59.
  EXPECT_THAT(Texts(), Contains("Ends in 71:59:59"));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].productId, "com.brackenhold.lurbin.special.starterpack");

  std::vector<std::string> bought;
  clickBuyProductGameEvent->RegisterListener({this, [&](const std::string& id) { bought.push_back(id); }});
  // The tap does no more than raise the click event with the product id. No purchase handler is
  // present here, so the event itself is what the test looks at.
  Tap("BuyButton");
  EXPECT_THAT(bought, ElementsAre("com.brackenhold.lurbin.special.starterpack"));
}

TEST_F(SpecialOfferViewsTest, WithoutCoinsThereIsNoTaglineAndThePopupOutlivesItsTime) {
  const std::int64_t expiry = DateTime::UtcNow().Ticks() + 2 * TimeSpan::kTicksPerSecond;
  ShowPanel(LurbinPanelIds::SPECIALOFFERPOPUP, SpecialOfferPopupData{Offer({Payout("Hint", 3)}, expiry)});
  EXPECT_FALSE(Named("Tagline").IsActiveSelf());
  EXPECT_FALSE(Named("NoAds").IsActiveSelf());
  EXPECT_TRUE(Named("Timer").IsActiveSelf());
  // The expiry was taken before the panel opened, so two more seconds are enough to reach it.
  RunFor(2);
  EXPECT_FALSE(Named("Timer").IsActiveSelf());
  // Running out hides the timer but leaves the popup open.
  EXPECT_THAT(OpenPanels(), ElementsAre("SpecialOfferPopup"));

  // Filled again, it starts from a clean card.
  Scenes::Find<SpecialOfferPopup>()->Initialize(Offer({Payout("Hint", 3), Payout("Coin", 5)}));
  RunFrames();
  // One row for the coins and one for the hints. If the row of the first filling were left over,
  // there would be three.
  EXPECT_EQ(Named("Rewards").Children().size(), 2);
  EXPECT_FALSE(Named("Timer").IsActiveSelf());
}

TEST_F(SpecialOfferViewsTest, ThePopupsTimerTurnsEverySecondFollowsAMovedClockAndEndsAtTheOffersEnd) {
  ShowPanel(LurbinPanelIds::SPECIALOFFERPOPUP,
            SpecialOfferPopupData{Offer({Payout("Hint", 3)}, DateTime::UtcNow().Ticks() + TimeSpan::kTicksPerHour)});
  // Picks the countdown out of the texts on the screen, so each call reads what is displayed at
  // that moment.
  const auto timer = [] { return ClockAmong(Texts()); };
  EXPECT_EQ(timer(), "Ends in 00:59:59");
  EXPECT_THAT(ReadEachSecond(*this, timer, 2), ElementsAre("Ends in 00:59:58", "Ends in 00:59:57"));
  // Moves the clock on by 3595 seconds. The timer stood at 59:57, or 3597 seconds and a fraction,
  // so about 2 are left, and one second later it reads 00:00:01. A popup counting down by itself
  // would still show almost an hour.
  clock->MoveWallClock(59 * 60 + 55);
  EXPECT_THAT(ReadEachSecond(*this, timer, 1), ElementsAre("Ends in 00:00:01"));
  LoopOf(*this).RunFor(2);
  EXPECT_FALSE(Named("Timer").IsActiveSelf()) << "its time is up";
  EXPECT_THAT(OpenPanels(), ElementsAre("SpecialOfferPopup"));
}

TEST_F(SpecialOfferViewsTest, ThePopupWithoutAnOfferSaysSoAndCloses) {
  // The panel accepts data of any type, so a string gets as far as the popup, which has to log it
  // and close instead of opening without an offer.
  ShowPanel(LurbinPanelIds::SPECIALOFFERPOPUP, std::string("nothing"));
  EXPECT_EQ(CountLogged("Invalid data passed to SpecialOfferPopup: "), 1);
  EXPECT_THAT(OpenPanels(), Not(Contains("SpecialOfferPopup")));
}

TEST_F(SpecialOfferViewsTest, TheHomeButtonShowsAndPulsesWhileAnOfferIsAvailable) {
  int layouts = 0;
  SpecialOfferHomeButton& button = BuildSpecialOfferHomeButton(Stage(), {this, [&] { ++layouts; }});
  RunFrames();
  EXPECT_FALSE(button.IsVisible());
  EXPECT_FALSE(Named("Visual").IsActiveSelf());
  // Building the button may already have asked for a layout, so the count starts again here.
  layouts = 0;

  // Shown within the signal itself, with no frame in between. The neighbours are laid out once for
  // the change.
  SpecialOffers::SpecialOfferAvailabilityChanged().Raise(true);
  EXPECT_TRUE(button.IsVisible());
  EXPECT_TRUE(Named("Visual").IsActiveSelf());
  EXPECT_EQ(layouts, 1);
  const Node& tag = Named("OfferTag");
  // The first delay of 1.2 seconds plus 0.18 for the swing, at which point the tag stands near its
  // 10 degrees.
  RunFor(1.2 + 0.18);
  EXPECT_NEAR(tag.Rotation(), 10, 1) << "the tag swings after the first delay";
  // Six seconds later a tween still runs, so the pulse repeats and does not stop after one swing.
  RunFor(6);
  EXPECT_TRUE(Tweens::IsTweening(&button));

  SpecialOffers::SpecialOfferAvailabilityChanged().Raise(false);
  EXPECT_FALSE(Named("Visual").IsActiveSelf());
  EXPECT_FALSE(Tweens::IsTweening(&button));
  // Stopping the tween is not enough: the tag could be caught in mid-swing and would appear tilted
  // the next time, so its rotation is put back to exactly 0.
  EXPECT_EQ(tag.Rotation(), 0);
  EXPECT_EQ(layouts, 2);
}

}  // namespace
}  // namespace Brackenhold::Testing
