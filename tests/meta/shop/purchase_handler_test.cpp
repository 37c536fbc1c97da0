/*
 * Follows a purchase from the click on a product to its rewards. Buy raises the click event, the
 * handler looks the product up among the shop's items and asks the store, and the test then
 * decides the outcome through Answer. A paid answer leads to reward events, saved records and a
 * completion event, which the fixture gathers into lists. The purchase stays open until it is
 * answered, and the tests use that gap to try a second click.
 */
#include "meta/shop/services/purchases/purchase_handler.h"

#include <string>
#include <vector>

#include "engine/core/service.h"
#include "engine/storage/prefs.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "support/engine_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using Platform::PurchaseAnswer;
using Platform::PurchaseResult;
using testing::ElementsAre;
using testing::IsEmpty;

/// A store that holds each purchase until the test answers it.
class HeldStore final : public Platform::IStore {
 public:
  void Initialize(std::string /*serviceName*/, std::vector<Platform::StoreProduct> /*products*/,
                  InitializeAnswer /*onAnswer*/) override {}
  // Reports itself ready from the start, so a purchase can be asked for although Initialize never
  // calls back.
  bool IsInitialized() const override { return true; }
  void Purchase(const std::string& productId, PurchaseDone onDone) override {
    asked.push_back(productId);
    waiting = std::move(onDone);
  }

  // Needs an earlier Purchase, as it uses the last id asked for and the callback kept with it.
  // Only a failure carries an error text.
  void Answer(PurchaseResult result) {
    waiting({.result = result,
             .productId = asked.back(),
             .price = "4.99",
             .currency = "USD",
             .error = result == PurchaseResult::Failed ? "The payment failed" : ""});
  }

  std::vector<std::string> asked;
  PurchaseDone waiting;
};

Payouts Payout(std::string kind, int quantity, PayoutType type = PayoutType::Item) {
  return {.quantity = quantity, .payoutType = type, .subType = std::move(kind)};
}

BundleModel Product(std::string id, std::vector<Payouts> payouts) {
  BundleModel product;
  product.id = std::move(id);
  product.price = "4.99";
  product.currency = "USD";
  product.payouts = std::move(payouts);
  return product;
}

/// The purchase handler of a shop that shows two products, on a store that answers when told.
class PurchaseHandlerTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    // The store, the shop's items and the listeners are all in place before the handler is added,
    // so it finds them when it starts and no event goes uncounted.
    Provide<Platform::IStore>(store);
    shopItemsVariable->SetValue(
        {.Items = {Product("com.brackenhold.lurbin.coinpack2", {Payout("Coin", 5000, PayoutType::Currency)}),
                   Product("com.brackenhold.lurbin.bundlepack9",
                           {Payout("Coin", 2000, PayoutType::Currency), Payout("Hint", 1), Payout("UnLimitedHeart", 24),
                            Payout("NoAds", 1), Payout("", 3, PayoutType::Other)})}});
    claimRewardGameEvent->RegisterListener(
        {this, [this](const RewardDefinition& reward) {
           // Each entry reads as kind, amount, reason and source. A reward for unlimited use shows
           // its minutes in place of an amount.
           granted.push_back(fmt::format("{} {} {}/{}", EnumName(reward.Resource->Type),
                                         reward.isUnlimitedPeriod ? reward.unlimitedPeriodInMinutes : reward.amount,
                                         reward.analyticsReason, reward.analyticSource));
         }});
    // The removal of ads arrives through an event of its own, not as a reward, but joins the same
    // list so that the order can be checked.
    noAdsPurchasedGameEvent->RegisterListener({this, [this] { granted.emplace_back("NoAds"); }});
    purchaseCompleteGameEvent->RegisterListener(
        {this, [this](const PurchaseModel& purchase) { completed.push_back(purchase); }});
    Ui::PanelSignals::ShowPopupMessage->AddListener(
        {this, [this](const Ui::ShowPopupMessageRequest& /*request*/) { ++messages; }});
    Root().AddChild("Purchases").Add<PurchaseHandler>(PurchaseHandler::GameWiring());
    RunFrames();
  }

  void Buy(std::string id) { clickBuyProductGameEvent->Raise(std::move(id)); }

  // Shared with the service that the handler asks, so the test can answer the very store that
  // holds the purchase.
  std::shared_ptr<HeldStore> store = std::make_shared<HeldStore>();
  std::vector<std::string> granted;
  std::vector<PurchaseModel> completed;
  int messages = 0;
};

TEST_F(PurchaseHandlerTest, APaidProductGivesEachPayoutAndIsRecordedInTheFrameOfTheAnswer) {
  Buy("com.brackenhold.lurbin.bundlepack9");
  // Clicked while the first purchase is still open, this one is dropped and not queued; it has to
  // be clicked again further down.
  Buy("com.brackenhold.lurbin.coinpack2");
  EXPECT_THAT(store->asked, ElementsAre("com.brackenhold.lurbin.bundlepack9")) << "one purchase at a time";
  EXPECT_THAT(granted, IsEmpty());

  store->Answer(PurchaseResult::Purchased);
  // The 24 of the hearts are hours, granted as 24 times 60, or 1440 minutes. The payout without a
  // kind gives nothing. No frame runs after the answer, so all of this happens inside the store's
  // callback.
  EXPECT_THAT(granted, ElementsAre("Coin 2000 purchase/com.brackenhold.lurbin.bundlepack9",
                                   "Hint 1 purchase/com.brackenhold.lurbin.bundlepack9",
                                   "Heart 1440 purchase/com.brackenhold.lurbin.bundlepack9", "NoAds"));
  // Despite the key's name this is a count: it reads 2 after the second purchase.
  EXPECT_EQ(Prefs::GetInt("Shop.HasCompletedAnyPurchase", 0), 1);
  EXPECT_EQ(ShopPurchaseRecordHandler::GetTotalPurchaseAmount("USD"), 4.99);
  EXPECT_TRUE(ShopPurchaseRecordHandler::IsProductPurchased("com.brackenhold.lurbin.bundlepack9"))
      << "the removal of ads stays owned";
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_TRUE(completed[0].isSuccessful);
  // The store answers with the price as text, and the completion event carries it as a number.
  EXPECT_EQ(completed[0].price, 4.99);
  EXPECT_EQ(completed[0].currency, "USD");

  Buy("com.brackenhold.lurbin.coinpack2");
  store->Answer(PurchaseResult::Purchased);
  EXPECT_EQ(granted.back(), "Coin 5000 purchase/com.brackenhold.lurbin.coinpack2");
  EXPECT_FALSE(ShopPurchaseRecordHandler::IsProductPurchased("com.brackenhold.lurbin.coinpack2"))
      << "coins are bought again and again";
  EXPECT_EQ(Prefs::GetInt("Shop.HasCompletedAnyPurchase", 0), 2);
}

TEST_F(PurchaseHandlerTest, ACancelledOrFailedPurchaseGivesAndRecordsNothingAndOnlyAFailureSaysSo) {
  for (const PurchaseResult result : {PurchaseResult::Cancelled, PurchaseResult::Failed}) {
    Buy("com.brackenhold.lurbin.coinpack2");
    store->Answer(result);
  }
  EXPECT_EQ(store->asked.size(), 2u) << "each answer frees the next purchase";
  EXPECT_THAT(granted, IsEmpty());
  EXPECT_THAT(completed, IsEmpty());
  EXPECT_EQ(Prefs::GetInt("Shop.HasCompletedAnyPurchase", 0), 0);
  // The message is counted only after two frames, and the total over both outcomes is 1, for the
  // failure.
  RunFrames(2);
  EXPECT_EQ(messages, 1);
}

TEST_F(PurchaseHandlerTest, AProductThatTheShopDoesNotShowIsRefused) {
  Buy("com.brackenhold.lurbin.gems");
  EXPECT_THAT(store->asked, IsEmpty());
  // The refusal comes before the store is asked, and leaves one line in the log.
  EXPECT_EQ(CountLogged("the shop shows no product 'com.brackenhold.lurbin.gems'"), 1);
  Buy("COM.BRACKENHOLD.LURBIN.COINPACK2");
  // The store receives the id as the shop's item spells it, not as it was clicked.
  EXPECT_THAT(store->asked, ElementsAre("com.brackenhold.lurbin.coinpack2")) << "ids match in any case";
}

}  // namespace
}  // namespace Brackenhold::Testing
