/*
 * Checks how the home's shop page and the in-game shop turn a published product list into cards:
 * which are shown, in what order, and when cards are reused or remade. The fixture puts a list
 * into the shared shop items variable, raises the event that announces it and runs frames, after
 * which the tests read the cards from the node tree. Later tests put the home's page asleep in a
 * pager and follow it as it makes its cards ahead of being opened. Card pointers are compared to
 * tell a kept card from a new one with the same product.
 */
#include <string>
#include <vector>

#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tweens.h"
#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/services/pages/menu_shop_view.h"
#include "meta/shop/services/pages/shop_view_in_game.h"
#include "shop_test.h"
#include "ui/framework/pager/page_swiper_controller.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using testing::ElementsAre;

// Every product carries the same payout of 100 Coin, so tests tell products apart by id, kind and
// price. The kind is set here directly and not worked out from the payouts.
BundleModel Product(std::string id, BundleType type, std::string price, std::int64_t expiration = 0) {
  BundleModel product;
  product.id = std::move(id);
  product.bundleType = type;
  product.price = std::move(price);
  product.currency = "USD";
  product.expirationTimestamp = expiration;
  product.payouts = {{.quantity = 100, .payoutType = PayoutType::Currency, .subType = "Coin"}};
  // The title is read from product.id because the parameter id has already been moved from.
  product.localizations = {{.language = "en", .title = product.id}};
  return product;
}

/// The shop's two pages over a started shop, to which the test hands lists of its own.
class ShopPagesTest : public ShopTest {
 protected:
  void Publish(std::vector<BundleModel> items) {
    // The value goes in before the event, which hands listeners a pointer to this same variable.
    // Raised first, it would show them the previous list.
    shopItemsVariable->SetValue({.Items = std::move(items)});
    onShopItemsInitialized->Raise(&*shopItemsVariable);
    RunFrames();
  }

  /// The products of the special container's cards, top to bottom.
  static std::vector<std::string> SpecialOrder(const Node& page) {
    std::vector<std::string> ids;
    for (const Node* card : page.FindDescendant("SpecialContainer")->Children()) {
      // The container may hold children that are not bundle cards, and cards that are switched
      // off. Both are passed over, so the result is the order the player sees.
      if (const auto* bundle = card->Get<ShopBundleCard>(); bundle && card->IsActiveSelf())
        ids.push_back(bundle->ProductId());
    }
    return ids;
  }

  // Returns the cards themselves so that tests can compare identity. It uses the default search,
  // while the counts of cards made asleep ask for Search::IncludeInactive.
  static std::vector<const ShopCardBase*> CardsOf(const Node& page) {
    return page.GetAllInChildren<const ShopCardBase>();
  }

  /// The products of the cards shown, in the order of their containers.
  static std::vector<std::string> ShownIds(const Node& page) {
    std::vector<std::string> ids;
    for (const ShopCardBase* card : CardsOf(page)) ids.push_back(card->ProductId());
    return ids;
  }

  /// The home's shop page asleep in a pager, beside a home page that the pager opens on, as the menu builds them.
  MenuShopView& BuildAsleepInAPager() {
    // Filled in by the builder function below, which must have run by the time Instantiate
    // returns, since the pointer is dereferenced right after it.
    MenuShopView* shop = nullptr;
    Instantiate(
        [&](Node& root) {
          Node& viewport = root.AddChild("Pager").Stretch();
          Node& pages = viewport.AddChild("Pages");
          Ui::PageView& home = pages.AddChild("Home").Add<Ui::PageView>();
          shop = &BuildMenuShopPage(pages, 0);
          // Switched off while the tree is still being built, so that the page starts out asleep
          // and IsAwake() is false until it is readied or opened.
          shop->GetNode().SetActive(false);
          // Home is page 0 and the shop is page 1, which is why the tests open the shop with
          // GoToPage(1, true).
          pager = &viewport.Add<Ui::PageSwiperController>(
              {.viewport = viewport, .pagesContainer = pages, .pages = {&home, shop}});
        },
        Root());
    return *shop;
  }

  /// A product of each kind, a bundle with a tagline, whose card turns its rays behind its icon.
  void PublishACatalogue() {
    std::vector<BundleModel> items{Product("coinpack1", BundleType::NormalCoinPack, "0.99"),
                                   Product("coinpack2", BundleType::NormalCoinPack, "4.99"),
                                   Product("bundleDear", BundleType::NormalBundlePack, "9.99"),
                                   Product("bundleCheap", BundleType::NormalBundlePack, "1.99"),
                                   Product("special", BundleType::SpecialBundle, "2.99", -1),
                                   Product("noads", BundleType::NoAds, "3.99")};
    // Index 2 is bundleDear, the product that RaysTurnInASecond looks for. The list and this index
    // have to change together.
    items[2].localizations[0].productPromotion = "Best value";
    Publish(std::move(items));
  }

  /// The rays of the card with a tagline, and how far they turn in a second.
  float RaysTurnInASecond(const Node& page) {
    // Stays null when no card for bundleDear is found.
    Node* rays = nullptr;
    for (Node* card : page.FindDescendant("SpecialContainer")->Children()) {
      const auto* bundle = card->Get<ShopBundleCard>();
      if (bundle && bundle->ProductId() == "bundleDear") rays = card->FindDescendant("Rays");
    }
    // Missing or hidden rays count as no turn at all, so a check for about 20 fails plainly
    // instead of reading through a null pointer.
    if (!rays || !rays->IsActiveInHierarchy()) return 0;
    const float before = rays->Rotation();
    RunFor(1);
    return rays->Rotation() - before;
  }

  // The order shown, not the order published: coin packs first, then the special, then the bundles
  // by price with 1.99 before 9.99, and the ads removal last.
  const std::vector<std::string> wholeCatalogue{"coinpack1",   "coinpack2",  "special",
                                                "bundleCheap", "bundleDear", "noads"};
  // Null until BuildAsleepInAPager has run, so a test must call that before it turns a page.
  Ui::PageSwiperController* pager = nullptr;
};

TEST_F(ShopPagesTest, BothPagesPutTheSpecialsAboveTheBundlesWhichGoByPrice) {
  StartShop();
  MenuShopView& page = BuildMenuShopPage(Root(), 0);
  RunFrames();
  // The dearer bundle is published first and the specials are mixed in, so neither rule can be met
  // by keeping the order of the list.
  Publish({Product("bundleDear", BundleType::NormalBundlePack, "4.99"),
           Product("specialA", BundleType::SpecialBundle, "2.99", -1),
           Product("bundleCheap", BundleType::NormalBundlePack, "1.99"),
           Product("specialB", BundleType::SpecialBundle, "2.99", -1)});
  EXPECT_THAT(SpecialOrder(page.GetNode()), ElementsAre("specialA", "specialB", "bundleCheap", "bundleDear"));

  Ui::VexaPanel& inGame = BuildShopViewInGame(Root());
  RunFrames();
  // The in-game page fills from the list published earlier, as nothing is published again here. It
  // shows the two specials in the reverse order of the home's page, while the bundles go by price
  // on both.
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
  // Stops the test here if the count is wrong, since single cards are indexed further down.
  ASSERT_EQ(first.size(), 2u);
  Publish(items);
  // Compares pointers, so cards destroyed and rebuilt with equal content would not pass.
  EXPECT_EQ(CardsOf(page.GetNode()), first) << "the same list changes no card";

  std::vector<BundleModel> repriced = items;
  repriced[0].price = "1.49";
  Publish(repriced);
  EXPECT_EQ(CardsOf(page.GetNode()), first) << "a new price is shown on the same card";
  // Reads the label on the button itself: 1.49 with the currency USD is shown as "1.49 $", which
  // proves that the kept card was refreshed.
  EXPECT_EQ(
      page.GetNode().FindDescendant("CoinPackCard")->FindDescendant("BuyButton")->GetInChildren<Label>()->PlainText(),
      "1.49 $");

  Configure(R"(, "shopUiLayout": "Legacy")");
  // Makes the configuration stored on the line above the one in force. The list published next is
  // the same as before, so the change of layout is the sole reason to remake the cards.
  Pelm::Config::RemoteConfigController::FillDataFromRemote();
  Publish(repriced);
  RunFrames(2);
  const std::vector<const ShopCardBase*> legacy = CardsOf(page.GetNode());
  ASSERT_EQ(legacy.size(), 2u);
  EXPECT_NE(legacy[0], first[0]);
  // The choice of layout is logged once for the change, not once for each card.
  EXPECT_EQ(CountLogged("Shop UI layout selected: Legacy"), 1);
}

TEST_F(ShopPagesTest, ExtraProductsWaitBehindSeeMoreForAPlayerWhoHasBoughtAndStayHiddenFromOthers) {
  // In this mode an eligible player gets the extra products folded behind a button instead of
  // straight in the list.
  Configure(R"(, "extraDisplayMode": "CollapsedWithSeeMore")");
  StartShop();
  MenuShopView& page = BuildMenuShopPage(Root(), 0);
  RunFrames();
  const std::vector<BundleModel> items{Product("coinpack1", BundleType::NormalCoinPack, "0.99"),
                                       Product("coinpack4", BundleType::NormalCoinPack, "14.99")};
  // Searches the page again at every call, because the set of cards changes between the checks.
  const auto shown = [&] {
    std::vector<std::string> ids;
    for (const ShopCardBase* card : CardsOf(page.GetNode())) ids.push_back(card->ProductId());
    return ids;
  };
  Node& seeMore = *page.GetNode().FindDescendant("SeeMoreButton");
  Publish(items);
  EXPECT_THAT(shown(), ElementsAre("coinpack1")) << "not eligible: neither the product nor see more";
  EXPECT_FALSE(seeMore.IsActiveInHierarchy());

  // One completed purchase makes the player eligible, with no change of level.
  Prefs::SetInt("Shop.HasCompletedAnyPurchase", 1);
  RunFor(1.5);  // the shop looks at the eligibility once a second
  // Published again so that the page lays out the same list under the new eligibility. The extra
  // pack stays folded away, but the button now appears.
  Publish(items);
  EXPECT_THAT(shown(), ElementsAre("coinpack1"));
  EXPECT_TRUE(seeMore.IsActiveInHierarchy());
  // Pressing the button unfolds coinpack4 without another publication, and the button then hides
  // itself.
  seeMore.Get<Button>()->onClick.Raise();
  RunFrames();
  EXPECT_THAT(shown(), ElementsAre("coinpack1", "coinpack4"));
  EXPECT_FALSE(seeMore.IsActiveInHierarchy());
}

// The page is made ready after the start a card a frame while it sleeps, and then woken once to be laid out; the cards
// made asleep are those it opens on, and their motions run from then on.
TEST_F(ShopPagesTest, TheHomesPageAsleepMakesItsCardsOneAFrameAndOpensOnThemWithTheirMotions) {
  StartShop();
  PublishACatalogue();
  MenuShopView& page = BuildAsleepInAPager();
  std::vector<size_t> madeEachFrame;
  // The limit of 30 frames makes a page that does not wake fail at the assertion below instead of
  // looping for ever.
  while (!page.IsAwake() && madeEachFrame.size() < 30) {
    RunFrames();
    madeEachFrame.push_back(page.GetNode().GetAllInChildren<ShopCardBase>(Search::IncludeInactive).size());
  }
  ASSERT_TRUE(page.IsAwake());
  EXPECT_FALSE(page.GetNode().IsActiveSelf()) << "readied and asleep again";
  // The frame laid out and the free coins' card first, then a card a frame; the page wakes in a frame of its own.
  ASSERT_GE(madeEachFrame.size(), 3u);
  // The last entry belongs to the frame in which the page woke, so the one before it must already
  // hold all six cards. The size check above keeps this index in range.
  EXPECT_EQ(madeEachFrame[madeEachFrame.size() - 2], wholeCatalogue.size());
  for (size_t frame = 1; frame < madeEachFrame.size(); ++frame) {
    // No frame may add more than one card. Frames that add none are allowed.
    EXPECT_LE(madeEachFrame[frame], madeEachFrame[frame - 1] + 1) << "frame " << frame;
  }
  // Taken while the page is asleep again, to be compared with the cards found once it has been
  // opened.
  const std::vector<const ShopCardBase*> made = CardsOf(page.GetNode());

  pager->GoToPage(1, true);
  RunFrames();
  EXPECT_THAT(ShownIds(page.GetNode()), testing::ElementsAreArray(wholeCatalogue));
  EXPECT_EQ(CardsOf(page.GetNode()), made) << "the cards made asleep, not new ones";
  EXPECT_FALSE(page.GetNode().FindDescendant("Overlay")->IsActiveSelf());
  EXPECT_NEAR(RaysTurnInASecond(page.GetNode()), 20, 1) << "turning once, at its speed";
  // Leaves the page and comes back, to show that the rays neither stop for good nor change their
  // speed.
  pager->GoToPage(0, true);
  pager->GoToPage(1, true);
  EXPECT_NEAR(RaysTurnInASecond(page.GetNode()), 20, 1) << "and again after the page was left";
}

TEST_F(ShopPagesTest, TheHomesPageOpenedWhileItMakesItsCardsAsleepOpensWholeAtOnce) {
  StartShop();
  PublishACatalogue();
  MenuShopView& page = BuildAsleepInAPager();
  const auto madeAsleep = [&] { return page.GetNode().GetAllInChildren<ShopCardBase>(Search::IncludeInactive).size(); };
  // Stops at the first card made, so that the page is caught part way. The two checks after it
  // confirm that it has neither woken nor finished.
  ASSERT_TRUE(RunUntil([&] { return madeAsleep() > 0; }, 1));
  ASSERT_FALSE(page.IsAwake());
  EXPECT_LT(madeAsleep(), wholeCatalogue.size());

  pager->GoToPage(1, true);
  // No frame runs between opening the page and this check, so the cards still to be made must be
  // made within GoToPage itself.
  EXPECT_THAT(ShownIds(page.GetNode()), testing::ElementsAreArray(wholeCatalogue)) << "in the frame of the tap";
  // Counts inactive cards too, so that a duplicate left hidden behind the shown ones would be
  // noticed.
  EXPECT_EQ(page.GetNode().GetAllInChildren<ShopCardBase>(Search::IncludeInactive).size(), wholeCatalogue.size());
  // Gives the card-a-frame work time to go on if it had not been stopped. The list must still be
  // the same six afterwards.
  RunFrames(20);
  EXPECT_THAT(ShownIds(page.GetNode()), testing::ElementsAreArray(wholeCatalogue));
  EXPECT_NEAR(RaysTurnInASecond(page.GetNode()), 20, 1);
}

TEST_F(ShopPagesTest, TheHomesPageAsleepOpensOnTheLatestListWhenTheProductsChangeMeanwhile) {
  StartShop();
  PublishACatalogue();
  MenuShopView& page = BuildAsleepInAPager();
  const auto madeAsleep = [&] { return page.GetNode().GetAllInChildren<ShopCardBase>(Search::IncludeInactive).size(); };
  // Waits for the narrow moment when all six cards exist but the page has not yet been woken, so
  // that the new list arrives after the cards were made for the old one.
  ASSERT_TRUE(RunUntil([&] { return madeAsleep() == wholeCatalogue.size(); }, 1));
  ASSERT_FALSE(page.IsAwake());
  // Works on a copy, because Publish replaces the value of the shared variable.
  std::vector<BundleModel> fewer = shopItemsVariable->Value().Items;
  std::erase_if(fewer, [](const BundleModel& product) { return product.id == "bundleCheap"; });
  Publish(std::move(fewer));
  ASSERT_TRUE(RunUntil([&] { return page.IsAwake(); }, 1));
  pager->GoToPage(1, true);
  RunFrames();
  // The card already made for bundleCheap must be gone, and the rest keep their order.
  EXPECT_THAT(ShownIds(page.GetNode()), ElementsAre("coinpack1", "coinpack2", "special", "bundleDear", "noads"));
}

}  // namespace
}  // namespace Brackenhold::Testing
