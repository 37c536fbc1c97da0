/*
 * Checks shop rules whose results follow from their arguments: the sprite for a quantity or payout
 * name, the conditions that unlock extra products, and the entries that fold behind a see-more
 * button. Sprites are built in the test and compared with what the lookups return, while the
 * eligibility functions are called directly with numbers and flags.
 */
#include "meta/shop/catalog/payout_icon_helper.h"
#include "meta/shop/catalog/shop_extra_product_eligibility.h"
#include "meta/shop/catalog/shop_sprite_data_base.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using namespace Meta::Shop::ShopExtraProductEligibility;
using Mode = ShopExtraDisplayMode;
using Visibility = ShopItemVisibility;

class BundleRulesTest : public EngineTest {
 protected:
  static Sprite Picture(int size) { return Sprite::FromImage(Image(PixelSize{size, 1})); }
};

TEST_F(BundleRulesTest, ACoinQuantityGetsTheTierItReachesAndOneBelowTheFirstGetsTheLast) {
  const Sprite small = Picture(1), middle = Picture(2), large = Picture(3);
  const ShopSpriteDataBase tiers{.data = {{0, small}, {5000, middle}, {20000, large}}};
  // A tier starts at its own number: 4999 is still in the tier from 0, and 5000 is the first
  // quantity in the next. Above the last threshold the last tier stays.
  EXPECT_EQ(tiers.GetSpriteByQuantity(4999), small);
  EXPECT_EQ(tiers.GetSpriteByQuantity(5000), middle);
  EXPECT_EQ(tiers.GetSpriteByQuantity(20000), large);
  EXPECT_EQ(tiers.GetSpriteByQuantity(90000), large);
  // Indexes outside the table are held to its ends: -2 gives the first sprite, and 7 steps back
  // from the end of three entries also stops at the first.
  EXPECT_EQ(tiers.GetSpriteByIndex(-2), small);
  EXPECT_EQ(tiers.GetSpriteByReverseIndex(0), large);
  EXPECT_EQ(tiers.GetSpriteByReverseIndex(7), small);

  const ShopSpriteDataBase fromAThousand{.data = {{1000, small}, {5000, middle}}};
  // 500 reaches neither 1000 nor 5000, and the fallback is the last entry, not the nearest one.
  EXPECT_EQ(fromAThousand.GetSpriteByQuantity(500), middle);
  EXPECT_FALSE(ShopSpriteDataBase{}.GetSpriteByQuantity(10));
}

TEST_F(BundleRulesTest, APayoutsIconComesFromItsResourceAndTheHeartsUnlimitedPicture) {
  const Sprite coin = Picture(1), heart = Picture(2), unlimited = Picture(3), noAds = Picture(4);
  const Game::ResourceDefinition coins{.Type = Game::ResourceType::Coin, .Icon = coin};
  const Game::ResourceDefinition hearts{.Type = Game::ResourceType::Heart, .Icon = heart, .UnLimitIcon = unlimited};
  const ShopSpriteDataBase sprites{.noAdsEnIcon = noAds};

  // The definitions and sprites go in by pointer; declared before the helper, they outlive it.
  const PayoutIconHelper icons({&coins, &hearts}, &sprites);
  EXPECT_EQ(icons.GetPayoutIcon("coin"), coin);
  EXPECT_EQ(icons.GetPayoutIcon("Heart"), heart);
  // No definition has this name: the icon is the UnLimitIcon of the heart's definition.
  EXPECT_EQ(icons.GetPayoutIcon("UnLimitedHeart"), unlimited);
  EXPECT_EQ(icons.GetPayoutIcon("NoAds"), noAds);
  EXPECT_FALSE(icons.GetPayoutIcon("Hint"));
  // Without a heart the unlimited period finds no resource of its name.
  EXPECT_FALSE(PayoutIconHelper({&coins}, &sprites).GetPayoutIcon("UnLimitedHeart"));
}

TEST_F(BundleRulesTest, ExtraProductsNeedAPurchaseOrAJourneyLevelThatIsSet) {
  // A required count of 0 means the requirement is not set, so even 5 purchases do not meet it.
  // The journey level below follows the same rule with 100 against 0.
  EXPECT_FALSE(IsPurchaseCountRequirementMet(5, 0));
  EXPECT_TRUE(IsPurchaseCountRequirementMet(1, 1));
  EXPECT_FALSE(IsPurchaseCountRequirementMet(-3, 1));
  // The count 0 is below the required 1, yet a true last argument is enough by itself.
  EXPECT_TRUE(IsPurchaseRequirementMet(0, 1, true));
  EXPECT_FALSE(IsJourneyRequirementMet(100, 0));
  EXPECT_TRUE(IsJourneyRequirementMet(12, 12));
  // Without the purchase flag the level decides: 12 reaches 10, and 9 does not.
  EXPECT_TRUE(CanShowExtraProducts(false, 12, 10));
  EXPECT_FALSE(CanShowExtraProducts(false, 9, 10));

  // A negative count is taken as 0 before adding, so -5 becomes 1, not -4.
  EXPECT_EQ(IncrementPurchaseCount(-5), 1);
  // The largest 32-bit int stays as it is, since one more would overflow.
  EXPECT_EQ(IncrementPurchaseCount(2147483647), 2147483647);
}

TEST_F(BundleRulesTest, ExtraEntriesFoldBehindSeeMoreOnlyWhenCollapsed) {
  const std::vector<MetaData> metadata = {{.id = "Pack.Extra", .visibility = Visibility::Extra}};
  // Ids match without regard to case. An unknown id, a blank one or a null list falls back to
  // AlwaysVisible, so missing metadata hides nothing.
  EXPECT_EQ(GetItemVisibility("pack.extra", &metadata), Visibility::Extra);
  EXPECT_EQ(GetItemVisibility("other", &metadata), Visibility::AlwaysVisible);
  EXPECT_EQ(GetItemVisibility(" ", &metadata), Visibility::AlwaysVisible);
  EXPECT_EQ(GetItemVisibility("pack.extra", nullptr), Visibility::AlwaysVisible);

  EXPECT_TRUE(ShouldIncludeProduct(Mode::AllVisible, Visibility::Extra, false));
  // In this mode an extra product is left out here, at inclusion; ShouldShowEntry below does not
  // filter it a second time.
  EXPECT_FALSE(ShouldIncludeProduct(Mode::UnlockByEligibility, Visibility::Extra, false));
  EXPECT_TRUE(ShouldShowEntry(Mode::UnlockByEligibility, Visibility::Extra, false, false));
  // When collapsed, an extra entry needs both flags: either one alone keeps it hidden.
  EXPECT_FALSE(ShouldShowEntry(Mode::CollapsedWithSeeMore, Visibility::Extra, true, false));
  EXPECT_FALSE(ShouldShowEntry(Mode::CollapsedWithSeeMore, Visibility::Extra, false, true));
  EXPECT_TRUE(ShouldShowEntry(Mode::CollapsedWithSeeMore, Visibility::Extra, true, true));
  EXPECT_TRUE(ShouldShowSeeMore(Mode::CollapsedWithSeeMore, true, false, true));
  // Differs from the call above in the middle flag alone, which takes the button away.
  EXPECT_FALSE(ShouldShowSeeMore(Mode::CollapsedWithSeeMore, true, true, true));
  EXPECT_FALSE(ShouldShowSeeMore(Mode::UnlockByEligibility, true, false, true));
}

}  // namespace
}  // namespace Brackenhold::Testing
