/*
 * Carries a purchase from the tap to the granted goods. OnBuy looks the product up among the shown
 * ones, keeps a copy in _pending and asks the store. OnAnswered takes that copy back out and, for
 * a completed purchase, has Complete grant the payouts, write the record, update the offers and
 * raise the completion event. _pending doubles as the lock that lets one purchase run at a time.
 */
#include "meta/shop/services/purchases/purchase_handler.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/logging/my_debug.h"
#include "game/resources/resource_definitions.h"
#include "meta/shop/catalog/payout_helper_utils.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/services/catalog/shop_manager.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::Meta::Shop {
namespace {

constexpr int kMinutesPerHour = 60;

// Ignores case in the id. The pointer leads into the shop's current list and is good only until
// that list changes, so OnBuy keeps a copy of the product.
const BundleModel* FindShown(std::string_view productId) {
  const std::vector<BundleModel>& shown = shopItemsVariable->Value().Items;
  const auto found = std::ranges::find_if(
      shown, [productId](const BundleModel& product) { return Text::EqualsIgnoreCase(product.id, productId); });
  return found != shown.end() ? &*found : nullptr;
}

/// The product as the store answered with it, which the records keep their totals of.
ProductModel ProductOf(const BundleModel& product) {
  // Falls back to the shown product when there is no manager, no received list or no exact match;
  // unlike FindShown, this comparison respects case.
  if (const ShopManager* shop = ShopManager::Instance()) {
    if (const std::vector<ProductModel>* received = shop->ReceivedProducts()) {
      const auto found = std::ranges::find(*received, product.id, &ProductModel::id);
      if (found != received->end()) return *found;
    }
  }
  return {.id = product.id, .price = product.price, .currency = product.currency, .payouts = product.payouts};
}

}  // namespace

PurchaseHandler::Wiring PurchaseHandler::GameWiring() {
  return {.clickBuyProductGameEvent = *clickBuyProductGameEvent,
          .claimRewardGameEvent = *claimRewardGameEvent,
          .noAdsPurchasedGameEvent = *noAdsPurchasedGameEvent,
          .purchaseCompleteGameEvent = *purchaseCompleteGameEvent};
}

void PurchaseHandler::OnCreated() { Listen(this, _wiring.clickBuyProductGameEvent, &PurchaseHandler::OnBuy); }

void PurchaseHandler::OnBuy(const std::string& productId) {
  // A second tap while the sheet is up buys nothing more.
  if (_pending) return MyDebug::Verbose("A purchase of {} is under way; {} waits", _pending->id, productId);
  const BundleModel* product = FindShown(productId);
  if (!product) return MyDebug::LogWarning("Purchase refused: the shop shows no product '{}'", productId);
  auto* store = FindService<Platform::IStore>();
  if (!store) return MyDebug::LogError("Purchase refused: there is no store to buy '{}' from", productId);
  // Set before the store is called, so that an answer given within the call finds it.
  _pending = *product;
  MyDebug::Info("Purchase of {} asked of the store", productId);
  // The handle lets an answer that arrives after this handler is gone fall away instead of
  // reaching a dead object.
  store->Purchase(product->id, [handler = Handle<PurchaseHandler>(*this)](const Platform::PurchaseAnswer& answer) {
    if (PurchaseHandler* self = handler.Get()) self->OnAnswered(answer);
  });
}

void PurchaseHandler::OnAnswered(const Platform::PurchaseAnswer& answer) {
  // Emptied before the result is handled, so a cancelled or failed purchase frees the handler for
  // the next tap just as a completed one does.
  const std::optional<BundleModel> product = std::exchange(_pending, std::nullopt);
  if (!product || !Text::EqualsIgnoreCase(product->id, answer.productId)) {
    return MyDebug::LogWarning("The store answered for '{}', which was not being bought", answer.productId);
  }
  switch (answer.result) {
    case Platform::PurchaseResult::Purchased: return Complete(*product, answer);
    case Platform::PurchaseResult::Cancelled: return MyDebug::Info("Purchase of {} cancelled", product->id);
    case Platform::PurchaseResult::Failed:
      MyDebug::LogWarning("Purchase of {} failed: {}", product->id, answer.error);
      return Ui::ShowToast({.message = "Shop/PurchaseFailed", .hideDelay = 2});
  }
}

// `product` is OnAnswered's own copy, so the catalogue refresh further down can replace the shown
// list without touching it.
void PurchaseHandler::Complete(const BundleModel& product, const Platform::PurchaseAnswer& answer) {
  MyDebug::Info("Purchase of {} completed", product.id);
  GrantPayouts(product);
  const ProductModel taken = ProductOf(product);
  ShopPurchaseRecordHandler::RecordCompletedPurchase(taken);
  ShopManager* shop = ShopManager::Instance();
  // The offer side first: it reports the reason the offer's window opened for, which marking the product owned clears.
  if (shop) shop->Offers().OnOfferProductTaken(product.id);
  if (StaysOwned(product)) ShopPurchaseRecordHandler::SetIsPurchase(product.id);
  // Follows the offer and ownership changes, so that the refresh starts from both.
  if (shop) shop->RefreshCatalogAfterOfferStateChange();
  // A price text that does not parse is reported as 0; the purchase still counts as successful.
  _wiring.purchaseCompleteGameEvent.Raise({.isSuccessful = true,
                                           .itemId = product.id,
                                           .price = Text::ParseDouble(answer.price).value_or(0),
                                           .currency = answer.currency,
                                           .product = taken});
}

void PurchaseHandler::GrantPayouts(const BundleModel& product) {
  for (const Payouts& payout : product.payouts) {
    if (payout.payoutType == PayoutType::Other) continue;
    const ShopCatalogType kind = PayoutHelperUtils::GetPayoutType(payout.subType);
    if (kind == ShopCatalogType::NoAds) {
      _wiring.noAdsPurchasedGameEvent.Raise();
      continue;
    }
    // XP is only a starting value: a subtype without a matching resource is skipped, not paid out
    // in XP.
    Game::ResourceType type = Game::ResourceType::XP;
    if (!PayoutHelperUtils::TryGetResourceTypeFromPayoutSubType(payout.subType, type)) continue;
    RewardDefinition reward{.Resource = &Game::DefinitionOf(type),
                            .amount = payout.quantity,
                            .analyticsReason = "purchase",
                            .analyticSource = product.id};
    // The quantity counts hours here, so 2 gives 120 minutes. The multiplication is done in 64
    // bits, so 40,000,000 hours, or 2,400,000,000 minutes, is cut to 2,147,483,647 where int is 32
    // bits wide instead of overflowing.
    if (kind == ShopCatalogType::UnLimitedHeart) {
      reward.isUnlimitedPeriod = true;
      // Hours that no minute count holds are as many as it does hold.
      reward.unlimitedPeriodInMinutes = static_cast<int>(
          std::min<std::int64_t>(std::int64_t{payout.quantity} * kMinutesPerHour, std::numeric_limits<int>::max()));
    }
    _wiring.claimRewardGameEvent.Raise(reward);
  }
}

// One reason is enough. An id without configured metadata is decided by its payouts and the payer
// flag alone.
bool PurchaseHandler::StaysOwned(const BundleModel& product) {
  const MetaData* entry = ShopPurchaseRecordHandler::FindConfiguredMetadata(product.id);
  const bool removesAds = std::ranges::any_of(
      product.payouts, [](const Payouts& payout) { return PayoutHelperUtils::IsNoAdsPayout(payout.subType); });
  return (entry && entry->isOneTimePurchase) || removesAds || product.isPayerCustomBundle;
}

}  // namespace Brackenhold::Meta::Shop
