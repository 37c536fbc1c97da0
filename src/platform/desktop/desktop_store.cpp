/*
 * Decides each request at once from the settings and its own state, but delivers the outcome
 * through a task posted to the main thread, so callbacks do not run inside the call. `Initialize`
 * must have succeeded before `Purchase` can: it fills the product list in which purchases are
 * looked up. One flag marks the purchase under way from its acceptance until its result is known.
 */
#include "platform/desktop/desktop_store.h"

#include <algorithm>
#include <utility>

#include "engine/core/json_tree.h"
#include "engine/core/workers.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/vendor_entry.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr Vendor kStore{"store"};

Json ProductIds(const std::vector<StoreProduct>& products) {
  std::vector<Json> ids;
  for (const StoreProduct& product : products) ids.emplace_back(product.id);
  return Json::Array(std::move(ids));
}

}  // namespace

void DesktopStore::Initialize(std::string serviceName, std::vector<StoreProduct> products, InitializeAnswer onAnswer) {
  Journal::Record(kStore.name, "initialize", {{"serviceName", serviceName}, {"products", ProductIds(products)}});
  // The request is already in the journal. A hanging one leaves the earlier products and readiness
  // as they were.
  if (kStore.Lists("hanging", "initialize")) return;
  const bool fails = kStore.Lists("failing", "initialize");
  // Holds the store weakly: if it is gone when the task runs, `onAnswer` is not called. This needs
  // a store owned by a `shared_ptr`, as `weak_from_this` is empty otherwise.
  PostToMainThread([store = weak_from_this(), fails, products = std::move(products), onAnswer = std::move(onAnswer)] {
    const auto self = store.lock();
    if (!self) return;
    self->_isInitialized = !fails;
    if (fails) {
      constexpr std::string_view kUnreachable = "The store cannot be reached";
      self->_products.clear();
      Journal::Record(kStore.name, "initialized", {{"error", kUnreachable}});
      return onAnswer(std::string(kUnreachable), {});
    }
    // The desktop sells everything it is asked about, at the prices it is given.
    self->_products = products;
    Journal::Record(kStore.name, "initialized", {{"products", ProductIds(products)}});
    onAnswer(std::nullopt, products);
  });
}

void DesktopStore::Purchase(const std::string& productId, PurchaseDone onDone) {
  Journal::Record(kStore.name, "purchase", {{"productId", productId}});
  const auto listed = std::ranges::find(_products, productId, &StoreProduct::id);
  // A copy, since another `Initialize` may replace the list while the sheet is up. An unknown
  // product gets just its id, so that the refusal can name it.
  const StoreProduct product = listed != _products.end() ? *listed : StoreProduct{.id = productId};
  // Refused at once, the purchase under way, if any, goes on.
  if (!_isInitialized) return Answer(product, PurchaseResult::Failed, "The store is not ready", onDone);
  if (listed == _products.end())
    return Answer(product, PurchaseResult::Failed, "The store sells no such product", onDone);
  if (_isPurchasing) return Answer(product, PurchaseResult::Failed, "Another purchase is under way", onDone);
  // Comes before `_isPurchasing` is set, so a hanging purchase does not block the next one. An
  // action listed as both hanging and failing hangs.
  if (kStore.Lists("hanging", "purchase")) return;
  if (kStore.Lists("failing", "purchase")) return Answer(product, PurchaseResult::Failed, "The payment failed", onDone);

  _isPurchasing = true;
  const auto finish = [store = weak_from_this(), product, onDone = std::move(onDone)](PurchaseResult result) {
    if (const auto self = store.lock()) {
      // Cleared before the answer is posted, so `onDone` may start the next purchase.
      self->_isPurchasing = false;
      self->Answer(product, result, "", onDone);
    }
  };
  const std::optional<std::string> chosen = kStore.Entry()["answer"].AsString();
  if (!_ask || chosen) {
    // The settings' answer wins over the sheet and over `answer`. A text that names no result
    // counts as `Failed`.
    const PurchaseResult result = chosen ? ParseEnum<PurchaseResult>(*chosen).value_or(PurchaseResult::Failed) : answer;
    return PostToMainThread([finish, result] { finish(result); });
  }
  // The sheet answers from a tap, never inside this call.
  _ask(product, [finish](bool paid) { finish(paid ? PurchaseResult::Purchased : PurchaseResult::Cancelled); });
}

void DesktopStore::Answer(const StoreProduct& product, PurchaseResult result, std::string error,
                          const PurchaseDone& onDone) {
  // Captures no store, so an answer once posted does not depend on the store's life. Only a paid
  // purchase carries price and currency; a cancelled one has them empty.
  PostToMainThread([result, error = std::move(error), product, onDone] {
    Journal::Record(kStore.name, "answer", {{"productId", product.id}, {"result", EnumName(result)}, {"error", error}});
    const bool paid = result == PurchaseResult::Purchased;
    onDone({.result = result,
            .productId = product.id,
            .price = paid ? product.price : "",
            .currency = paid ? product.currency : "",
            .error = error});
  });
}

}  // namespace Brackenhold::Platform::Desktop
