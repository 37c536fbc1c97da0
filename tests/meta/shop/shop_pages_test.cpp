#include <string>
#include <vector>

#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/services/pages/menu_shop_view.h"
#include "meta/shop/services/pages/shop_view_in_game.h"
#include "shop_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using testing::ElementsAre;

BundleModel Product(std::string id, BundleType type, std::string price, std::int64_t expiration = 0) {
  BundleModel product;
  product.id = std::move(id);
  product.bundleType = type;
  product.price = std::move(price);
  product.currency = "USD";
  product.expirationTimestamp = expiration;
  product.payouts = {{.quantity = 100, .payoutType = PayoutType::Currency, .subType = "Coin"}};
  product.localizations = {{.language = "en", .title = product.id}};
  return product;
}

/// The shop's two pages over a started shop, to which the test hands lists of its own.
class ShopPagesTest : public ShopTest {
 protected:
  void Publish(std::vector<BundleModel> items) {
    shopItemsVariable->SetValue({.Items = std::move(items)});
    onShopItemsInitialized->Raise(&*shopItemsVariable);
    RunFrames();
  }

  /// The products of the special container's cards, top to bottom.
  static std::vector<std::string> SpecialOrder(const Node& page) {
    std::vector<std::string> ids;
    for (const Node* card : page.FindDescendant("SpecialContainer")->Children()) {
      if (const auto* bundle = card->Get<ShopBundleCard>(); bundle && card->IsActiveSelf())
        ids.push_back(bundle->ProductId());
    }
    return ids;
  }

  static std::vector<const ShopCardBase*> CardsOf(const Node& page) {
    return page.GetAllInChildren<const ShopCardBase>();
  }
};

TEST_F(ShopPagesTest, BothPagesPutTheSpecialsAboveTheBundlesWhichGoByPrice) {
  StartShop();
  MenuShopView& page = BuildMenuShopPage(Root(), 0);
  RunFrames();
  Publish({Product("bundleDear", BundleType::NormalBundlePack, "4.99"),
           Product("specialA", BundleType::SpecialBundle, "2.99", -1),
           Product("bundleCheap", BundleType::NormalBundlePack, "1.99"),
           Product("specialB", BundleType::SpecialBundle, "2.99", -1)});
  EXPECT_THAT(SpecialOrder(page.GetNode()), ElementsAre("specialA", "specialB", "bundleCheap", "bundleDear"));

  Ui::VexaPanel& inGame = BuildShopViewInGame(Root());
  RunFrames();
  inGame.OnShow({}, {});
  RunFor(1);
  EXPECT_THAT(SpecialOrder(inGame.GetNode()), ElementsAre("specialB", "specialA", "bundleCheap", "bundleDear"));
}

TEST_F(ShopPagesTest, TheHomesPageKeepsItsCardsForTheSameProductsAndRemakesThemForAnotherLayout) {
  StartShop();
  MenuShopView& page = BuildMenuShopPage(Root(), 0);
  RunFrames();
  const std::vector<BundleModel> items{Product("coinpack1", BundleType::NormalCoinPack, "0.99"),
                                       Product("bundle1", BundleType::NormalBundlePack, "1.99")};
  Publish(items);
  const std::vector<const ShopCardBase*> first = CardsOf(page.GetNode());
  ASSERT_EQ(first.size(), 2u);
  Publish(items);
  EXPECT_EQ(CardsOf(page.GetNode()), first) << "the same list changes no card";

  std::vector<BundleModel> repriced = items;
  repriced[0].price = "1.49";
  Publish(repriced);
  EXPECT_EQ(CardsOf(page.GetNode()), first) << "a new price is shown on the same card";
  EXPECT_EQ(
      page.GetNode().FindDescendant("CoinPackCard")->FindDescendant("BuyButton")->GetInChildren<Label>()->PlainText(),
      "1.49 $");

  Configure(R"(, "shopUiLayout": "Legacy")");
  Pelm::Config::RemoteConfigController::FillDataFromRemote();
  Publish(repriced);
  RunFrames(2);
  const std::vector<const ShopCardBase*> legacy = CardsOf(page.GetNode());
  ASSERT_EQ(legacy.size(), 2u);
  EXPECT_NE(legacy[0], first[0]);
  EXPECT_EQ(CountLogged("Shop UI layout selected: Legacy"), 1);
}

TEST_F(ShopPagesTest, ExtraProductsWaitBehindSeeMoreForAPlayerWhoHasBoughtAndStayHiddenFromOthers) {
  Configure(R"(, "extraDisplayMode": "CollapsedWithSeeMore")");
  StartShop();
  MenuShopView& page = BuildMenuShopPage(Root(), 0);
  RunFrames();
  const std::vector<BundleModel> items{Product("coinpack1", BundleType::NormalCoinPack, "0.99"),
                                       Product("coinpack4", BundleType::NormalCoinPack, "14.99")};
  const auto shown = [&] {
    std::vector<std::string> ids;
    for (const ShopCardBase* card : CardsOf(page.GetNode())) ids.push_back(card->ProductId());
    return ids;
  };
  Node& seeMore = *page.GetNode().FindDescendant("SeeMoreButton");
  Publish(items);
  EXPECT_THAT(shown(), ElementsAre("coinpack1")) << "not eligible: neither the product nor see more";
  EXPECT_FALSE(seeMore.IsActiveInHierarchy());

  Prefs::SetInt("Shop.HasCompletedAnyPurchase", 1);
  RunFor(1.5);  // the shop looks at the eligibility once a second
  Publish(items);
  EXPECT_THAT(shown(), ElementsAre("coinpack1"));
  EXPECT_TRUE(seeMore.IsActiveInHierarchy());
  seeMore.Get<Button>()->onClick.Raise();
  RunFrames();
  EXPECT_THAT(shown(), ElementsAre("coinpack1", "coinpack4"));
  EXPECT_FALSE(seeMore.IsActiveInHierarchy());
}

}  // namespace
}  // namespace Brackenhold::Testing
