/*
 * Keeps the stored purchase and offer records, along with the purchase count, the last purchase
 * time and the totals by currency. Most operations call `Load`, which refreshes a working copy,
 * then find the product's record, change it and write the whole list back with
 * `SaveProductMetaData`. An offer window can be queued, started, paused, resumed and closed;
 * charging it is a separate step that uses up a lifetime window and sets the cooldown. Whether a
 * window runs is worked out from the record's flags and the clock on each question, so an expired
 * window may keep its flags until a later call clears them.
 */
#include "meta/shop/purchases/shop_purchase_record_handler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ads/ads_prefs.h"
#include "backend/data/config/shop_config.h"
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"
#include "meta/shop/catalog/product_model.h"
#include "meta/shop/catalog/shop_extra_product_eligibility.h"

namespace Brackenhold::Meta::Shop::ShopPurchaseRecordHandler {
namespace {

using Pelm::Config::ShopConfigPrefs;

constexpr std::string_view kRecordsKey = "PurchaseRecords";
/// A count, despite its name.
constexpr std::string_view kPurchaseCountKey = "Shop.HasCompletedAnyPurchase";
constexpr std::string_view kLastPurchaseKey = "Shop.LastCompletedPurchaseTimestamp";
constexpr std::string_view kTotalAmountKeyPrefix = "Shop.TotalPurchaseAmount.";
constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();

// The working copy that the functions below change. Pointers and references to its records must
// not be kept across a `Load` or the adding of a record, since either may move or replace them.
PerRun<std::vector<ProductMetaData>> purchaseRecords;

/// The records as last read or written, and the stored text's revision they stand for, so that the text is parsed
/// again only once it has changed.
struct ParsedRecords {
  std::uint64_t revision = 0;
  std::vector<ProductMetaData> records;
  // Goes up on every reload, also when the stored text is empty or malformed.
  int parses = 0;
};

PerRun<ParsedRecords> parsedRecords;

std::int64_t Now() { return DateTime::UtcNow().Ticks(); }

// Zero or negative days give 0, because `SafeAddTicks` ignores ticks below 1.
std::int64_t DaysInTicks(int days) { return SafeAddTicks(0, static_cast<std::int64_t>(days) * TimeSpan::kTicksPerDay); }

// The current schema version keeps `MigrateSpecialOfferRecord` from taking a fresh record for one
// of the older layout.
ProductMetaData NewRecord(std::string_view productId) {
  return {.id = std::string(productId), .specialOfferSchemaVersion = SpecialOfferSchemaVersion};
}

// Case counts here, unlike in `FindRecord`: "Pack" does not find a record named "pack".
ProductMetaData* FindExactly(std::string_view productId) {
  for (ProductMetaData& record : *purchaseRecords) {
    if (record.id == productId) return &record;
  }
  return nullptr;
}

/// A flag of the record of this id, read afresh; false without a record.
bool RecordFlag(std::string_view productId, bool ProductMetaData::* flag) {
  Load();
  const ProductMetaData* record = FindRecord(productId);
  return record && record->*flag;
}

int RetriggerCooldownDaysOf(std::string_view productId) {
  const MetaData* config = FindConfiguredMetadata(productId);
  return config ? config->retriggerCooldownDays : 0;
}

// Queued and paused offers have `isSetExpirationTime` off, so this leaves them alone. The moment
// of expiry itself counts as passed, in step with `IsWindowActive`.
void NormaliseExpiredWindow(ProductMetaData& record, std::int64_t now) {
  if (record.isSetExpirationTime && now >= record.expirationTimestamp) ClearOfferPresentationState(record);
}

// Opens the window without checking whether it may open; callers ask `CanOpenWindow` first. The
// lifetime count and the cooldown stay as they are until `ChargeSpecialOfferWindow` is called.
void StartWindow(ProductMetaData& record, const MetaData& config, SpecialOfferTriggerReason triggerReason,
                 int journeyLevel, std::int64_t now) {
  record.isPaused = false;
  record.pausedRemainingTicks = 0;
  record.lastSetExpirationTime = now;
  record.isTriggered = true;
  record.isSetExpirationTime = true;
  record.expirationTimestamp = SafeAddTicks(now, HoursInTicks(config.hours));
  record.isWindowCharged = false;
  record.popupImpressionsInCurrentWindow = 0;
  record.triggerReason = triggerReason;
  record.triggerJourneyLevel = journeyLevel;
  record.isContextualReminderUnlocked = false;
  record.isQueued = false;
}

/// The record of a valid request, loaded, migrated and with a passed window cleared.
ProductMetaData& PrepareWindowRecord(std::string_view productId, const MetaData& config, std::int64_t now) {
  Load();
  ProductMetaData& record = GetOrCreateRecord(productId);
  // Migration goes before the clearing: it reads `isSetExpirationTime` as the trace of an earlier
  // window, and the clearing would wipe that trace.
  MigrateSpecialOfferRecord(record, config);
  NormaliseExpiredWindow(record, now);
  return record;
}

void AppendAttempt(ProductMetaData& record, bool failed) {
  auto& attempts = record.recentJourneyAttemptFailures;
  attempts.push_back(failed);
  // One attempt is added per call, so dropping the single oldest one is enough to hold the limit.
  if (attempts.size() > kRecentJourneyAttempts) attempts.erase(attempts.begin());
}

bool IsPurchaseRequirementMetFor(int count, bool hasNoAds) {
  return ShopExtraProductEligibility::IsPurchaseRequirementMet(count, PurchaseCountToShowExtra(), hasNoAds);
}

}  // namespace

// Replaces the working copy, so changes that were not saved are lost and earlier pointers into it
// must not be used.
std::vector<ProductMetaData>& Load() {
  ParsedRecords& parsed = *parsedRecords;
  const std::uint64_t revision = Prefs::Revision(kRecordsKey);
  if (revision != parsed.revision) {
    // Noted before parsing, so that malformed text is tried and logged once per revision; the
    // records are then empty.
    parsed.revision = revision;
    parsed.records.clear();
    ++parsed.parses;
    try {
      const std::string text = Prefs::GetString(kRecordsKey);
      if (!text.empty()) parsed.records = FromJsonText<std::vector<ProductMetaData>>(text);
    } catch (const JsonError& error) {
      MyDebug::LogWarning("Failed to load shop purchase records: {}", error.what());
    }
  }
  // A copy, which a caller may change before it saves or drops it.
  *purchaseRecords = parsed.records;
  return *purchaseRecords;
}

void SaveProductMetaData() {
  Prefs::SetString(kRecordsKey, ToJsonText(*purchaseRecords));
  Prefs::Flush();
  // The saved records and their new revision are taken over here, so that the next `Load` need not
  // parse the text just written. The revision is read after the write, as the older one would
  // force a reload.
  parsedRecords->records = *purchaseRecords;
  parsedRecords->revision = Prefs::Revision(kRecordsKey);
}

int RecordParses() { return parsedRecords->parses; }

// Searches the working copy as it stands, so callers load first. The first record whose id matches
// in any case wins.
ProductMetaData* FindRecord(std::string_view productId) {
  for (ProductMetaData& record : *purchaseRecords) {
    if (Text::EqualsIgnoreCase(record.id, productId)) return &record;
  }
  return nullptr;
}

// Neither loads nor saves. Adding a record may move the others, which ends earlier pointers to
// them.
ProductMetaData& GetOrCreateRecord(std::string_view productId) {
  if (ProductMetaData* record = FindRecord(productId)) return *record;
  return purchaseRecords->emplace_back(NewRecord(productId));
}

// Hands out a copy, so changes to the result do not reach the stored records. The id must match in
// case.
std::optional<ProductMetaData> GetProductMetaData(std::string_view productId) {
  Load();
  const ProductMetaData* record = FindExactly(productId);
  return record ? std::optional(*record) : std::nullopt;
}

const MetaData* FindConfiguredMetadata(std::string_view productId) {
  for (const MetaData& entry : ShopConfigPrefs::CurrentInstance().metaData) {
    if (Text::EqualsIgnoreCase(entry.id, productId)) return &entry;
  }
  return nullptr;
}

int CompletedPurchaseCount() { return std::max(0, Prefs::GetInt(kPurchaseCountKey)); }

int PurchaseCountToShowExtra() { return ShopConfigPrefs::CurrentInstance().countPurchaseToShowExtra; }

int MigrateLegacyPurchaseCountIfNeeded() {
  // A positive count is taken as it is, so the records are searched only while there is none.
  if (const int count = CompletedPurchaseCount(); count > 0) return count;
  // Older versions marked the product and kept no count.
  if (std::ranges::none_of(Load(), &ProductMetaData::isPurchased)) return 0;
  // The true number cannot be told from the flags, so three marked products also give a count of
  // 1. Once stored, it is the count that later purchases add to.
  Prefs::SetInt(kPurchaseCountKey, 1);
  Prefs::Flush();
  return 1;
}

int GetTotalPurchaseTimes() { return MigrateLegacyPurchaseCountIfNeeded(); }

// Compares with the configured number, not with one: where 3 are required, 2 purchases give false
// unless ads were removed. The plain count is tried first, and the migration runs only when that
// falls short.
bool HasCompletedAnyPurchase() {
  const bool hasNoAds = Ads::AdsPrefs::IsAdPurchased();
  return IsPurchaseRequirementMetFor(CompletedPurchaseCount(), hasNoAds) ||
         IsPurchaseRequirementMetFor(MigrateLegacyPurchaseCountIfNeeded(), hasNoAds);
}

std::optional<std::string> GetTotalPurchaseAmountKey(std::string_view currency) {
  const std::string code = Text::ToUpper(Text::Trim(currency));
  // A blank currency has no key, so amounts of unknown currency are not mixed into a total. " irr
  // " and "IRR" share one key.
  if (code.empty()) return std::nullopt;
  return std::string(kTotalAmountKeyPrefix) + code;
}

double GetTotalPurchaseAmount(std::string_view currency) {
  const std::optional<std::string> key = GetTotalPurchaseAmountKey(currency);
  const std::string text = key ? Prefs::GetString(*key) : "";
  if (text.empty()) return 0;
  // Text that does not parse is logged and counts as 0.
  const std::optional<double> amount = Text::ParseDouble(text);
  if (!amount) MyDebug::LogWarning("Failed to parse stored purchase amount '{}' for currency '{}'.", text, currency);
  return amount.value_or(0);
}

// Adds to the total of the product's own currency. Without a currency the amount is dropped with a
// warning, but `RecordCompletedPurchase` still goes on to count the purchase.
void AddToTotalPurchaseAmount(const ProductModel& product) {
  const std::optional<std::string> key = GetTotalPurchaseAmountKey(product.currency);
  if (!key) {
    MyDebug::LogWarning("Product '{}' has no currency; purchase amount not accumulated.", product.id);
    return;
  }
  const double total = GetTotalPurchaseAmount(product.currency) + product.PriceValue();
  // Round-trip, so that the total reads back as the same number.
  Prefs::SetString(*key, ToText(total, "R"));
  Prefs::Flush();
}

// Returns true just for the purchase that crosses the threshold. With 2 required and no
// entitlement, going from 1 to 2 gives true and from 2 to 3 gives false.
bool RecordCompletedPurchase(const ProductModel& product) {
  AddToTotalPurchaseAmount(product);
  Prefs::SetString(kLastPurchaseKey, std::to_string(Now()));

  const int count = CompletedPurchaseCount();
  // The entitlement would make the requirement count as met both before and after, and so hide the
  // crossing. In the collapsed mode it is left out, and the count alone decides.
  const bool hasNoAds =
      ShopConfigPrefs::CurrentInstance().extraDisplayMode != ShopExtraDisplayMode::CollapsedWithSeeMore &&
      Ads::AdsPrefs::IsAdPurchased();
  const bool wasMet = IsPurchaseRequirementMetFor(count, hasNoAds);
  const int newCount = ShopExtraProductEligibility::IncrementPurchaseCount(count);
  Prefs::SetInt(kPurchaseCountKey, newCount);
  Prefs::Flush();
  return !wasMet && IsPurchaseRequirementMetFor(newCount, hasNoAds);
}

// Uses the stored time when there is one, otherwise the newest purchase time among the records
// marked as purchased; 0 when neither exists.
std::int64_t GetLastCompletedPurchaseTimestamp() {
  if (const std::int64_t stored = Text::ParseInt64(Prefs::GetString(kLastPurchaseKey)).value_or(0); stored > 0)
    return stored;
  std::int64_t latest = 0;
  for (const ProductMetaData& record : Load()) {
    if (record.isPurchased) latest = std::max(latest, record.purchaseTimestamp);
  }
  return latest;
}

bool IsProductPurchased(std::string_view productId) {
  const std::optional<ProductMetaData> record = GetProductMetaData(productId);
  return record && record->isPurchased;
}

std::int64_t GetProductPurchaseTimestamp(std::string_view productId) {
  const std::optional<ProductMetaData> record = GetProductMetaData(productId);
  return record ? record->purchaseTimestamp : 0;
}

void SetIsPurchase(std::string_view productId) {
  if (Text::IsBlank(productId)) {
    MyDebug::LogWarning("ShopPurchaseRecordHandler.SetIsPurchase called with null or empty productId.");
    return;
  }
  Load();
  const std::int64_t now = Now();
  ProductMetaData* record = FindExactly(productId);
  if (!record) {
    ProductMetaData fresh = NewRecord(productId);
    fresh.expirationTimestamp = -1;
    fresh.lastSetExpirationTime = now;
    record = &purchaseRecords->emplace_back(std::move(fresh));
  }
  record->isPurchased = true;
  // A repeated call keeps the time of the first purchase.
  if (record->purchaseTimestamp < 1) record->purchaseTimestamp = now;
  // A bought product must not go on being offered, so its running, queued or paused window ends
  // here.
  ClearOfferPresentationState(*record);
  SaveProductMetaData();
}

// True from the moment of expiry until the record is cleared. Queued and paused offers do not
// expire, since their expiry is not set.
bool IsProductExpired(std::string_view productId) {
  const std::optional<ProductMetaData> record = GetProductMetaData(productId);
  return record && record->isSetExpirationTime && Now() >= record->expirationTimestamp;
}

// Gives -1 without a record, while a record whose window was cleared gives 0.
std::int64_t GetProductExpirationTimestamp(std::string_view productId) {
  const std::optional<ProductMetaData> record = GetProductMetaData(productId);
  return record ? record->expirationTimestamp : -1;
}

std::int64_t GetOfferCooldownUntilTimestamp(std::string_view productId) {
  const std::optional<ProductMetaData> record = GetProductMetaData(productId);
  return record ? record->cooldownUntilTimestamp : 0;
}

// Sets the expiry and leaves `isTriggered` alone, so a product that was not triggered does not
// become active by this call.
void SetExpireTime(std::string_view productId, std::int64_t expirationTimestamp) {
  Load();
  if (ProductMetaData* record = FindExactly(productId)) {
    record->expirationTimestamp = expirationTimestamp;
    record->isSetExpirationTime = true;
    record->lastSetExpirationTime = Now();
  } else {
    ProductMetaData fresh = NewRecord(productId);
    fresh.expirationTimestamp = expirationTimestamp;
    fresh.isSetExpirationTime = true;
    purchaseRecords->push_back(std::move(fresh));
  }
  SaveProductMetaData();
}

// Not a plain query: the first question about an unknown product adds a record for it and saves.
bool IsTiggered(std::string_view productId) {
  Load();
  if (const ProductMetaData* record = FindExactly(productId)) return record->isTriggered;
  ProductMetaData fresh = NewRecord(productId);
  fresh.expirationTimestamp = -1;
  purchaseRecords->push_back(std::move(fresh));
  SaveProductMetaData();
  return false;
}

// Changes the one flag. `IsWindowActive` also needs an expiry ahead, and the offer neither queued
// nor paused.
void SetTrigger(std::string_view productId, bool isTriggered) {
  Load();
  if (ProductMetaData* record = FindRecord(productId)) {
    record->isTriggered = isTriggered;
  } else {
    ProductMetaData fresh = NewRecord(productId);
    fresh.isTriggered = isTriggered;
    purchaseRecords->push_back(std::move(fresh));
  }
  SaveProductMetaData();
}

// Takes the offer down but keeps `lastSetExpirationTime` and the cooldown, so the wait that
// `CanTriggerAgain` measures goes on.
void ResetTrigger(std::string_view productId) {
  Load();
  if (ProductMetaData* record = FindExactly(productId)) {
    record->isTriggered = false;
    record->isSetExpirationTime = false;
    record->isQueued = false;
    record->isPaused = false;
    record->expirationTimestamp = 0;
    record->pausedRemainingTicks = 0;
  }
  SaveProductMetaData();
}

// An unknown or purchased product gives false. A stored cooldown decides when there is one;
// otherwise the whole days since the last window are held against the configured days, so 6.9 days
// count as 6 and fall short of 7.
bool CanTriggerAgain(std::string_view productId) {
  Load();
  const ProductMetaData* record = FindRecord(productId);
  if (!record || record->isPurchased) return false;
  if (record->cooldownUntilTimestamp < 1)
    return GetDayDifferenceTimeLastSetTime(record) >= RetriggerCooldownDaysOf(productId);
  return Now() >= record->cooldownUntilTimestamp;
}

int GetDayDifferenceTimeLastSetTime(const ProductMetaData* record) {
  // No earlier window reads as an endless time ago, which passes any configured wait.
  if (!record || record->lastSetExpirationTime < 1) return std::numeric_limits<int>::max();
  const std::int64_t days = (Now() - record->lastSetExpirationTime) / TimeSpan::kTicksPerDay;
  // Held inside the int range before the cast, which would otherwise change an out-of-range value.
  return static_cast<int>(
      std::clamp<std::int64_t>(days, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The length must be above zero, so a rule left at the default of -1 hours cannot open a window.
bool IsValidSpecialOfferRequest(std::string_view productId, const MetaData* config) {
  return config && !Text::IsBlank(productId) && config->hours > 0 && config->specialOfferType != SpecialOfferType::None;
}

// The end is exclusive: at the very tick of `expirationTimestamp` the window is over.
bool IsWindowActive(const ProductMetaData& record, std::int64_t now) {
  return record.isTriggered && !record.isQueued && !record.isPaused && record.isSetExpirationTime &&
         now < record.expirationTimestamp;
}

bool CanOpenWindow(const ProductMetaData* record, const MetaData& config, std::int64_t now) {
  if (!record || record->isPurchased || IsWindowActive(*record, now)) return false;
  // A maximum below 1 sets no cap. With a maximum of 2, a count of 2 refuses the third window;
  // windows that were not charged do not add to that count.
  if (config.maximumLifetimeWindows >= 1 && record->lifetimeWindowCount >= config.maximumLifetimeWindows) return false;
  // Queued and paused records are not refused here, so callers that must leave them alone check
  // those flags themselves.
  return record->cooldownUntilTimestamp < 1 || now >= record->cooldownUntilTimestamp;
}

bool TryStartSpecialOfferWindow(std::string_view productId, const MetaData* config,
                                SpecialOfferTriggerReason triggerReason, int journeyLevel) {
  if (!IsValidSpecialOfferRequest(productId, config)) return false;
  const std::int64_t now = Now();
  ProductMetaData& record = PrepareWindowRecord(productId, *config, now);
  // A queued offer starts through `TryActivateQueuedSpecialOffer` and a paused one through
  // `ResumeSpecialOffer`; starting here would throw away the place or the time left.
  const bool opens = CanOpenWindow(&record, *config, now) && !record.isQueued && !record.isPaused;
  if (opens) StartWindow(record, *config, triggerReason, journeyLevel, now);
  // Saved either way: the record may be new or migrated.
  SaveProductMetaData();
  return opens;
}

bool TryQueueSpecialOffer(std::string_view productId, const MetaData* config, SpecialOfferTriggerReason triggerReason,
                          int journeyLevel) {
  if (!IsValidSpecialOfferRequest(productId, config)) return false;
  const std::int64_t now = Now();
  ProductMetaData& record = PrepareWindowRecord(productId, *config, now);
  // Asking again succeeds and keeps the reason and level of the trigger that queued the offer.
  if (record.isQueued) return true;
  if (!CanOpenWindow(&record, *config, now) || record.isPaused) {
    SaveProductMetaData();
    return false;
  }
  record.expirationTimestamp = 0;
  record.isTriggered = true;
  // The expiry is 0 while the offer waits. Were this flag left on, `NormaliseExpiredWindow` would
  // take it for a passed window and clear the queue entry.
  record.isSetExpirationTime = false;
  record.isQueued = true;
  record.isPaused = false;
  record.triggerReason = triggerReason;
  record.triggerJourneyLevel = journeyLevel;
  SaveProductMetaData();
  return true;
}

// Opens the window of an offer that waits, or drops it from the queue when it may no longer open.
// False also when it was not queued.
bool TryActivateQueuedSpecialOffer(std::string_view productId, const MetaData* config) {
  if (!IsValidSpecialOfferRequest(productId, config)) return false;
  Load();
  ProductMetaData* record = FindRecord(productId);
  if (!record || !record->isQueued) return false;
  MigrateSpecialOfferRecord(*record, *config);
  // The opened window keeps the reason and level that queued it, and its full length starts now,
  // not at the time of queueing.
  const SpecialOfferTriggerReason reason = record->triggerReason;
  const int level = record->triggerJourneyLevel;
  record->isQueued = false;
  // Lowered along with `isQueued`, so that `IsWindowActive` inside the check below cannot take
  // this record for a running window and refuse it.
  record->isTriggered = false;
  const std::int64_t now = Now();
  // Checked again because the product may have been bought, or its cooldown set, while it waited.
  const bool opens = CanOpenWindow(record, *config, now);
  if (opens) {
    StartWindow(*record, *config, reason, level, now);
  } else {
    ClearOfferPresentationState(*record);
  }
  SaveProductMetaData();
  return opens;
}

// Stores the time left in place of the expiry. With 10 hours left, a pause of three days still
// leaves 10 hours on resuming. False when no window runs.
bool PauseSpecialOffer(std::string_view productId) {
  Load();
  ProductMetaData* record = FindRecord(productId);
  const std::int64_t now = Now();
  if (!record || !IsWindowActive(*record, now)) return false;
  const std::int64_t remaining = std::max<std::int64_t>(0, record->expirationTimestamp - now);
  // With this flag off the paused window cannot be cleared as expired, although its expiry is 0.
  record->isSetExpirationTime = false;
  record->pausedRemainingTicks = remaining;
  record->isPaused = remaining > 0;
  record->expirationTimestamp = 0;
  SaveProductMetaData();
  return record->isPaused;
}

// Continues the same window, so the charge, the impressions and the trigger reason carry on, and
// neither the cooldown nor the lifetime cap is asked again.
bool ResumeSpecialOffer(std::string_view productId) {
  Load();
  ProductMetaData* record = FindRecord(productId);
  if (!record || !record->isPaused || record->pausedRemainingTicks < 1) return false;
  // Must come before the remaining time is zeroed, or the window would end at once.
  record->expirationTimestamp = SafeAddTicks(Now(), record->pausedRemainingTicks);
  record->pausedRemainingTicks = 0;
  record->isQueued = false;
  record->isPaused = false;
  record->isTriggered = true;
  record->isSetExpirationTime = true;
  SaveProductMetaData();
  return true;
}

// Ends the window without touching the cooldown or the lifetime count.
void CloseSpecialOffer(std::string_view productId) {
  Load();
  if (ProductMetaData* record = FindRecord(productId)) ClearOfferPresentationState(*record);
  SaveProductMetaData();
}

// Closes the offer after a purchase. A one-time product is marked as bought, which bars later
// windows; another may return after its cooldown. Without a configuration the offer is just
// closed.
void CompleteSpecialOfferPurchase(std::string_view productId, const MetaData* config) {
  if (Text::IsBlank(productId)) return;
  Load();
  ProductMetaData& record = GetOrCreateRecord(productId);
  const std::int64_t now = Now();
  if (config) {
    if (config->isOneTimePurchase) {
      record.isPurchased = true;
      if (record.purchaseTimestamp < 1) record.purchaseTimestamp = now;
    }
    // The wait counts from the purchase and replaces the one set by charging. With 0 days the
    // earlier cooldown stays.
    if (config->retriggerCooldownDays > 0)
      record.cooldownUntilTimestamp = SafeAddTicks(now, DaysInTicks(config->retriggerCooldownDays));
  }
  ClearOfferPresentationState(record);
  SaveProductMetaData();
}

// Counts a running window towards the lifetime maximum, once. A second call gives false until
// `StartWindow` or a clearing resets the flag.
bool ChargeSpecialOfferWindow(std::string_view productId, const MetaData* config) {
  if (!IsValidSpecialOfferRequest(productId, config)) return false;
  Load();
  ProductMetaData* record = FindRecord(productId);
  const std::int64_t now = Now();
  if (!record || !IsWindowActive(*record, now) || record->isWindowCharged) return false;
  record->isWindowCharged = true;
  record->lifetimeWindowCount = std::max(0, record->lifetimeWindowCount) + 1;
  // The wait runs from the charge, not from the window's end: a 72-hour window charged at its
  // start, with 7 days configured, leaves about 4 days after it closes. With 0 days an older
  // cooldown is removed.
  record->cooldownUntilTimestamp =
      config->retriggerCooldownDays >= 1 ? SafeAddTicks(now, DaysInTicks(config->retriggerCooldownDays)) : 0;
  SaveProductMetaData();
  return true;
}

bool IsSpecialOfferActive(std::string_view productId) {
  Load();
  const ProductMetaData* record = FindRecord(productId);
  return record && IsWindowActive(*record, Now());
}

bool IsSpecialOfferQueued(std::string_view productId) { return RecordFlag(productId, &ProductMetaData::isQueued); }

bool IsSpecialOfferPaused(std::string_view productId) { return RecordFlag(productId, &ProductMetaData::isPaused); }

bool IsSpecialOfferWindowCharged(std::string_view productId) {
  return RecordFlag(productId, &ProductMetaData::isWindowCharged);
}

// Reads the flag alone, which may outlast the window; `IsSpecialOfferActive` tells whether the
// window still runs.
bool IsContextualReminderUnlocked(std::string_view productId) {
  return RecordFlag(productId, &ProductMetaData::isContextualReminderUnlocked);
}

SpecialOfferTriggerReason GetSpecialOfferTriggerReason(std::string_view productId) {
  Load();
  const ProductMetaData* record = FindRecord(productId);
  return record ? record->triggerReason : SpecialOfferTriggerReason::None;
}

int GetLifetimeWindowCount(std::string_view productId) {
  Load();
  const ProductMetaData* record = FindRecord(productId);
  return record ? std::max(0, record->lifetimeWindowCount) : 0;
}

// Checks and counts in one step. With a maximum of 1, the first call in a window gives true and
// the second false. A pause does not reset the count, but a new window does.
bool TryRecordPopupImpression(std::string_view productId, int maximumImpressions) {
  if (maximumImpressions <= 0) return false;
  Load();
  ProductMetaData* record = FindRecord(productId);
  if (!record || !IsWindowActive(*record, Now()) || record->popupImpressionsInCurrentWindow >= maximumImpressions)
    return false;
  ++record->popupImpressionsInCurrentWindow;
  SaveProductMetaData();
  return true;
}

bool RecordOfferPopupShown(std::string_view productId, int coins, int hints) {
  Load();
  ProductMetaData* record = FindRecord(productId);
  const std::int64_t now = Now();
  if (!record || !IsWindowActive(*record, now)) return false;
  // The first showing is recorded once per record. Later windows leave these values alone, and so
  // does `ClearOfferPresentationState`, so they keep describing the first window.
  if (record->firstShownTimestamp < 1) {
    record->firstShownTimestamp = now;
    record->firstShownWindowExpiresAt = record->expirationTimestamp;
    record->firstShownCoinBalance = std::max(0, coins);
    record->firstShownHintBalance = std::max(0, hints);
    record->hasFirstShownResourceSnapshot = true;
  }
  // Moves on with each recorded showing; `GetLastOfferShownTimestamp` takes the newest over all
  // products.
  record->lastShownTimestamp = now;
  SaveProductMetaData();
  return true;
}

std::int64_t GetLastOfferShownTimestamp() {
  std::int64_t latest = 0;
  for (const ProductMetaData& record : Load()) latest = std::max(latest, record.lastShownTimestamp);
  return latest;
}

void UnlockContextualReminder(std::string_view productId) {
  Load();
  ProductMetaData* record = FindRecord(productId);
  // Other triggers have no reminder to unlock, so nothing is changed or saved for them.
  if (!record || !IsWindowActive(*record, Now()) || record->triggerReason != SpecialOfferTriggerReason::PostWin) return;
  record->isContextualReminderUnlocked = true;
  SaveProductMetaData();
}

// Resets what belongs to the current window. The purchase, the lifetime count, the cooldown, the
// last window's start and the journey failures survive, since later windows are judged by them.
// The caller must save.
void ClearOfferPresentationState(ProductMetaData& record) {
  record.isTriggered = false;
  record.isSetExpirationTime = false;
  record.isPaused = false;
  record.isWindowCharged = false;
  record.isContextualReminderUnlocked = false;
  record.isQueued = false;
  record.expirationTimestamp = 0;
  record.pausedRemainingTicks = 0;
  record.popupImpressionsInCurrentWindow = 0;
  record.triggerReason = SpecialOfferTriggerReason::None;
  record.triggerJourneyLevel = -1;
}

void MigrateSpecialOfferRecord(ProductMetaData& record, const MetaData& config) {
  // Runs once per record, as the version set next is kept with it.
  if (record.specialOfferSchemaVersion > 0) return;
  record.specialOfferSchemaVersion = SpecialOfferSchemaVersion;
  // An older record that shows an earlier window gets one lifetime window, already charged, so
  // that the window counts towards the maximum and a charge cannot count it twice.
  if (record.lifetimeWindowCount < 1 && (record.isSetExpirationTime || record.lastSetExpirationTime > 0)) {
    record.lifetimeWindowCount = 1;
    record.isWindowCharged = true;
  }
  // The cooldown is rebuilt from the last known window start, not from now, so the wait already
  // served counts.
  if (record.cooldownUntilTimestamp <= 0 && record.lastSetExpirationTime > 0 && config.retriggerCooldownDays > 0)
    record.cooldownUntilTimestamp =
        SafeAddTicks(record.lastSetExpirationTime, DaysInTicks(config.retriggerCooldownDays));
}

std::int64_t SafeAddTicks(std::int64_t timestamp, std::int64_t ticks) {
  if (ticks < 1) return timestamp;
  // Compares by subtraction, because the sum itself could overflow. A result past the maximum is
  // held there.
  return timestamp > kMaxTicks - ticks ? kMaxTicks : timestamp + ticks;
}

std::int64_t HoursInTicks(float hours) {
  const double ticks = static_cast<double>(hours) * static_cast<double>(TimeSpan::kTicksPerHour);
  // Written as a negation so that a NaN also gives 0; a test for `ticks <= 0` would let it through
  // to the cast.
  if (!(ticks > 0)) return 0;
  // Converting a double outside the integer's range is undefined, so large lengths are capped
  // first.
  return ticks >= static_cast<double>(kMaxTicks) ? kMaxTicks : static_cast<std::int64_t>(ticks);
}

// Returns the failures in a row on this level. Failing on levels 5, 5 and 6 gives 1, 2 and 1, as
// another level starts the count anew.
int RecordJourneyFailure(std::string_view productId, int journeyLevel) {
  Load();
  ProductMetaData& record = GetOrCreateRecord(productId);
  AppendAttempt(record, true);
  if (record.trackedFailureJourneyLevel == journeyLevel) {
    record.consecutiveJourneyFailures = std::max(0, record.consecutiveJourneyFailures) + 1;
  } else {
    record.trackedFailureJourneyLevel = journeyLevel;
    record.consecutiveJourneyFailures = 1;
  }
  const int failures = record.consecutiveJourneyFailures;
  SaveProductMetaData();
  return failures;
}

// Adds to the recent attempts but leaves the run of failures as it is; `ClearJourneyFailure` is
// what ends that run.
void RecordJourneySuccess(std::string_view productId, int /*journeyLevel*/) {
  Load();
  AppendAttempt(GetOrCreateRecord(productId), false);
  SaveProductMetaData();
}

// How many attempts `GetRecentJourneyFailureCount` looks at for the same window, which is fewer
// than asked while the history is short.
int GetRecentJourneyAttemptCount(std::string_view productId, int attemptWindow) {
  if (attemptWindow < 1) return 0;
  Load();
  const ProductMetaData* record = FindRecord(productId);
  if (!record) return 0;
  return std::min(attemptWindow, static_cast<int>(record->recentJourneyAttemptFailures.size()));
}

int GetRecentJourneyFailureCount(std::string_view productId, int attemptWindow) {
  // Must precede the cast to `size_t`, where a negative window would become huge and take in the
  // whole history.
  if (attemptWindow <= 0) return 0;
  Load();
  const ProductMetaData* record = FindRecord(productId);
  if (!record) return 0;
  const auto& attempts = record->recentJourneyAttemptFailures;
  const auto window = std::min(attempts.size(), static_cast<size_t>(attemptWindow));
  // The newest attempts are at the end. For failure, success, failure, failure and a window of 3,
  // the last three hold 2 failures.
  return static_cast<int>(std::count(attempts.end() - static_cast<std::ptrdiff_t>(window), attempts.end(), true));
}

// Acts when the level is the one whose failures are tracked or the one that triggered the offer.
// The recent attempts are kept.
void ClearJourneyFailure(std::string_view productId, int journeyLevel, bool closeOfferForCompletedLevel) {
  Load();
  ProductMetaData* record = FindRecord(productId);
  if (!record || (journeyLevel != record->trackedFailureJourneyLevel && journeyLevel != record->triggerJourneyLevel))
    return;
  const bool opened = journeyLevel == record->triggerJourneyLevel;
  record->trackedFailureJourneyLevel = -1;
  record->consecutiveJourneyFailures = 0;
  // An offer triggered on another level stays open, even though the run of failures is reset.
  if (closeOfferForCompletedLevel && opened) ClearOfferPresentationState(*record);
  SaveProductMetaData();
}

void SetSpecialOfferCooldownElapsedForDebug(std::string_view productId) {
  if (Text::IsBlank(productId)) return;
  Load();
  ProductMetaData& record = GetOrCreateRecord(productId);
  const std::int64_t now = Now();
  // A moment just passed, not 0: `CanTriggerAgain` then goes by this time instead of counting
  // days.
  record.cooldownUntilTimestamp = now - 1;
  const int days = RetriggerCooldownDaysOf(productId);
  // Moved back past the configured days as well, so that a check by days also finds the wait over.
  // The lifetime maximum still applies.
  if (record.lastSetExpirationTime > 0 && days > 0) record.lastSetExpirationTime = now - DaysInTicks(days) - 1;
  SaveProductMetaData();
}

}  // namespace Brackenhold::Meta::Shop::ShopPurchaseRecordHandler
