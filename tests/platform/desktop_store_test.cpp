/*
 * Drives the desktop's store through initializing and purchasing, and checks that its answers come
 * on a later frame and never inside the call. The fixture's helpers make a request, run two frames
 * and hand back what arrived. The outcome of a purchase is steered in three ways here: by the
 * store's own answer field, by a sheet callback that stands for the player, and by the vendors
 * settings.
 */
#include "platform/desktop/desktop_store.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/settings.h"
#include "platform/desktop/journal.h"
#include "support/engine_test.h"

namespace Brackenhold::Platform::Desktop {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::vector<StoreProduct> kProducts{{.id = "coins", .price = "4.99", .currency = "USD"},
                                          {.id = "noads", .price = "2.99", .currency = "USD", .consumable = false}};

class DesktopStoreTest : public Testing::EngineTest {
 protected:
  /// The error, or none once the store answered with its products.
  std::optional<std::string> Initialize(DesktopStore& store) {
    // Success arrives as an empty optional, so a text of its own marks a callback that has not
    // run.
    std::optional<std::string> error = "no answer";
    store.Initialize("Default", kProducts, [&](std::optional<std::string> answer, std::vector<StoreProduct> sold) {
      error = std::move(answer);
      for (const StoreProduct& product : sold) soldIds.push_back(product.id);
    });
    EXPECT_EQ(error, "no answer") << "the store answers on a later frame";
    RunFrames(2);
    return error;
  }

  // Empty when no answer came within two frames, which is how a hanging purchase shows; a caller
  // that dereferences the result counts on an answer.
  std::optional<PurchaseAnswer> Buy(DesktopStore& store, const std::string& id) {
    std::optional<PurchaseAnswer> answer;
    store.Purchase(id, [&](const PurchaseAnswer& given) { answer = given; });
    EXPECT_FALSE(answer) << "never inside the call";
    RunFrames(2);
    return answer;
  }

  // Grows with each successful Initialize and is not cleared between stores of one test.
  std::vector<std::string> soldIds;
};

TEST_F(DesktopStoreTest, ItSellsWhatItIsAskedAboutAtTheGivenPricesAndJournalsEachPurchase) {
  const auto store = std::make_shared<DesktopStore>();
  EXPECT_FALSE(store->IsInitialized());
  // A refused purchase is answered and journaled like the others: it is the first "Failed" in the
  // results below.
  EXPECT_EQ(Buy(*store, "coins")->error, "The store is not ready");

  EXPECT_EQ(Initialize(*store), std::nullopt);
  EXPECT_TRUE(store->IsInitialized());
  EXPECT_THAT(soldIds, ElementsAre("coins", "noads"));

  const PurchaseAnswer bought = *Buy(*store, "coins");
  EXPECT_EQ(bought.result, PurchaseResult::Purchased);
  EXPECT_EQ(bought.price, "4.99");
  EXPECT_EQ(bought.currency, "USD");
  store->answer = PurchaseResult::Cancelled;
  const PurchaseAnswer cancelled = *Buy(*store, "coins");
  EXPECT_EQ(cancelled.result, PurchaseResult::Cancelled);
  EXPECT_EQ(cancelled.price, "") << "nothing was charged";

  const PurchaseAnswer unknown = *Buy(*store, "gems");
  EXPECT_EQ(unknown.result, PurchaseResult::Failed);
  EXPECT_EQ(unknown.error, "The store sells no such product");

  std::vector<std::string> results;
  for (const Json& line : Journal::Read("store", "answer")) results.push_back(*line["result"].AsString());
  EXPECT_THAT(results, ElementsAre("Failed", "Purchased", "Cancelled", "Failed"));
  EXPECT_EQ(Journal::Read("store", "purchase").size(), 4u);
  ASSERT_EQ(Journal::Read("store", "initialize").size(), 1u);
  EXPECT_EQ(Journal::Read("store", "initialize")[0]["serviceName"], Json("Default"));
}

TEST_F(DesktopStoreTest, ASheetTakesOnePurchaseAtATimeAndAnswersWithThePlayersChoice) {
  // Holds the answer callback of each sheet the store opens, so the test decides when the player
  // taps and what.
  std::vector<std::function<void(bool)>> sheets;
  const auto store = std::make_shared<DesktopStore>(
      [&](const StoreProduct& /*product*/, std::function<void(bool)> answer) { sheets.push_back(std::move(answer)); });
  Initialize(*store);
  std::vector<PurchaseAnswer> answers;
  store->Purchase("coins", [&](const PurchaseAnswer& answer) { answers.push_back(answer); });
  // The coins sheet is still open, so this purchase is refused without a sheet of its own, and its
  // answer comes first although it was asked second.
  store->Purchase("noads", [&](const PurchaseAnswer& answer) { answers.push_back(answer); });
  RunFrames(2);
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].productId, "noads");
  EXPECT_EQ(answers[0].error, "Another purchase is under way");

  sheets[0](false);
  EXPECT_EQ(answers.size(), 1u) << "never inside the tap";
  RunFrames(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].result, PurchaseResult::Cancelled);
  // The cancelled purchase has freed the store, so the same product opens a second sheet.
  store->Purchase("coins", [&](const PurchaseAnswer& answer) { answers.push_back(answer); });
  RunFrames(2);
  EXPECT_EQ(sheets.size(), 2u);
  EXPECT_EQ(answers.size(), 2u) << "the next sheet waits for the player";
  sheets[1](true);
  RunFrames(2);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2].result, PurchaseResult::Purchased);
}

TEST_F(DesktopStoreTest, ItsSettingsMakeItFailHangOrAnswerWithoutASheet) {
  int sheets = 0;
  // Counts the sheets and never answers one, so a purchase that reached it would come back empty.
  const AskToBuy ask = [&](const StoreProduct&, std::function<void(bool)>) { ++sheets; };

  Settings::Override("vendors", Json::Parse(R"({"store": {"failing": ["initialize"]}})"));
  auto store = std::make_shared<DesktopStore>(ask);
  EXPECT_EQ(Initialize(*store), "The store cannot be reached");
  EXPECT_FALSE(store->IsInitialized());
  // Must be checked before the later stores add their products to the list.
  EXPECT_THAT(soldIds, IsEmpty());

  Settings::Override("vendors", Json::Parse(R"({"store": {"hanging": ["initialize"], "failing": []}})"));
  store = std::make_shared<DesktopStore>(ask);
  EXPECT_EQ(Initialize(*store), "no answer");

  Settings::Override("vendors", Json::Parse(R"({"store": {"hanging": [], "failing": ["purchase"]}})"));
  store = std::make_shared<DesktopStore>(ask);
  Initialize(*store);
  EXPECT_EQ(Buy(*store, "coins")->error, "The payment failed");

  // The store is the one made above: purchase settings take effect without a new store or another
  // Initialize.
  Settings::Override("vendors", Json::Parse(R"({"store": {"hanging": ["purchase"], "failing": []}})"));
  EXPECT_EQ(Buy(*store, "coins"), std::nullopt);

  // The configured answer stands in for the sheet, and the purchase left hanging above does not
  // make the store refuse this one as already under way.
  Settings::Override("vendors", Json::Parse(R"({"store": {"hanging": [], "answer": "cancelled"}})"));
  EXPECT_EQ(Buy(*store, "coins")->result, PurchaseResult::Cancelled);
  EXPECT_EQ(sheets, 0);
}

}  // namespace
}  // namespace Brackenhold::Platform::Desktop
