// What the device remembers of the products: one record per product, with the window of its offer, and the totals
// of completed purchases. Each query reads the records again, so a list that another part of the game wrote under
// the key takes effect at once (the text is parsed again only when it changed); a caller keeps no record across two
// calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/shop/offers/offer_config.h"
#include "meta/shop/purchases/product_meta_data.h"

namespace Brackenhold::Meta::Shop {
struct ProductModel;
}  // namespace Brackenhold::Meta::Shop

namespace Brackenhold::Meta::Shop::ShopPurchaseRecordHandler {

inline constexpr int SpecialOfferSchemaVersion = 1;
/// How many of the last Journey attempts a record keeps.
inline constexpr int kRecentJourneyAttempts = 10;

// Storage and lookup. Apart from `GetProductMetaData` and the few below that say so, ids match in any case.

/// The stored records; empty, with a warning, when they do not read.
std::vector<ProductMetaData>& Load();
void SaveProductMetaData();
/// How often this run has parsed the stored text, which happens only when it changed; for measurements.
int RecordParses();
/// In the records last loaded.
ProductMetaData* FindRecord(std::string_view productId);
ProductMetaData& GetOrCreateRecord(std::string_view productId);
/// The record of exactly this id.
std::optional<ProductMetaData> GetProductMetaData(std::string_view productId);
const MetaData* FindConfiguredMetadata(std::string_view productId);

// Completed purchases.

int CompletedPurchaseCount();
int PurchaseCountToShowExtra();
int MigrateLegacyPurchaseCountIfNeeded();
int GetTotalPurchaseTimes();
/// Whether the player may see the extra products for having bought.
bool HasCompletedAnyPurchase();
/// None for a blank currency.
std::optional<std::string> GetTotalPurchaseAmountKey(std::string_view currency);
/// 0 when nothing readable is stored for that currency code.
double GetTotalPurchaseAmount(std::string_view currency);
void AddToTotalPurchaseAmount(const ProductModel& product);
/// True when this purchase first lets the player see the extra products.
bool RecordCompletedPurchase(const ProductModel& product);
/// UTC ticks; 0 when there was none.
std::int64_t GetLastCompletedPurchaseTimestamp();

// One product. These match ids exactly.

bool IsProductPurchased(std::string_view productId);
std::int64_t GetProductPurchaseTimestamp(std::string_view productId);
/// Marks a product that stays owned.
void SetIsPurchase(std::string_view productId);
bool IsProductExpired(std::string_view productId);
/// -1 without a record.
std::int64_t GetProductExpirationTimestamp(std::string_view productId);
std::int64_t GetOfferCooldownUntilTimestamp(std::string_view productId);
void SetExpireTime(std::string_view productId, std::int64_t expirationTimestamp);
/// Makes an empty record for an id that has none.
bool IsTiggered(std::string_view productId);
void SetTrigger(std::string_view productId, bool isTriggered);
void ResetTrigger(std::string_view productId);
bool CanTriggerAgain(std::string_view productId);
/// Whole days since the last window started; the int maximum when there is none.
int GetDayDifferenceTimeLastSetTime(const ProductMetaData* record);

// The window of a special offer.

bool IsValidSpecialOfferRequest(std::string_view productId, const MetaData* config);
bool IsWindowActive(const ProductMetaData& record, std::int64_t now);
bool CanOpenWindow(const ProductMetaData* record, const MetaData& config, std::int64_t now);
bool TryStartSpecialOfferWindow(std::string_view productId, const MetaData* config,
                                SpecialOfferTriggerReason triggerReason, int journeyLevel);
bool TryQueueSpecialOffer(std::string_view productId, const MetaData* config, SpecialOfferTriggerReason triggerReason,
                          int journeyLevel);
bool TryActivateQueuedSpecialOffer(std::string_view productId, const MetaData* config);
bool PauseSpecialOffer(std::string_view productId);
bool ResumeSpecialOffer(std::string_view productId);
void CloseSpecialOffer(std::string_view productId);
void CompleteSpecialOfferPurchase(std::string_view productId, const MetaData* config);
/// Counts the window and starts its cool-down, once per window.
bool ChargeSpecialOfferWindow(std::string_view productId, const MetaData* config);
bool IsSpecialOfferActive(std::string_view productId);
bool IsSpecialOfferQueued(std::string_view productId);
bool IsSpecialOfferPaused(std::string_view productId);
bool IsSpecialOfferWindowCharged(std::string_view productId);
bool IsContextualReminderUnlocked(std::string_view productId);
SpecialOfferTriggerReason GetSpecialOfferTriggerReason(std::string_view productId);
int GetLifetimeWindowCount(std::string_view productId);
bool TryRecordPopupImpression(std::string_view productId, int maximumImpressions);
/// Keeps the first showing's time, window end and balances once, and the last showing's time.
bool RecordOfferPopupShown(std::string_view productId, int coins, int hints);
std::int64_t GetLastOfferShownTimestamp();
void UnlockContextualReminder(std::string_view productId);
/// Ends the window, keeping what outlasts windows: the purchase, the count, the cool-down and the first showing.
void ClearOfferPresentationState(ProductMetaData& record);
void MigrateSpecialOfferRecord(ProductMetaData& record, const MetaData& config);
/// Held at the int64 maximum.
std::int64_t SafeAddTicks(std::int64_t timestamp, std::int64_t ticks);
/// A window's length; a length past the largest time reads as that time, and one of no hours as none.
std::int64_t HoursInTicks(float hours);

// The player's Journey attempts, for the rescue.

/// The failures in a row at this level.
int RecordJourneyFailure(std::string_view productId, int journeyLevel);
void RecordJourneySuccess(std::string_view productId, int journeyLevel);
int GetRecentJourneyAttemptCount(std::string_view productId, int attemptWindow);
int GetRecentJourneyFailureCount(std::string_view productId, int attemptWindow);
void ClearJourneyFailure(std::string_view productId, int journeyLevel, bool closeOfferForCompletedLevel);

/// For tests: lets the offer open again at once.
void SetSpecialOfferCooldownElapsedForDebug(std::string_view productId);

}  // namespace Brackenhold::Meta::Shop::ShopPurchaseRecordHandler
