/*
 * Opens, queues, pauses, ends and presents the shop's timed special offers. Game events reach the
 * trigger methods, which test the eligibility rules against balances, records and configuration,
 * then start a window through the purchase records or queue the offer behind a stronger one. The
 * periodic check closes what has expired, brings waiting offers forward and refreshes the catalog.
 * The popup picks from the shop's visible products, so a state change has to reach the catalog
 * before the popup is asked for. Window state lives in the records, while the members hold session
 * flags and requests still waiting for the shop.
 */
#include "meta/shop/services/offers/special_offers.h"

#include <algorithm>

#include "backend/data/config/shop_config.h"
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/logging/my_debug.h"
#include "game/modes/level_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/shop/catalog/payout_helper_utils.h"
#include "meta/shop/offers/special_offer_popup_data.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/services/catalog/shop_manager.h"
#include "meta/shop/services/offers/offer_eligibility.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Shop {
namespace {

using Pelm::Config::ShopConfigPrefs;
namespace Records = ShopPurchaseRecordHandler;
using Game::OfferLifecycleEventType;
using Reason = SpecialOfferTriggerReason;

// The last published answer to whether an offer can be opened, kept with the event that tells
// listeners of a change. Writes go through SetSpecialOfferAvailability, which keeps the two in
// step.
struct Availability {
  bool value = false;
  Event<bool> changed;
};

PerRun<Availability> availability;

std::int64_t Now() { return DateTime::UtcNow().Ticks(); }

// Fetched anew at each call. Pointers taken from the result point into the configuration itself,
// so code that writes records in between copies the entry or its id first.
const Pelm::Config::ShopConfig& Config() { return ShopConfigPrefs::CurrentInstance(); }

// Folds the switch into the pointer: null means personalization is off, so callers need a single
// test before they read the policy.
const OfferPersonalizationConfig* EnabledPersonalization() {
  const OfferPersonalizationConfig& policy = Config().offerPersonalization;
  return policy.enabled ? &policy : nullptr;
}

/// The configured offers by priority, highest first; ties keep the configuration's order.
std::vector<const MetaData*> OffersByPriority() {
  std::vector<const MetaData*> offers = SpecialOffers::GetConfiguredSpecialOffers();
  // The sort must be stable for ties to keep their configured order: priorities 5, 9, 5 come out
  // as 9, then the first 5, then the second.
  std::ranges::stable_sort(offers, [](const MetaData* a, const MetaData* b) { return a->priority > b->priority; });
  return offers;
}

/// A remaining time as the debug log shows it: "-" when unset.
std::string TimeLeft(std::int64_t until, std::int64_t now) {
  // Values below 1 count as unset. A time already past is still printed, as a negative span.
  return until < 1 ? "-" : TimeSpan::FromTicks(until - now).ToString();
}

/// Whether the level on the board has its result: its word found, or no guess left.
bool IsLevelDecided() {
  const Game::LoadLevelDataModel& level = Game::loadLevelVariable->Value();
  // The attempt test applies only when a limit above 0 is set. With 6 allowed, the level is
  // decided once the current attempt reaches 6; with 0 allowed, only a win decides it.
  return Game::EndsInWin(*level.SaveData) ||
         (level.AllowedAttempts() > 0 && level.CurrentAttempt() >= level.AllowedAttempts());
}

}  // namespace

bool SpecialOffers::HasAvailableSpecialOffer() { return availability->value; }

Event<bool>& SpecialOffers::SpecialOfferAvailabilityChanged() { return availability->changed; }

// The configuration.

std::vector<const MetaData*> SpecialOffers::GetConfiguredSpecialOffers() {
  // The result holds pointers into the live configuration, in its order, and leaves out ordinary
  // products, whose type is None.
  std::vector<const MetaData*> offers;
  for (const MetaData& entry : Config().metaData) {
    if (entry.specialOfferType != SpecialOfferType::None) offers.push_back(&entry);
  }
  return offers;
}

// If two entries share a type, the first one configured is used and the later one is never found
// by type.
const MetaData* SpecialOffers::GetSpecialOfferMetadata(SpecialOfferType type) {
  for (const MetaData* entry : GetConfiguredSpecialOffers()) {
    if (entry->specialOfferType == type) return entry;
  }
  return nullptr;
}

// Searches all entries, ordinary timed sales included, so callers that need a special offer must
// still check the type. Case is ignored in the id, and a blank id finds nothing.
const MetaData* SpecialOffers::GetProductMetaData(std::string_view productId) {
  if (Text::IsBlank(productId)) return nullptr;
  for (const MetaData& entry : Config().metaData) {
    if (Text::EqualsIgnoreCase(entry.id, productId)) return &entry;
  }
  return nullptr;
}

// Returns null both when no catalog has been received and when the id is not in it. With
// availableOnly set, a product that is listed but not available counts as not found.
const ProductModel* SpecialOffers::FindReceivedProduct(std::string_view productId, bool availableOnly) const {
  const std::vector<ProductModel>* products = _shop.ReceivedProducts();
  if (!products) return nullptr;
  for (const ProductModel& product : *products) {
    if ((!availableOnly || product.isAvailable) && Text::EqualsIgnoreCase(product.id, productId)) return &product;
  }
  return nullptr;
}

// Needs the offer in both the configuration and the received catalog. Availability is not asked
// for, so a product listed as unavailable is still returned.
const ProductModel* SpecialOffers::FindSpecialOfferProduct(SpecialOfferType type) const {
  const MetaData* entry = GetSpecialOfferMetadata(type);
  return entry ? FindReceivedProduct(entry->id, false) : nullptr;
}

// The exclusion lets TryTriggerSpecialOffer ask what else is active besides the offer it is about
// to start. On equal priority the earlier configured entry stays, because only a strictly higher
// one replaces it.
const MetaData* SpecialOffers::GetActiveSpecialOfferMetadata(std::string_view excludedProductId) {
  const MetaData* best = nullptr;
  for (const MetaData* entry : GetConfiguredSpecialOffers()) {
    if (Text::EqualsIgnoreCase(entry->id, excludedProductId) || !Records::IsSpecialOfferActive(entry->id)) continue;
    if (!best || entry->priority > best->priority) best = entry;
  }
  return best;
}

bool SpecialOffers::HasActiveManagedSpecialOffer() {
  const std::vector<const MetaData*> offers = GetConfiguredSpecialOffers();
  return std::ranges::any_of(offers, [](const MetaData* entry) { return Records::IsSpecialOfferActive(entry->id); });
}

const PayerCustomBundle* SpecialOffers::GetConfiguredPayerCustomBundle(std::string_view productId) {
  for (const PayerCustomBundle& bundle : Config().payerCustomBundles) {
    if (PayerCustomBundleEligibility::IsConfiguredBundle(&bundle) && Text::EqualsIgnoreCase(bundle.id, productId))
      return &bundle;
  }
  return nullptr;
}

// Here the lowest priority number wins, the reverse of the configured offers: with active bundles
// at 2 and 1, the one at 1 is returned. Bundles without a valid configuration are skipped before
// their records are read.
const PayerCustomBundle* SpecialOffers::GetActivePayerCustomBundle() {
  const PayerCustomBundle* best = nullptr;
  for (const PayerCustomBundle& bundle : Config().payerCustomBundles) {
    if (!PayerCustomBundleEligibility::IsConfiguredBundle(&bundle) || !Records::IsSpecialOfferActive(bundle.id))
      continue;
    if (!best || bundle.priority < best->priority) best = &bundle;
  }
  return best;
}

// Gathers the live figures and hands the record lookups over as callbacks, so the rules can ask
// about a particular bundle or currency without knowing the records. The returned pointer is into
// the configuration, or null when no bundle fits.
const PayerCustomBundle* SpecialOffers::GetNextEligiblePayerCustomBundle() const {
  const auto& wiring = _shop.GetWiring();
  return PayerCustomBundleEligibility::GetNextEligibleBundle(
      &Config().payerCustomBundles, Records::GetTotalPurchaseTimes(),
      [](const std::string& currency) { return Records::GetTotalPurchaseAmount(currency); },
      AnalyticsPrefs::SessionCount(), GetResourceBalance(wiring.coinResourceVariable),
      GetResourceBalance(wiring.hintResourceVariable), GetResourceBalance(wiring.removeLetterResourceVariable),
      [this](const std::string& id) { return GetPayerCustomBundleCoinPayout(id); },
      [](const std::string& id) { return Records::IsProductPurchased(id); },
      [](const std::string& id) { return Records::GetProductPurchaseTimestamp(id); },
      Records::GetLastCompletedPurchaseTimestamp(), Now());
}

// Adds up the coin payouts alone: 500 coins, 250 coins and 3 hints give 750. A negative quantity
// adds nothing, and a product missing from the catalog pays 0.
int SpecialOffers::GetPayerCustomBundleCoinPayout(std::string_view productId) const {
  const ProductModel* product = FindReceivedProduct(productId, false);
  if (!product) return 0;
  int coins = 0;
  for (const Payouts& payout : product->payouts) {
    // Only read after the conversion has succeeded, which the order of the conditions below
    // ensures.
    Game::ResourceType type{};
    if (payout.payoutType == PayoutType::Currency &&
        PayoutHelperUtils::TryGetResourceTypeFromPayoutSubType(payout.subType, type) &&
        type == Game::ResourceType::Coin)
      coins += std::max(0, payout.quantity);
  }
  return coins;
}

// Gives a bundle the shape of a configured offer, so the same window, charge and popup code serves
// both. The values are copied, so the result outlives the bundle pointer. An impression limit of 0
// still allows one automatic showing, since TryShowSpecialOfferPopup raises it to at least 1.
std::optional<MetaData> SpecialOffers::CreatePayerCustomOfferWindowConfig(const PayerCustomBundle* bundle) {
  if (!bundle) return std::nullopt;
  return MetaData{.id = bundle->id,
                  .hours = bundle->durationHours,
                  .isOneTimePurchase = true,
                  .specialOfferType = SpecialOfferType::PayerCustom,
                  .priority = bundle->priority,
                  .retriggerCooldownDays = bundle->retriggerCooldownDays,
                  .maximumLifetimeWindows = -1,
                  .maxPopupImpressionsPerWindow = 0};
}

// A type alone is not enough: an entry with 0 hours has no window to manage and is treated as a
// plain product. HasTimedOfferLifecycle drops the type test and so also covers timed sales.
bool SpecialOffers::IsManagedSpecialOffer(const MetaData* entry) {
  return entry && entry->specialOfferType != SpecialOfferType::None && entry->hours > 0;
}

bool SpecialOffers::HasTimedOfferLifecycle(const MetaData* entry) { return entry && entry->hours > 0; }

bool SpecialOffers::IsPurchased(std::string_view productId) { return Records::IsProductPurchased(productId); }

bool SpecialOffers::IsExpired(std::string_view productId) { return Records::IsProductExpired(productId); }

bool SpecialOffers::IsTriggered(std::string_view productId) { return Records::IsTiggered(productId); }

int SpecialOffers::CurrentJourneyLevel() const { return _shop.CurrentJourneyLevel(); }

int SpecialOffers::GetResourceBalance(const Game::ResourceVariable* variable) {
  // The variable hands out its value through a non-const read.
  auto* readable = const_cast<Game::ResourceVariable*>(variable);
  // A missing variable and a negative balance both read as 0. Callers for whom a missing variable
  // must not look like an empty purse test the pointer themselves, as HasPersonalizedResourceNeed
  // does.
  return readable ? std::max(0, readable->Value().currentValue) : 0;
}

bool SpecialOffers::HasRescueBlockingHelp() const {
  const auto& wiring = _shop.GetWiring();
  return SpecialOfferEligibility::HasRescueBlockingHelp(GetResourceBalance(wiring.hintResourceVariable),
                                                        GetResourceBalance(wiring.removeLetterResourceVariable));
}

// Triggers.

void SpecialOffers::OnResourceShortage(const Game::ResourceShortageContext& context) {
  const MetaData* starter = GetSpecialOfferMetadata(SpecialOfferType::Starter);
  if (context.ResourceType != Game::ResourceType::Coin || !starter || CurrentJourneyLevel() < starter->minJourneyLevel)
    return;
  // Set even when the starter is already running. The next ShowSpecialOfferPopup call uses the
  // flag up and presents the offer as one the player's shortage asked for.
  _shortageContextualRequest = true;
  const ProductModel* product = FindSpecialOfferProduct(SpecialOfferType::Starter);
  // Started without presenting, because the popup belongs to the later call that finds the flag.
  if (!product || !Records::IsSpecialOfferActive(product->id)) TriggerStarterSpecial(Game::ResourceType::Coin, false);
}

void SpecialOffers::TriggerStarterSpecial(Game::ResourceType type, bool presentImmediately) {
  if (type != Game::ResourceType::Coin) return;
  TryTriggerSpecialOffer(SpecialOfferType::Starter, Reason::CoinShortage, CurrentJourneyLevel(), presentImmediately,
                         "Trigger");
}

void SpecialOffers::OnLevelLoaded(const Game::LoadLevelDataModel& level) {
  // A level resumed from its save is not a new start and must not arm the starter again.
  if (!level.SaveData || level.SaveData->isLevelStartedBefore) return;
  const int journeyLevel = CurrentJourneyLevel();
  // Each Journey level once a run, whatever the mode of the level that was loaded.
  if (_lastStarterLevelStartSeen >= journeyLevel) return;
  // The level is remembered now, as the delayed call judges the level that was loaded. After level
  // 7 has been seen, loading 7 again does nothing, while 8 arms a new call.
  _lastStarterLevelStartSeen = _pendingStarterLevel = journeyLevel;
  constexpr std::string_view kCall = "TryTriggerStarterOnLevelStart";
  // Cancelling by name first leaves one delayed call at most, even when levels load faster than
  // the delay runs out.
  _shop.CancelCalls(kCall);
  _shop.CallLater(StarterLevelStartDelay, {&_shop, [this] { TryTriggerStarterOnLevelStart(); }}, std::string(kCall));
}

void SpecialOffers::TryTriggerStarterOnLevelStart() {
  const MetaData* starter = GetSpecialOfferMetadata(SpecialOfferType::Starter);
  if (!starter ||
      !SpecialOfferEligibility::IsStarterTriggerLevelReached(_pendingStarterLevel, starter->fallbackJourneyLevel))
    return;
  // The result is ignored on purpose: even if no new window starts, the popup request below can
  // bring an offer that was already active.
  TryTriggerSpecialOffer(SpecialOfferType::Starter, Reason::PostWin, _pendingStarterLevel, false, "Trigger");
  // A level won or lost meanwhile is not starting any more, and its popup would stand under the level's end and the
  // next board: the next start or the menu shows it.
  if (!IsLevelDecided()) ShowSpecialOfferPopup("LevelStart");
}

void SpecialOffers::OnJourneyLevelResultPresented(const Game::JourneyLevelResultContext& context) {
  if (context.IsWin) {
    if (const MetaData* rescue = GetSpecialOfferMetadata(SpecialOfferType::Rescue)) {
      // A win breaks the run of failures, and may cancel the rescue if its entry says so. That can
      // free the place of the active offer, so a waiting one is tried straight after.
      Records::ClearJourneyFailure(rescue->id, context.JourneyLevel, rescue->cancelOnJourneyLevelComplete);
      TryPromoteWaitingSpecialOffer();
    }
    const MetaData* starter = GetSpecialOfferMetadata(SpecialOfferType::Starter);
    if (starter &&
        SpecialOfferEligibility::IsStarterTriggerLevelReached(CurrentJourneyLevel(), starter->fallbackJourneyLevel))
      TryTriggerSpecialOffer(SpecialOfferType::Starter, Reason::PostWin, CurrentJourneyLevel(), false, "Trigger");
    // Comes after the starter, because a bundle is refused while a configured offer is active; the
    // other order would let the bundle in first.
    TryTriggerPayerCustomOffer(Reason::PostWin);
    _shop.RefreshCatalogAfterOfferStateChange();
    return;
  }
  const MetaData* rescue = GetSpecialOfferMetadata(SpecialOfferType::Rescue);
  // Below the minimum level the method returns before recording, so those losses do not count
  // toward the required failures.
  if (!rescue || context.JourneyLevel < rescue->minJourneyLevel) return;
  // The loss is recorded before the rule is tested, so the count includes the one just presented:
  // with 3 required, the third loss can already open the rescue.
  const int failures = Records::RecordJourneyFailure(rescue->id, context.JourneyLevel);
  const int coins = GetResourceBalance(_shop.GetWiring().coinResourceVariable);
  if (SpecialOfferEligibility::IsRescueTriggerEligible(context.JourneyLevel, rescue->minJourneyLevel, failures,
                                                       rescue->requiredConsecutiveFailures, coins,
                                                       rescue->coinBalanceThreshold, HasRescueBlockingHelp()))
    TryTriggerSpecialOffer(SpecialOfferType::Rescue, Reason::RepeatedFailure, context.JourneyLevel, true, "FailView");
}

void SpecialOffers::OnMenuLoaded() {
  TryArmHintOffer(Reason::MenuEntry);
  TryTriggerPayerCustomOffer(Reason::MenuEntry);
}

// Tests the cheap conditions first, then settles the offer's place against the active one. False
// means nothing was started, or that the records refused it. True may also come from queueing, so
// it does not prove that a window is open.
bool SpecialOffers::TryTriggerSpecialOffer(SpecialOfferType offerType, SpecialOfferTriggerReason triggerReason,
                                           int journeyLevel, bool presentImmediately, std::string_view presentedBy) {
  const std::vector<ProductModel>* received = _shop.ReceivedProducts();
  if (!received || received->empty()) return false;
  const MetaData* entry = GetSpecialOfferMetadata(offerType);
  const ProductModel* product = FindSpecialOfferProduct(offerType);
  if (!entry || !product || journeyLevel < entry->minJourneyLevel) return false;
  // Repeated here although TryArmHintOffer has tested it, so no other caller can open the hint
  // offer past its rules.
  if (offerType == SpecialOfferType::PersonalizedHint && !IsHintOfferEligible()) return false;
  if (!SpecialOfferEligibility::IsSessionCountReached(AnalyticsPrefs::SessionCount(), entry->minSessionCount))
    return false;
  if (Records::IsSpecialOfferActive(product->id)) return false;

  // The records keep no pointer into the configuration across a write, so the entry is copied.
  const MetaData offer = *entry;
  const std::string id = product->id;
  const MetaData* other = GetActiveSpecialOfferMetadata(id);
  // An offer of equal or higher priority keeps the screen; this one waits behind it.
  if (other && other->priority >= offer.priority)
    return Records::TryQueueSpecialOffer(id, &offer, triggerReason, journeyLevel);
  // Copied before the window starts, because starting writes the records and the pointer must not
  // be used after that.
  const std::string otherId = other ? other->id : "";

  if (!Records::TryStartSpecialOfferWindow(id, &offer, triggerReason, journeyLevel)) return false;
  ReportSpecialOfferEvent("WindowStarted", &offer, triggerReason, journeyLevel);
  // The weaker offer is paused only once the new window has really started; a refused start leaves
  // it running. With 5 active, a new 6 pauses it, whereas a new 5 was queued above.
  if (!otherId.empty()) Records::PauseSpecialOffer(otherId);
  _shop.RefreshCatalogAfterOfferStateChange();
  // The popup looks among the visible products, so it must follow the refresh that takes in the
  // new window.
  if (presentImmediately) ShowSpecialOfferPopup(presentedBy);
  return true;
}

bool SpecialOffers::TryArmHintOffer(SpecialOfferTriggerReason reason) {
  const MetaData* entry = GetSpecialOfferMetadata(SpecialOfferType::PersonalizedHint);
  if (!entry || !EnabledPersonalization()) return false;
  // Already running counts as armed, and eligibility is not asked again, so a change in balances
  // does not undo a window that has begun.
  if (Records::IsSpecialOfferActive(entry->id)) return true;
  if (!IsHintOfferEligible()) return false;
  return TryTriggerSpecialOffer(SpecialOfferType::PersonalizedHint, reason, CurrentJourneyLevel(), false, "Trigger");
}

bool SpecialOffers::IsHintOfferEligible() const {
  const OfferPersonalizationConfig* policy = EnabledPersonalization();
  const MetaData* starter = GetSpecialOfferMetadata(SpecialOfferType::Starter);
  const MetaData* hint = GetSpecialOfferMetadata(SpecialOfferType::PersonalizedHint);
  const auto& wiring = _shop.GetWiring();
  // The id must match exactly here.
  if (!policy || !starter || !hint || hint->id != policy->hintPackId) return false;
  // Without these variables the balances would read as 0 and look like a need, so eligibility is
  // refused instead.
  if (!wiring.statsVariable || !wiring.coinResourceVariable || !wiring.hintResourceVariable) return false;

  // Stays 0 when no hint definition is wired. Otherwise the first definition of that type sets the
  // cost.
  int hintCost = 0;
  for (const Game::ResourceDefinition* definition : wiring.resourceDefinitions) {
    if (definition && definition->Type == Game::ResourceType::Hint) {
      hintCost = definition->cost;
      break;
    }
  }
  // A starter with no record yet is passed on as null, which the rules receive as a starter
  // without history.
  const std::optional<ProductMetaData> starterRecord = Records::GetProductMetaData(starter->id);
  return PersonalizedOfferEligibility::IsHintPackEligible(
      &wiring.statsVariable->Value(), starterRecord ? &*starterRecord : nullptr, policy,
      GetResourceBalance(wiring.coinResourceVariable), GetResourceBalance(wiring.hintResourceVariable), hintCost,
      Records::GetLastOfferShownTimestamp(), Records::GetLastCompletedPurchaseTimestamp(), Now());
}

bool SpecialOffers::TryTriggerPayerCustomOffer(SpecialOfferTriggerReason reason) {
  const std::vector<ProductModel>* received = _shop.ReceivedProducts();
  // A bundle never competes for the place: any active configured offer or bundle stops it here,
  // and it is not queued but tried again at the next win or menu.
  if (!received || received->empty() || HasActiveManagedSpecialOffer() || GetActivePayerCustomBundle()) return false;
  const PayerCustomBundle* bundle = GetNextEligiblePayerCustomBundle();
  if (!bundle) return false;
  // Unlike the other lookups this one demands an available product, so the warning below also
  // appears for a bundle that is listed but unavailable.
  const ProductModel* product = FindReceivedProduct(bundle->id, true);
  if (!product) {
    MyDebug::LogWarning("Payer custom bundle '{}' is configured but missing from the catalog.", bundle->id);
    return false;
  }
  const std::optional<MetaData> entry = CreatePayerCustomOfferWindowConfig(bundle);
  const std::string id = product->id;
  if (!Records::TryStartSpecialOfferWindow(id, &*entry, reason, CurrentJourneyLevel())) return false;
  // A bundle's window is charged as soon as it starts, while a configured offer's is charged when
  // its popup is shown.
  Records::ChargeSpecialOfferWindow(id, &*entry);
  _shop.RefreshCatalogAfterOfferStateChange();
  return true;
}

void SpecialOffers::TryPromoteWaitingSpecialOffer() {
  for (const MetaData* entry : OffersByPriority()) {
    const MetaData offer = *entry;
    // For each offer a paused window is tried before a queued one. The first success ends the
    // search, and a refusal moves on to the next lower priority.
    if (Records::IsSpecialOfferPaused(offer.id) && Records::ResumeSpecialOffer(offer.id)) return;
    if (Records::IsSpecialOfferQueued(offer.id) && Records::TryActivateQueuedSpecialOffer(offer.id, &offer)) return;
  }
}

bool SpecialOffers::ReconcileManagedSpecialOfferStates() {
  bool changed = false;
  // The hint offer loses its ground when personalization is switched off or the starter has been
  // bought. It is then closed even with time left, and without an Expired event, since it did not
  // run out.
  const bool hintWithdrawn = [] {
    const MetaData* starter = GetSpecialOfferMetadata(SpecialOfferType::Starter);
    return !EnabledPersonalization() || (starter && Records::IsProductPurchased(starter->id));
  }();
  for (const MetaData* entry : GetConfiguredSpecialOffers()) {
    const MetaData offer = *entry;
    if (offer.specialOfferType == SpecialOfferType::PersonalizedHint && hintWithdrawn) {
      if (Records::IsSpecialOfferActive(offer.id) || Records::IsSpecialOfferPaused(offer.id) ||
          Records::IsSpecialOfferQueued(offer.id)) {
        Records::CloseSpecialOffer(offer.id);
        changed = true;
      }
    } else if (Records::IsProductExpired(offer.id)) {
      MyDebug::Verbose("Special offer {} expired.", offer.id);
      // Raised before the record is closed, so the cooldown is read from the record as the expired
      // window left it.
      RaiseOfferStateChanged(OfferLifecycleEventType::Expired, offer.id, &offer,
                             Records::GetOfferCooldownUntilTimestamp(offer.id));
      Records::CloseSpecialOffer(offer.id);
      changed = true;
    }
  }
  // Looked at after the loop, because closing an offer there may have freed the place that a
  // waiting one needs.
  const std::vector<const MetaData*> offers = GetConfiguredSpecialOffers();
  const bool waiting = std::ranges::any_of(offers, [](const MetaData* e) {
    return Records::IsSpecialOfferPaused(e->id) || Records::IsSpecialOfferQueued(e->id);
  });
  if (!HasActiveManagedSpecialOffer() && waiting) {
    TryPromoteWaitingSpecialOffer();
    changed = true;
  }
  return changed;
}

bool SpecialOffers::ReconcilePayerCustomOfferStates() {
  bool changed = false;
  const bool managedActive = HasActiveManagedSpecialOffer();
  // The ids are copied first, so the loop below, which writes records and raises events, holds no
  // reference into the configuration.
  std::vector<std::string> ids;
  for (const PayerCustomBundle& bundle : Config().payerCustomBundles) {
    if (PayerCustomBundleEligibility::IsConfiguredBundle(&bundle)) ids.push_back(bundle.id);
  }
  for (const std::string& id : ids) {
    // A configured offer always takes the screen; the bundle goes on afterwards with the time it had left.
    if (managedActive) {
      // The compound assignment always makes the call. A short-circuit or would skip pausing the
      // later bundles once one of them had changed.
      changed |= Records::PauseSpecialOffer(id);
    } else if (Records::IsSpecialOfferPaused(id)) {
      changed |= Records::ResumeSpecialOffer(id);
    }
    // Tested after pausing or resuming, so the answer reflects the state this pass has just set.
    if (Records::IsProductExpired(id)) {
      MyDebug::Verbose("Payer custom offer {} expired.", id);
      RaiseOfferStateChanged(OfferLifecycleEventType::Expired, id, nullptr,
                             Records::GetOfferCooldownUntilTimestamp(id));
      Records::CloseSpecialOffer(id);
      changed = true;
    }
  }
  return changed;
}

// Does nothing until a catalog has been received. The configured offers go first, because the
// bundle pass pauses or resumes according to whether one of them is active after promotion.
void SpecialOffers::CheckForProductExpireTime() {
  const std::vector<ProductModel>* received = _shop.ReceivedProducts();
  if (!received || received->empty()) return;
  bool changed = ReconcileManagedSpecialOfferStates();
  changed |= ReconcilePayerCustomOfferStates();
  if (const std::vector<BundleModel>* visible = _shop.VisibleProducts()) {
    // Collected before the loop, as event listeners run inside it and the visible list need not
    // stay the same meanwhile.
    std::vector<std::string> ids;
    for (const BundleModel& bundle : *visible) ids.push_back(bundle.id);
    for (const std::string& id : ids) {
      const MetaData* entry = GetProductMetaData(id);
      // Leaves just the timed sales of type None; typed offers were settled by the managed pass
      // above.
      if (!entry || entry->hours <= 0 || entry->specialOfferType != SpecialOfferType::None ||
          !Records::IsProductExpired(id))
        continue;
      const MetaData sale = *entry;
      RaiseOfferStateChanged(OfferLifecycleEventType::Expired, id, &sale, Records::GetOfferCooldownUntilTimestamp(id));
      // The negative value unsets the end time, since times below 1 count as unset, and the sale
      // is not announced as expired again.
      Records::SetExpireTime(id, -1);
      changed = true;
    }
  }
  if (!changed) return;
  _shop.RefreshCatalogAfterOfferStateChange();
  // An expired offer may have made room for another, so the popup is asked for after the refresh,
  // and only when something changed.
  ShowSpecialOfferPopup();
}

void SpecialOffers::SetSpecialOfferAvailability(bool value) {
  // Listeners hear of changes only, and the value is stored before the event, so one that reads
  // HasAvailableSpecialOffer in its handler gets the new answer.
  if (availability->value == value) return;
  availability->value = value;
  availability->changed.Raise(value);
}

void SpecialOffers::UpdateSpecialOfferAvailability() {
  // Asks without the automatic limits, so an offer that may not come up by itself still counts as
  // available to a player who opens it.
  SetSpecialOfferAvailability(ShopManager::IsShopInitialized() && GetHighestPriorityVisibleSpecialOffer(false));
}

void SpecialOffers::RaiseOfferStateChanged(OfferLifecycleEventType eventType, std::string_view productId,
                                           const MetaData* metadata, std::int64_t cooldownUntilUtcTicks) const {
  Game::OfferStateChangedGameEvent* event = _shop.GetWiring().onOfferStateChanged;
  if (!event) return;
  // The tier is the type's name for a typed offer and the product id otherwise. A caller that
  // passes null metadata, as the bundle expiry does, therefore reports the id.
  const bool typed = metadata && metadata->specialOfferType != SpecialOfferType::None;
  event->Raise({.eventType = eventType,
                .offerTier = typed ? EnumName(metadata->specialOfferType) : std::string(productId),
                .occurredAtUtcTicks = Now(),
                .cooldownUntilUtcTicks = cooldownUntilUtcTicks,
                .productId = std::string(productId)});
}

CustomFields SpecialOffers::BuildSpecialOfferEventFields(const MetaData& metadata,
                                                         SpecialOfferTriggerReason triggerReason, int journeyLevel) {
  // The session and window counts are read at the moment of the call, so record writes that should
  // show in an event must come before its report.
  return {{"product_id", metadata.id},
          {"offer_type", EnumName(metadata.specialOfferType)},
          {"trigger_reason", EnumName(triggerReason)},
          {"journey_level", journeyLevel},
          {"session_count", AnalyticsPrefs::SessionCount()},
          {"lifetime_window_count", Records::GetLifetimeWindowCount(metadata.id)}};
}

void SpecialOffers::ReportSpecialOfferEvent(std::string_view step, const MetaData* metadata,
                                            SpecialOfferTriggerReason triggerReason, int journeyLevel,
                                            const CustomFields& fields) const {
  if (!metadata) return;
  // The common fields come first and the caller's own are merged in, as the popup does with how
  // and by whom it was presented.
  CustomFields all = BuildSpecialOfferEventFields(*metadata, triggerReason, journeyLevel);
  all.Merge(fields);
  AnalyticsManager::DesignEvent(
      std::move(all), {std::string(SpecialOfferEventPrefix), std::string(step), EnumName(metadata->specialOfferType)});
}

void SpecialOffers::OnOfferProductTaken(std::string_view productId) {
  // Both the id and the entry are copied, because the record writes, events and refresh below
  // could otherwise leave them pointing at replaced data.
  const std::string id(productId);
  const MetaData* configured = GetProductMetaData(id);
  const std::optional<MetaData> entry = configured ? std::optional(*configured) : std::nullopt;
  if (IsManagedSpecialOffer(configured)) {
    // Reported before the purchase is completed, while the record still holds the reason that
    // opened this window.
    ReportSpecialOfferEvent("Purchased", &*entry, Records::GetSpecialOfferTriggerReason(id), CurrentJourneyLevel());
    Records::CompleteSpecialOfferPurchase(id, &*entry);
    TryPromoteWaitingSpecialOffer();
  }
  const PayerCustomBundle* bundle = GetConfiguredPayerCustomBundle(id);
  const int bundleCooldownDays = bundle ? bundle->retriggerCooldownDays : 0;
  if (bundle) Records::SetIsPurchase(id);
  if (bundle || (entry && entry->hours > 0)) {
    std::int64_t cooldown = Records::GetOfferCooldownUntilTimestamp(id);
    // When the record has no cooldown for a bundle, the event gets one counted from now: 3
    // configured days give the present time plus three days of ticks. This fills the event only
    // and is not written back.
    if (bundle && cooldown < 1 && bundleCooldownDays > 0)
      cooldown = Records::SafeAddTicks(Now(), bundleCooldownDays * TimeSpan::kTicksPerDay);
    RaiseOfferStateChanged(OfferLifecycleEventType::Purchased, id, entry ? &*entry : nullptr, cooldown);
    _shop.RefreshCatalogAfterOfferStateChange();
  }
  // The popup is hidden only if it showed this product in the session; a purchase made elsewhere
  // in the shop leaves the panels alone.
  if (_specialShownThisSession.erase(id) > 0)
    Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::SPECIALOFFERPOPUP});
}

// Presenting.

void SpecialOffers::ShowSpecialOfferPopup() { ShowSpecialOfferPopup("Menu"); }

void SpecialOffers::ShowSpecialOfferPopup(std::string_view presentedBy) {
  // Reading and clearing the flag in one step makes a shortage count for a single request. That
  // request is not automatic, so it passes the tutorial, session and impression limits.
  const bool afterShortage = std::exchange(_shortageContextualRequest, false);
  if (afterShortage) {
    TryShowSpecialOfferPopup(false, "ShortageDecline");
  } else {
    TryShowSpecialOfferPopup(true, presentedBy);
  }
}

// Returns true only when the panel was requested. An automatic showing is limited to one a session
// and must also fit the window's impression count; one the player asked for skips both.
bool SpecialOffers::TryShowSpecialOfferPopup(bool isAutomaticPresentation, std::string_view presentedBy) {
  // A lesson goes first, as the menu's other offers wait for it: a request kept until the shop was ready came over the
  // lesson that had begun meanwhile, and over what it points at. A later menu or level start brings the offer.
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  if (isAutomaticPresentation && tutorial && tutorial->IsTutorialInterveningInMenu()) return false;
  if (!ShopManager::IsShopInitialized()) {
    // Only automatic requests are kept for later; a tap made before the shop is ready is simply
    // refused.
    if (isAutomaticPresentation) _pendingSpecialOfferRequest = true;
    return false;
  }
  if (isAutomaticPresentation && _hasShownSpecialPopupThisSession) return false;
  // Done before the choice, so a hint window opened by a need that arose since the last menu can
  // be picked in this same call.
  TryArmHintOffer(Reason::NewNeed);

  const std::optional<BundleModel> offer = GetHighestPriorityVisibleSpecialOffer(isAutomaticPresentation);
  std::optional<MetaData> entry;
  if (offer) {
    // A configured entry takes precedence; the bundle's converted form is used when the id has
    // none.
    if (const MetaData* configured = GetProductMetaData(offer->id)) {
      entry = *configured;
    } else if (offer->isPayerCustomBundle) {
      entry = CreatePayerCustomOfferWindowConfig(GetConfiguredPayerCustomBundle(offer->id));
    }
  }
  // The entry is set only when an offer was found, so testing it first also guards the
  // dereferences that follow. A past purchase bars a configured offer but not a bundle.
  const bool presentable = entry && (offer->isPayerCustomBundle || !Records::IsProductPurchased(offer->id)) &&
                           !Records::IsProductExpired(offer->id) && Records::IsSpecialOfferActive(offer->id);
  if (!presentable) {
    SetSpecialOfferAvailability(false);
    return false;
  }
  if (isAutomaticPresentation) {
    // The impression is recorded before the session flag is set, so a refusal by the limit does
    // not use up the session's one automatic showing. A configured limit of 0 counts as 1.
    if (!Records::TryRecordPopupImpression(offer->id, std::max(1, entry->maxPopupImpressionsPerWindow))) return false;
    _hasShownSpecialPopupThisSession = true;
  }
  // Charged on showing, whoever asked, and before the report, which reads the lifetime window
  // count from the records.
  Records::ChargeSpecialOfferWindow(offer->id, &*entry);
  RaiseOfferStateChanged(OfferLifecycleEventType::Shown, offer->id, &*entry,
                         Records::GetOfferCooldownUntilTimestamp(offer->id));
  ReportSpecialOfferEvent("PopupShown", &*entry, Records::GetSpecialOfferTriggerReason(offer->id),
                          CurrentJourneyLevel(),
                          {{"is_automatic", isAutomaticPresentation}, {"presented_by", std::string(presentedBy)}});
  // Lets OnOfferProductTaken know that a purchase of this product should close the popup.
  _specialShownThisSession.insert(offer->id);
  Ui::PanelShowRequest show(Ui::LurbinPanelIds::SPECIALOFFERPOPUP, SpecialOfferPopupData{*offer});
  // One that the game brings by itself readies out of sight first; one the player asked for opens at once.
  show.readiesUnseen = isAutomaticPresentation;
  Ui::PanelSignals::ShowPanel->Dispatch(show);
  return true;
}

bool SpecialOffers::TryShowAvailableSpecialOfferFromHome() {
  ShopManager* shop = ShopManager::Instance();
  // Counts as the player's own request, so it works again after the session's automatic popup has
  // been shown. Without a shop it returns false.
  return shop && shop->Offers().TryShowSpecialOfferPopup(false, "HomeButton");
}

std::optional<BundleModel> SpecialOffers::GetHighestPriorityVisibleSpecialOffer(bool automaticOnly) const {
  const std::vector<BundleModel>* visible = _shop.VisibleProducts();
  if (!visible || !_shop.ReceivedProducts()) return std::nullopt;
  // The search runs on a copy, so the best pointer stays valid during the record calls; the result
  // is copied out before the list goes.
  const std::vector<BundleModel> products = *visible;
  const BundleModel* best = nullptr;
  for (const BundleModel& bundle : products) {
    if (!ShopManager::IsSpecialPack(&bundle) && !bundle.isPayerCustomBundle) continue;
    if (!Records::IsSpecialOfferActive(bundle.id)) continue;
    if (automaticOnly && !CanAutomaticallyPresentOffer(bundle.id)) continue;
    // Only a strictly higher priority replaces the best one, so on a tie the product that comes
    // first in the shop is kept.
    if (!best || GetOfferPriority(bundle) > GetOfferPriority(*best)) best = &bundle;
  }
  return best ? std::optional(*best) : std::nullopt;
}

int SpecialOffers::GetOfferPriority(const BundleModel& bundle) {
  if (const MetaData* entry = GetProductMetaData(bundle.id)) return entry->priority;
  if (const PayerCustomBundle* payer = GetConfiguredPayerCustomBundle(bundle.id)) return payer->priority;
  return 0;
}

// Restrains the hint offer alone; other offers pass at once. The need is tested again because
// balances may have changed since the window opened. With a 24 hour popup gap, an offer shown 10
// hours ago holds it back, while no earlier showing at all lets it through.
bool SpecialOffers::CanAutomaticallyPresentOffer(std::string_view productId) const {
  const OfferPersonalizationConfig* policy = EnabledPersonalization();
  const MetaData* entry = GetProductMetaData(productId);
  if (!policy || !entry || entry->specialOfferType != SpecialOfferType::PersonalizedHint) return true;
  if (!HasPersonalizedResourceNeed(policy)) return false;
  const std::int64_t now = Now();
  if (!PersonalizedOfferEligibility::HasElapsed(Records::GetLastOfferShownTimestamp(), policy->minimumHoursSincePopup,
                                                now))
    return false;
  return PersonalizedOfferEligibility::HasElapsed(Records::GetLastCompletedPurchaseTimestamp(),
                                                  policy->minimumHoursSincePurchase, now);
}

bool SpecialOffers::HasPersonalizedResourceNeed(const OfferPersonalizationConfig* policy) const {
  const auto& wiring = _shop.GetWiring();
  if (!wiring.coinResourceVariable || !wiring.hintResourceVariable) return false;
  return PersonalizedOfferEligibility::HasCurrentNeed(policy, GetResourceBalance(wiring.coinResourceVariable),
                                                      GetResourceBalance(wiring.hintResourceVariable));
}

void SpecialOffers::TryFulfillPendingSpecialOfferRequest() {
  if (!_pendingSpecialOfferRequest || !ShopManager::IsShopInitialized()) return;
  // Cleared before the scene is looked at, so a kept request is answered or dropped once and
  // cannot come back on a later call.
  _pendingSpecialOfferRequest = false;
  // A request found outside the menu is dropped.
  if (Scenes::Active().name == "Menu") ShowSpecialOfferPopup();
}

void SpecialOffers::OnOfferPopupShown(const Game::OfferStateEventData& context) {
  // Other lifecycle events can arrive through the same payload type, so anything but a showing
  // with a product id is ignored.
  if (context.eventType != OfferLifecycleEventType::Shown || context.productId.empty()) return;
  const auto& wiring = _shop.GetWiring();
  // The balances are stored with the showing, as they stood when the popup came up.
  Records::RecordOfferPopupShown(context.productId, GetResourceBalance(wiring.coinResourceVariable),
                                 GetResourceBalance(wiring.hintResourceVariable));
}

// For tests and the editor.

void SpecialOffers::SetForceStarterPackExpire() {
  const ProductModel* starter = FindSpecialOfferProduct(SpecialOfferType::Starter);
  if (!starter) {
    MyDebug::LogWarning("Cannot expire Starter: its SKU is not in the current catalog.");
    return;
  }
  // One tick in the past is enough for the window to count as over, and the usual expiry check
  // then does the closing.
  Records::SetExpireTime(starter->id, Now() - 1);
  _shop.RefreshCatalogAfterOfferStateChange();
}

void SpecialOffers::SetStarterCooldownElapsedForDebug() {
  Records::SetSpecialOfferCooldownElapsedForDebug(StarterPackId);
}

void SpecialOffers::SetRescueCooldownElapsedForDebug() {
  Records::SetSpecialOfferCooldownElapsedForDebug(RescuePackId);
}

void SpecialOffers::LogSpecialOfferState() const {
  // The engine's formats, which write flags as "True" and "False".
  MyDebug::Info("{}", Format("[SpecialOffer] journeyLevel={0} shownThisSession={1} initialized={2} scene={3}",
                             CurrentJourneyLevel(), _hasShownSpecialPopupThisSession, ShopManager::IsShopInitialized(),
                             Scenes::Active().name));
  const std::int64_t now = Now();
  for (const MetaData* entry : GetConfiguredSpecialOffers()) {
    const MetaData offer = *entry;
    // The records are loaded before the direct lookup, and the found record is copied below so
    // that later record calls cannot change what is logged.
    Records::Load();
    const ProductMetaData* found = Records::FindRecord(offer.id);
    if (!found) {
      MyDebug::Info("[SpecialOffer] {}: no record yet", offer.id);
      continue;
    }
    const ProductMetaData record = *found;
    MyDebug::Info("{}",
                  Format("[SpecialOffer] {0} active={1} purchased={2} impressions={3}/{4} charged={5} "
                         "lifetimeWindows={6} reason={7} expiresIn={8} cooldownLeft={9}",
                         offer.id, Records::IsWindowActive(record, now), record.isPurchased,
                         record.popupImpressionsInCurrentWindow, std::max(1, offer.maxPopupImpressionsPerWindow),
                         record.isWindowCharged, record.lifetimeWindowCount, record.triggerReason,
                         TimeLeft(record.expirationTimestamp, now), TimeLeft(record.cooldownUntilTimestamp, now)));
  }
}

void SpecialOffers::Reset() {
  _pendingSpecialOfferRequest = false;
  // Below any real level, so the first level start after a reset is taken as new whatever level
  // the player is on.
  _pendingStarterLevel = _lastStarterLevelStartSeen = -1;
  _hasShownSpecialPopupThisSession = false;
  _shortageContextualRequest = false;
  _specialShownThisSession.clear();
}

}  // namespace Brackenhold::Meta::Shop
