/*
 * Turns the configured catalogue into the list of products the shop shows, and publishes it
 * through shared variables and events. Configured items are checked and converted, offered to the
 * store, merged with its prices, then filtered by purchase records, offer windows and the player's
 * progress. The unfiltered products are kept, so that a changed offer, setting or eligibility
 * repeats only the filtering. A failed start clears the published list and tries again later,
 * unless the received configuration disables the shop. State that static callers read lives
 * outside the manager, which must have created its icon helper before it builds a catalogue.
 */
#include "meta/shop/services/catalog/shop_manager.h"

#include <algorithm>
#include <stdexcept>

#include "ads/ads_prefs.h"
#include "backend/data/config/economy_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "backend/data/config/shop_config.h"
#include "backend/data/config/special_offers_config.h"
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/logging/my_debug.h"
#include "game/language/language_events.h"
#include "game/menu/menu_events.h"
#include "game/modes/journey_level_result_signals.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_shortage.h"
#include "meta/shop/catalog/payout_helper_utils.h"
#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/catalog/shop_extra_product_eligibility.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/services/catalog/shop_sprites.h"
#include "meta/shop/services/offers/offer_eligibility.h"
#include "meta/shop/services/offers/offer_popup_events.h"
#include "platform/device.h"

namespace Brackenhold::Meta::Shop {
namespace {

using Pelm::Config::ShopConfigPrefs;
namespace Records = ShopPurchaseRecordHandler;

/// What lasts for the run, whichever manager is registered.
struct ShopState {
  // Taken over by each manager on creation, and cleared on destruction only by the manager that
  // still holds it.
  Handle<ShopManager> instance;
  bool isShopInitialized = false;
  // The answer used by the last filtering. The check each second compares a fresh answer with this
  // one to see whether the list must be built again.
  bool canShowExtraProductsForCurrentPlayer = false;
  ShopExtraDisplayMode currentExtraDisplayMode = ShopExtraDisplayMode::AllVisible;
  /// The texts of each item as remote configuration gave them, by sku.
  std::map<std::string, std::vector<Localozation>, std::less<>> remoteConfigLocalizations;
  /// One entry per catalogue product with only its id, price and currency.
  std::vector<ProductModel> remoteCatalogCache;
};

PerRun<ShopState> shopState;

constexpr float kFirstRetryDelaySeconds = 3;
constexpr float kLongestRetryDelaySeconds = 300;
constexpr double kRemoteConfigWaitSeconds = 10;
constexpr std::string_view kPelmService = "Pelm";

/// The configuration's campaign item, while its window is open.
const Item* OpenCampaignItem() {
  // Both ends of the window belong to it: at exactly the start or end tick the item is still
  // offered. A start or end that does not parse counts as no open window. The result points into
  // the configuration, so it is for use at once and not for keeping.
  const auto& campaign = Pelm::Config::SpecialOffersPrefs::CurrentInstance().occasionalSpecialOffersData;
  if (!campaign.enabled) return nullptr;
  const std::optional<DateTime> start = DateTime::Parse(campaign.startTime, TimeKind::Utc);
  const std::optional<DateTime> end = DateTime::Parse(campaign.endTime, TimeKind::Utc);
  if (!start || !end) return nullptr;
  const std::int64_t now = DateTime::UtcNow().Ticks();
  return now >= start->ToUtc().Ticks() && now <= end->ToUtc().Ticks() ? &campaign.item : nullptr;
}

/// The alternative catalogue when it holds an item, else the shop's own.
const std::vector<Item>& ChosenItems() {
  // The alternative replaces the shop's own catalogue and is not merged with it: with 2
  // alternative items and 10 ordinary ones, 2 are offered. One that is present but empty falls
  // back to the ordinary catalogue.
  const auto& alternative = Pelm::Config::EconomyPrefs::CurrentInstance().catalogAlternative;
  if (alternative && !alternative->items.empty()) return alternative->items;
  return ShopConfigPrefs::CurrentInstance().catalog.items;
}

// In these two modes a product marked as extra can be held back; in the others the eligibility of
// the player changes nothing in the list.
bool IsExtraMode(ShopExtraDisplayMode mode) {
  return mode == ShopExtraDisplayMode::CollapsedWithSeeMore || mode == ShopExtraDisplayMode::UnlockByEligibility;
}

// Shared by products and bundles, which both have payouts. Null, an empty payout list, or no-ads
// together with anything else answers false.
template <class Product>
bool IsNoAdsOnly(const Product* product) {
  return product && product->payouts.size() == 1 && ShopManager::IsNoAdsPayout(product->payouts[0].subType);
}

// Describes a catalogue product to the store. The consumable flag follows the type that ProductOf
// chose, so a change there also changes how the store is asked to sell it.
Platform::StoreProduct StoreProductOf(const ProductModel& product) {
  Platform::StoreProduct asked{.id = product.id,
                               .price = product.price,
                               .currency = product.currency,
                               .consumable = product.type == ProductType::Consumable};
  for (const Localozation& texts : product.localizations) asked.titles.emplace_back(texts.language, texts.title);
  // With no localised title, the item's plain name is sent as the English one, so the list of
  // titles is not empty.
  if (asked.titles.empty()) asked.titles.emplace_back("en", product.title);
  return asked;
}

// Both the payout's type and its name must say coin: a coin entry that came as an inventory item
// does not count.
bool IsCoinCurrency(const Payouts& payout) {
  return payout.payoutType == PayoutType::Currency &&
         PayoutHelperUtils::GetPayoutType(payout.subType) == ShopCatalogType::Coin;
}

}  // namespace

// Answers true once, on the first call that finds the shop ready. For the calls false, true, true
// the answers are false, true, false. Losing readiness afterwards does not by itself allow another
// true, because the raised mark stays set.
bool ShopInitializationGate::TryRaise(bool ready) {
  IsReady = ready;
  if (!ready || _readyEventRaised) return false;
  _readyEventRaised = true;
  return true;
}

ShopManager::ShopManager(Wiring wiring) : _wiring(std::move(wiring)), _offers(*this) {}

ShopManager::Wiring ShopManager::GameWiring() {
  using Game::ResourceType;
  std::vector<const Game::ResourceDefinition*> definitions;
  for (const ResourceType type : {ResourceType::Coin, ResourceType::Heart, ResourceType::Hint,
                                  ResourceType::RemoveLetter, ResourceType::SkipLevel})
    definitions.push_back(&Game::DefinitionOf(type));
  return {.resourceDefinitions = std::move(definitions),
          .shopSpriteDataBase = &ShopSprites(),
          .playerLevelInfoVariable = &*Game::playerLevelInfoVariable,
          .coinResourceVariable = &Game::VariableOf(ResourceType::Coin),
          .hintResourceVariable = &Game::VariableOf(ResourceType::Hint),
          .removeLetterResourceVariable = &Game::VariableOf(ResourceType::RemoveLetter),
          .statsVariable = &*Game::statsVariable,
          .requestShowSpecialOfferGameEvent = &*Game::requestToShowSpecialOffer,
          .loadLevelGameEvent = &*Game::loadLevelGameEvent,
          .onOfferStateChanged = &*Game::offerStateChangedGameEvent,
          .onOfferPopupShown = &*offerPopupShownGameEvent};
}

ShopManager::~ShopManager() = default;

ShopManager* ShopManager::Instance() { return shopState->instance.Get(); }

bool ShopManager::IsShopInitialized() { return shopState->isShopInitialized; }

bool ShopManager::CanShowExtraProductsForCurrentPlayer() { return shopState->canShowExtraProductsForCurrentPlayer; }

ShopExtraDisplayMode ShopManager::CurrentExtraDisplayMode() { return shopState->currentExtraDisplayMode; }

void ShopManager::OnCreated() {
  shopState->instance = this;
  Listen(this, *Game::onLanguageChangedEvent, &ShopManager::OnLanguageChanged);
  // These listeners hear their events while the manager is active.
  if (_wiring.requestShowSpecialOfferGameEvent)
    Listen(this, *_wiring.requestShowSpecialOfferGameEvent, [this] { _offers.ShowSpecialOfferPopup(); });
  // A wiring without this event is allowed; its listener is then left out.
  if (_wiring.onOfferPopupShown)
    Listen(this, *_wiring.onOfferPopupShown,
           [this](const Game::OfferStateEventData& data) { _offers.OnOfferPopupShown(data); });
  if (_wiring.loadLevelGameEvent)
    Listen(this, *_wiring.loadLevelGameEvent,
           [this](const Game::LoadLevelDataModel& level) { _offers.OnLevelLoaded(level); });
  // Building the catalogue dereferences this helper, and activation can build it straight away, so
  // it has to exist by the end of creation.
  _payoutIconHelper = std::make_unique<PayoutIconHelper>(_wiring.resourceDefinitions, _wiring.shopSpriteDataBase);
}

// Pairs with OnDeactivated: each signal added here is removed there, so that activating again does
// not leave the same signal with two entries for this manager.
void ShopManager::OnActivated() {
  Game::ResourceShortageSignals::OnShortage->Add(
      {this, [this](const Game::ResourceShortageContext& context) { _offers.OnResourceShortage(context); }});
  Game::JourneyLevelResultSignals::OnResultPresented->Add(
      {this,
       [this](const Game::JourneyLevelResultContext& context) { _offers.OnJourneyLevelResultPresented(context); }});
  Scenes::Loaded().Add({this, &ShopManager::OnSceneLoaded});
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &ShopManager::OnRemoteConfigFilled});
  // The listeners are in place before this call, which may start the shop at once. If the
  // configuration has not come yet, either its event or the end of the wait starts the shop later.
  TryInitialization();
  StartRoutine(LookAtTheClockEverySecond());
}

void ShopManager::OnDeactivated() {
  if (_remoteConfigWaitRoutine) StopRoutine(_remoteConfigWaitRoutine);
  if (_initRetryRoutine) StopRoutine(_initRetryRoutine);
  // The store's answer to a start under way is not heard any more, so a later activation starts again.
  _isInitializing = false;
  Game::ResourceShortageSignals::OnShortage->RemoveAllOf(this);
  Game::JourneyLevelResultSignals::OnResultPresented->RemoveAllOf(this);
  Scenes::Loaded().RemoveAllOf(this);
  Pelm::Config::RemoteConfigController::OnDataFill->RemoveAllOf(this);
}

void ShopManager::OnDestroyed() {
  MyDebug::Verbose("ShopManager: handler destroyed");
  // A newer manager may have registered itself already. The shared state then belongs to that one,
  // and clearing it here would make a working shop look uninitialised.
  if (shopState->instance.Get() != this) return;
  shopState->instance = nullptr;
  shopState->isShopInitialized = false;
  shopState->canShowExtraProductsForCurrentPlayer = false;
  shopState->currentExtraDisplayMode = ShopExtraDisplayMode::AllVisible;
  _shopInitializationGate.Reset();
  _offers.SetSpecialOfferAvailability(false);
}

Routine ShopManager::LookAtTheClockEverySecond() {
  while (true) {
    // The delay is worked out anew on each pass, so the time spent in the checks below does not
    // add up to a drift against the wall clock.
    co_await DelayRealtime(SecondsUntilTheNextWallClockSecond());
    _offers.CheckForProductExpireTime();
    CheckForExtraProductEligibilityChange();
  }
}

Platform::IStore* ShopManager::Store() { return FindService<Platform::IStore>(); }

// A ready store is not enough: the filtered list must exist too. An empty list counts as existing,
// so a shop with nothing to show is still initialised.
bool ShopManager::IsInitialized() const {
  const Platform::IStore* store = Store();
  return store && store->IsInitialized() && _validatedProducts.has_value();
}

void ShopManager::TryInitialization() {
  if (Pelm::Config::RemoteConfigController::DataFilledOnce()) {
    Initialize();
  } else {
    // Starts the fallback for a configuration that does not arrive. The handle is kept so that its
    // arrival, or deactivation, can cancel the wait.
    _remoteConfigWaitRoutine = StartRoutine(WaitForRemoteConfigThenInitialize());
  }
}

// Can be reached from the first try, the configuration's arrival, the end of the wait and a retry.
// The two checks at the top make these overlapping calls harmless: one start runs at a time, and a
// finished one is not repeated.
void ShopManager::Initialize() {
  if (IsInitialized()) {
    MyDebug::Verbose("ShopManager: Already initialized, skipping");
    return;
  }
  if (_isInitializing) {
    MyDebug::Verbose("ShopManager: Already initializing, skipping");
    return;
  }
  const auto& config = ShopConfigPrefs::CurrentInstance();
  const std::string sdk = config.sdk;
  MyDebug::Verbose("ShopManager Initialize");
  if (!config.enable) {
    const std::string message = Format("ShopConfig disabled (enable={0})", config.enable);
    MyDebug::Info("ShopManager: {}", message);
    // This goes through the ordinary failure path, which decides whether to try again. A disabling
    // value in the stored configuration is not final until the remote one has been received.
    OnInitializeFailed(message, sdk);
    return;
  }
  Platform::IStore* store = Store();
  if (!store) {
    OnInitializeFailed("No store to sell the products", sdk);
    return;
  }
  // Set before the store is asked, because the answer clears it. If the store answered within the
  // call, setting it afterwards would leave the manager waiting for a start that is already over.
  _isInitializing = true;
  std::vector<ProductModel> catalog = GetRemoteCatalog().models;
  std::vector<Platform::StoreProduct> asked;
  // The store's descriptions are made before the callback takes the catalogue by move; after that
  // the local list must not be read.
  for (const ProductModel& product : catalog) asked.push_back(StoreProductOf(product));
  store->Initialize(sdk, std::move(asked),
                    [self = Handle<ShopManager>(this), catalog = std::move(catalog), sdk](
                        std::optional<std::string> error, std::vector<Platform::StoreProduct> sold) {
                      // The answer may come after the manager is gone or switched off, hence the
                      // handle and the check. It is then dropped, and OnDeactivated has already
                      // cleared the mark of a start under way.
                      if (ShopManager* shop = self.Get(); shop && shop->IsActiveAndEnabled())
                        shop->OnStoreAnswered(error, sold, catalog, sdk);
                    });
}

void ShopManager::OnStoreAnswered(const std::optional<std::string>& error,
                                  const std::vector<Platform::StoreProduct>& sold,
                                  const std::vector<ProductModel>& catalog, const std::string& sdk) {
  if (error) {
    OnInitializeFailed(*error, sdk);
    return;
  }
  // The catalogue's products that the store sells, at the store's prices.
  std::vector<ProductModel> received;
  // Walks the catalogue and not the store's answer, so the configured order is kept and a product
  // the store did not return is left out. With A, B, C in the catalogue and C, A sold, the result
  // is A, C.
  for (const ProductModel& product : catalog) {
    const auto found = std::ranges::find(sold, product.id, &Platform::StoreProduct::id);
    if (found == sold.end()) continue;
    ProductModel& kept = received.emplace_back(product);
    // An empty price or currency from the store leaves the configured one in place. The two are
    // decided separately, so one can come from each source.
    if (!found->price.empty()) kept.price = found->price;
    if (!found->currency.empty()) kept.currency = found->currency;
  }
  // The products go first: OnInitialized may publish readiness and fulfil a waiting offer request,
  // and both depend on the filtered list made here.
  OnProductsReceived(std::move(received));
  OnInitialized();
}

Routine ShopManager::WaitForRemoteConfigThenInitialize() {
  co_await Delay(kRemoteConfigWaitSeconds);
  // The state may have changed during the wait, so it is asked again before starting with the
  // configuration at hand.
  if (IsInitialized() || _isInitializing) co_return;
  MyDebug::Verbose("ShopManager: Remote config wait timed out, initializing with cached data");
  Initialize();
}

Routine ShopManager::RetryInitializationAfterDelay(float delay) {
  co_await Delay(delay);
  // Forgotten before the new try, which can fail at once and store the handle of the next retry.
  // Clearing it afterwards would lose that handle, and deactivation could no longer stop the
  // routine.
  _initRetryRoutine = nullptr;
  TryInitialization();
}

// The wait has served its purpose, so it is stopped first. A shop that is already running, or
// starting, is not started again by a later arrival of configuration.
void ShopManager::OnRemoteConfigFilled() {
  if (_remoteConfigWaitRoutine) {
    StopRoutine(_remoteConfigWaitRoutine);
    _remoteConfigWaitRoutine = nullptr;
  }
  if (!IsInitialized() && !_isInitializing) Initialize();
}

// Throws on the first fault found, and GetRemoteCatalog catches it for each item, so one bad item
// does not cost the others. The price model checked here is dereferenced by ProductOf without
// another check.
void ShopManager::ValidateItem(const Item* item) {
  if (!item || item->sku.empty())
    throw std::invalid_argument("ShopHandler: Item is null or SKU is empty, skipping item.");
  const auto fault = [item](std::string_view message) {
    return std::invalid_argument(std::string(message) + ToJsonText(*item));
  };
  if (item->localizations.empty()) throw fault("ShopHandler: Item has no localizations, skipping item - ");
  if (!item->price_model) throw fault("ShopHandler: Item has no price model, skipping item - ");
  if (!item->normal_item && item->inventory_items.empty() && item->virtual_currencies.empty())
    throw fault("ShopHandler: Item has no payouts, skipping item - ");
}

// The order is fixed: the normal item, then inventory items, then currencies. It matters where a
// first match is taken, as when the icon is chosen by the first coin payout. A normal item with a
// quantity of 0 or less adds nothing.
std::vector<Payouts> ShopManager::PayoutsOf(const Item& item, const PayoutIconHelper& icons) {
  std::vector<Payouts> payouts;
  if (item.normal_item && item.normal_item->Quantity > 0)
    payouts.push_back({.quantity = item.normal_item->Quantity, .payoutType = PayoutType::Other});
  const auto add = [&](PayoutType type, const std::string& name, int quantity) {
    payouts.push_back({.quantity = quantity, .payoutType = type, .icon = icons.GetPayoutIcon(name), .subType = name});
  };
  for (const InventoryItem& entry : item.inventory_items) add(PayoutType::Item, entry.Name, entry.Quantity);
  for (const VirtualCurrencyItem& entry : item.virtual_currencies)
    add(PayoutType::Currency, entry.Name, entry.Quantity);
  return payouts;
}

// Expects an item that has passed ValidateItem. A disabled item still becomes a product, marked
// unavailable, and is left out later by the filtering.
ProductModel ShopManager::ProductOf(const Item& item, std::vector<Payouts> payouts) {
  ProductModel product{.id = item.sku,
                       .title = item.name,
                       .description = item.description,
                       // As the catalogue wrote it, so that "290000.00000" keeps its scale.
                       .price = item.price_model->amount,
                       .currency = item.price_model->currency,
                       .isAvailable = item.enabled,
                       .payouts = std::move(payouts)};
  for (const Item::Localization& texts : item.localizations)
    product.localizations.push_back({texts.language, texts.title, texts.description, texts.tagline});
  const bool apple = Platform::IsIPhone();
  // Only a product that pays out nothing but no-ads is non-consumable, and only on an iPhone. A
  // bundle of no-ads and coins stays consumable there, since its coins can be bought again.
  product.type = apple && IsNoAdsOnly(&product) ? ProductType::NonConsumable : ProductType::Consumable;
  return product;
}

// Besides returning the catalogue, this refreshes the texts and prices by which received products
// are corrected. The list holds pointers into the configuration, so they are used up within this
// call.
ProductCatalog ShopManager::GetRemoteCatalog() {
  ProductCatalog catalog;
  std::vector<const Item*> items;
  for (const Item& item : ChosenItems()) items.push_back(&item);
  // For this build only: the stored configuration stays as it is.
  if (const Item* campaign = OpenCampaignItem()) items.push_back(campaign);

  for (const Item* item : items) {
    try {
      ValidateItem(item);
    } catch (const std::invalid_argument& error) {
      MyDebug::LogException(error);
      // The fault is logged and the item is left out; the rest of the catalogue is still built.
      continue;
    }
    ProductModel product = ProductOf(*item, PayoutsOf(*item, *_payoutIconHelper));
    if (!product.localizations.empty()) shopState->remoteConfigLocalizations[product.id] = product.localizations;
    catalog.models.push_back(std::move(product));
  }

  // Emptied first, so that prices of items no longer in the catalogue do not linger. The texts
  // above are only overwritten by id, and those of earlier items stay.
  shopState->remoteCatalogCache.clear();
  for (const ProductModel& product : catalog.models)
    shopState->remoteCatalogCache.push_back({.id = product.id, .price = product.price, .currency = product.currency});
  return catalog;
}

void ShopManager::OnProductsReceived(std::vector<ProductModel> productModels) {
  // Texts and prices are corrected before the copy below is kept. Later filterings start from that
  // copy and do not repeat these two steps.
  RestoreRemoteConfigLocalizations(productModels);
  ReplacePriceAndCurrencyFromRemoteConfig(productModels);
  _originalProductModels = productModels;
  _unverifiedProducts = ProductModelAdopter::Adopt(productModels);
  // Last, because it takes the list by move; the two lines above still need it.
  ValidateProductCatalogs(std::move(productModels));
}

void ShopManager::RestoreRemoteConfigLocalizations(std::vector<ProductModel>& productModels) {
  for (ProductModel& product : productModels) {
    if (product.id.empty()) continue;
    const auto entry = shopState->remoteConfigLocalizations.find(product.id);
    // A product without an entry keeps the texts it came with.
    if (entry == shopState->remoteConfigLocalizations.end()) {
      MyDebug::LogWarning("No remote config localizations found for product '{}'. Product will use SDK localizations.",
                          product.id);
    } else if (!entry->second.empty()) {
      MyDebug::Verbose("Restoring {} localizations for product '{}' from remote config", entry->second.size(),
                       product.id);
      product.localizations = entry->second;
    }
  }
}

// Works only when the configuration asks for it, and then wins over the store: a product sold at
// 4.99 but configured at 3.99 shows 3.99. An empty configured price or currency leaves the
// received one.
void ShopManager::ReplacePriceAndCurrencyFromRemoteConfig(std::vector<ProductModel>& productModels) {
  const auto& cache = shopState->remoteCatalogCache;
  if (productModels.empty() || !ShopConfigPrefs::CurrentInstance().overridePricesAndCurrencies || cache.empty()) return;
  for (ProductModel& product : productModels) {
    if (product.id.empty()) continue;
    const auto cached = std::ranges::find(cache, product.id, &ProductModel::id);
    if (cached == cache.end()) continue;
    if (!cached->price.empty()) product.price = cached->price;
    if (!cached->currency.empty()) product.currency = cached->currency;
  }
}

// Decides what is on sale and publishes it. It takes its own copy of the products because callers
// pass the kept originals, which must survive for the next run. It can run many times, so
// everything it decides is read afresh from the records and the configuration.
void ShopManager::ValidateProductCatalogs(std::vector<ProductModel> products) {
  MyDebug::Verbose(" ValidateProductCatalogs {}", products.size());
  // The saved offer states are brought into line before the selection and the loop below read
  // them.
  _offers.ReconcileManagedSpecialOfferStates();
  _offers.ReconcilePayerCustomOfferStates();

  std::vector<BundleModel> validated;
  // The ads-removed setting is owned too: a restore onto a new phone brings it, and not this phone's records of what
  // was bought.
  const bool hasNoAds = Ads::AdsPrefs::IsAdPurchased() || HasPurchasedNoAdsEntitlement(products);
  // Stored before the loop, which reads both this answer and the display mode back through the
  // static getters. The check each second then compares against the same values that shaped this
  // list.
  shopState->canShowExtraProductsForCurrentPlayer = CanCurrentPlayerShowExtraProducts();
  const auto& config = ShopConfigPrefs::CurrentInstance();
  shopState->currentExtraDisplayMode = config.extraDisplayMode;
  // An active managed offer takes precedence: no personal bundle is then selected, and the
  // configured ones are all left out.
  const PayerCustomBundle* selected =
      SpecialOffers::HasActiveManagedSpecialOffer() ? nullptr : SpecialOffers::GetActivePayerCustomBundle();

  for (const ProductModel& product : products) {
    if (!product.isAvailable) continue;
    const bool isSelected = PayerCustomBundleEligibility::IsSelectedBundle(product.id, selected);
    // A bundle configured for particular payers appears only while it is the selected one. A
    // product outside that configuration passes on to the ordinary rules.
    if (!isSelected && PayerCustomBundleEligibility::IsConfiguredBundle(product.id, &config.payerCustomBundles))
      continue;

    const MetaData* entry = SpecialOffers::GetProductMetaData(product.id);
    // A product without metadata is treated as always visible, and the purchase and window rules
    // further down do not apply to it.
    const ShopItemVisibility visibility = entry ? entry->visibility : ShopItemVisibility::AlwaysVisible;
    // The selected personal bundle is exempt, so it can show even if its metadata marks it as
    // extra and the player is not yet eligible.
    if (!isSelected && visibility == ShopItemVisibility::Extra && IsExtraMode(CurrentExtraDisplayMode()) &&
        !CanShowExtraProductsForCurrentPlayer()) {
      MyDebug::Verbose("Hiding extra shop product until eligibility is met: {}", product.id);
      continue;
    }
    if (ShouldSkipPurchasedNoAdsProduct(product, hasNoAds)) continue;

    BundleModel bundle(product, Sprite());
    if (isSelected) {
      bundle.isPayerCustomBundle = true;
      bundle.expirationTimestamp = Records::GetProductExpirationTimestamp(product.id);
    }
    if (entry) {
      // Applies to the selected bundle too: once bought, a one-time product leaves the list.
      if (entry->isOneTimePurchase && Records::IsProductPurchased(product.id)) continue;
      if (SpecialOffers::IsManagedSpecialOffer(entry)) {
        // Expiry is checked before any attempt to open a window, so that an offer whose time is
        // over is closed and not started again in this pass.
        if (Records::IsProductExpired(product.id)) {
          Records::CloseSpecialOffer(product.id);
          continue;
        }
        if (Records::IsTiggered(product.id) && !Records::IsSpecialOfferActive(product.id) &&
            !Records::IsSpecialOfferQueued(product.id) && !Records::IsSpecialOfferPaused(product.id))
          Records::TryStartSpecialOfferWindow(product.id, entry, SpecialOfferTriggerReason::CoinShortage,
                                              CurrentJourneyLevel());
        // Asked again after the attempt above, which may not have opened the window. Queued and
        // paused offers are also left out here, while their records are kept for later.
        if (!Records::IsSpecialOfferActive(product.id)) continue;
        bundle.expirationTimestamp = Records::GetProductExpirationTimestamp(product.id);
      } else if (entry->hours > 0) {
        // A plain timed sale: its window starts when the shop first lists it.
        if (Records::IsProductExpired(product.id) || !Records::IsTiggered(product.id)) continue;
        std::int64_t expiry = Records::GetProductExpirationTimestamp(product.id);
        // An end below 1 means that none has been recorded. With 24 hours configured, the first
        // listing stores now plus 24 hours, and later runs read that same end, so filtering again
        // does not prolong the sale.
        if (expiry < 1) {
          expiry = Records::SafeAddTicks(DateTime::UtcNow().Ticks(), Records::HoursInTicks(entry->hours));
          Records::SetExpireTime(product.id, expiry);
        }
        bundle.expirationTimestamp = expiry;
      }
    }
    validated.push_back(std::move(bundle));
  }

  SetProductIconsByQuantity(validated);
  SetProductBundleMode(validated);
  // Kept before the offers and the readiness check below, since both look at this list. Icons and
  // card kinds are set earlier, so that what is published is complete.
  _validatedProducts = std::move(validated);
  _offers.UpdateSpecialOfferAvailability();
  shopItemsVariable->SetValue({.Items = *_validatedProducts});
  TryPublishShopInitializedEvent();
  const ShopSpecialContent content = CreateShopSpecialContent(&*_validatedProducts);
  // Compared before the new value is set; afterwards the two would be equal and the event would
  // not be raised.
  const bool contentChanged = shopSpecialContentTypeVariable->Value() != content;
  shopSpecialContentTypeVariable->SetValue(content);
  if (contentChanged) shopSpecialContentGameEvent->Raise(content);
  onShopItemsInitialized->Raise(&*shopItemsVariable);
  // Comes last, when the list, its content kind and the events are out, so that an offer waiting
  // to be shown meets a shop that is up to date.
  _offers.TryFulfillPendingSpecialOfferRequest();
}

void ShopManager::OnInitialized() {
  _isInitializing = false;
  // A success ends the run of failures, so the next one starts again from the short delay.
  _initRetryDelaySeconds = kFirstRetryDelaySeconds;
  TryPublishShopInitializedEvent();
  _offers.UpdateSpecialOfferAvailability();
  _offers.TryFulfillPendingSpecialOfferRequest();
}

// Called both after filtering and after the store's start, whichever completes readiness first.
// The gate keeps the second call from raising the event again, and the shared flag follows
// readiness either way.
void ShopManager::TryPublishShopInitializedEvent() {
  const Platform::IStore* store = Store();
  const bool ready = store && store->IsInitialized() && _validatedProducts.has_value();
  if (!_shopInitializationGate.TryRaise(ready)) {
    shopState->isShopInitialized = ready;
    return;
  }
  shopState->isShopInitialized = true;
  onShopInitializedEvent->Raise(true);
  // The menu may have been loaded before the shop was ready, so the offers that belong to entering
  // it are tried now.
  if (Scenes::Active().name == "Menu") {
    _offers.TryArmHintOffer(SpecialOfferTriggerReason::MenuEntry);
    _offers.TryTriggerPayerCustomOffer(SpecialOfferTriggerReason::MenuEntry);
  }
}

// Brings the shop to a state in which nothing is sold. The gate is reset, so that a later success
// announces itself again, and listeners get an empty list before they hear of the failure.
void ShopManager::OnInitializeFailed(const std::string& error, const std::string& sdk) {
  if (sdk == kPelmService) {
    MyDebug::Verbose("ShopManager: {} initialization failed: {}", sdk, error);
  } else {
    MyDebug::Info("ShopManager: {} initialization failed: {}", sdk, error);
  }
  _isInitializing = false;
  shopState->isShopInitialized = false;
  _shopInitializationGate.Reset();
  _offers.SetSpecialOfferAvailability(false);
  shopItemsVariable->SetValue({});
  onShopInitializedEvent->Raise(false);

  // A configuration that has arrived and disables the shop ends the retries. Before it has
  // arrived, the stored one may be out of date, so trying goes on.
  const bool disabledForGood =
      Pelm::Config::RemoteConfigController::DataFilledOnce() && !ShopConfigPrefs::CurrentInstance().enable;
  if (disabledForGood) return;
  _initRetryRoutine = StartRoutine(RetryInitializationAfterDelay(_initRetryDelaySeconds));
  // Doubles for the next failure up to the limit: 3, 6, 12, 24, 48, 96, 192, then 300 seconds,
  // where 384 would have followed.
  _initRetryDelaySeconds = std::min(2 * _initRetryDelaySeconds, kLongestRetryDelaySeconds);
}

// Does nothing before the first products have come. An empty catalogue leaves the present list
// standing.
void ShopManager::OnLanguageChanged(bool changed) {
  if (!changed || !_originalProductModels || _originalProductModels->empty()) return;
  ProductCatalog catalog = GetRemoteCatalog();
  if (!catalog.models.empty()) OnProductsReceived(std::move(catalog.models));
}

void ShopManager::CheckForExtraProductEligibilityChange() {
  if (!_originalProductModels || _originalProductModels->empty()) return;
  const ShopExtraDisplayMode mode = ShopConfigPrefs::CurrentInstance().extraDisplayMode;
  const bool modeChanged = mode != CurrentExtraDisplayMode();
  // Recomputed each second because purchases and journey progress change during play. Outside the
  // two extra modes a different answer is ignored, which spares a rebuild that would change
  // nothing.
  const bool eligibilityChanged =
      IsExtraMode(mode) && CanCurrentPlayerShowExtraProducts() != CanShowExtraProductsForCurrentPlayer();
  if (modeChanged || eligibilityChanged) ValidateProductCatalogs(*_originalProductModels);
}

// Hands out a copy, so callers can keep or change it freely. It holds no value until products have
// been received, which differs from an empty list.
std::optional<std::vector<BundleModel>> ShopManager::GetAllProductIncludeSpecials(bool includeUnverified) const {
  return includeUnverified ? _unverifiedProducts : _validatedProducts;
}

// Forgets the lists, after which IsInitialized answers false and the shop can be started again.
// The refreshes that work from the original products do nothing until then.
void ShopManager::DeInitialize() {
  MyDebug::Verbose("ShopHandler DeInitialize");
  _unverifiedProducts.reset();
  _validatedProducts.reset();
  _originalProductModels.reset();
  shopState->remoteCatalogCache.clear();
  shopState->remoteConfigLocalizations.clear();
  _isInitializing = false;
  _offers.SetSpecialOfferAvailability(false);
}

void ShopManager::OnSceneLoaded(const Scene& scene) {
  // A restore starts the game again from the intro, and what it wrote of the purchases decides what is sold.
  if (scene.name == "Intro") RefreshCatalogAfterOfferStateChange();
  if (scene.name == "Menu") _offers.OnMenuLoaded();
}

void ShopManager::RefreshCatalogAfterOfferStateChange() {
  // Filters the products already received again, without asking the store. Before the first answer
  // there is nothing to filter.
  if (_originalProductModels && !_originalProductModels->empty()) ValidateProductCatalogs(*_originalProductModels);
}

// Points into the manager's own list, as VisibleProducts does, so the pointer must not be kept:
// the next refresh replaces the contents. Null means that nothing has been received yet.
const std::vector<ProductModel>* ShopManager::ReceivedProducts() const {
  return _originalProductModels ? &*_originalProductModels : nullptr;
}

const std::vector<BundleModel>* ShopManager::VisibleProducts() const {
  return _validatedProducts ? &*_validatedProducts : nullptr;
}

int ShopManager::CurrentJourneyLevel() const {
  // Without the variable the level is 0, as for a player who has not begun the journey.
  return _wiring.playerLevelInfoVariable ? _wiring.playerLevelInfoVariable->Value().CurrentJourneyLevel : 0;
}

// Card kinds, icons and extra products.

void ShopManager::SetProductBundleMode(std::vector<BundleModel>& validatedNormalProducts) {
  // The order of the cases decides. A personal bundle is special whatever it holds. A lone coin
  // payout is a coin pack even if its id says special. Several payouts are special or normal by
  // IsSpecialPack, and a lone no-ads payout gets its own card unless it is special. Whatever
  // remains has no kind.
  for (BundleModel& bundle : validatedNormalProducts) {
    if (bundle.isPayerCustomBundle) {
      bundle.bundleType = BundleType::SpecialBundle;
      continue;
    }
    const size_t count = bundle.payouts.size();
    const ShopCatalogType only =
        count == 1 ? PayoutHelperUtils::GetPayoutType(bundle.payouts[0].subType) : ShopCatalogType::None;
    if (count == 1 && bundle.payouts[0].payoutType == PayoutType::Currency && only == ShopCatalogType::Coin) {
      bundle.bundleType = BundleType::NormalCoinPack;
    } else if (count > 1) {
      bundle.bundleType = IsSpecialPack(&bundle) ? BundleType::SpecialBundle : BundleType::NormalBundlePack;
    } else if (IsSpecialPack(&bundle)) {
      bundle.bundleType = BundleType::SpecialBundle;
    } else {
      bundle.bundleType = count == 1 && only == ShopCatalogType::NoAds ? BundleType::NoAds : BundleType::None;
    }
  }
}

void ShopManager::SetProductIconsByQuantity(std::vector<BundleModel>& validatedNormalProducts) const {
  for (BundleModel& bundle : validatedNormalProducts) {
    // The first coin payout sets the icon: 500 coins with 3 hints uses the icon for 500. A product
    // without coins, or without a matching icon, keeps what it had.
    const auto coins = std::ranges::find_if(bundle.payouts, IsCoinCurrency);
    if (coins == bundle.payouts.end()) {
      MyDebug::Verbose("No coin payout found for product {}, skipping icon assignment.", bundle.id);
      continue;
    }
    if (Sprite icon = _payoutIconHelper->GetBundleIconByCoinQuantity(coins->quantity)) {
      bundle.icon = std::move(icon);
    } else {
      MyDebug::Verbose("No icon found for product {} with coin quantity {}.", bundle.id, coins->quantity);
    }
  }
}

bool ShopManager::IsSpecialPack(const BundleModel* productModel) {
  // A blank id is never special, and the check comes before the metadata is looked up by that id.
  if (!productModel || Text::IsBlank(productModel->id)) return false;
  if (SpecialOffers::IsManagedSpecialOffer(SpecialOffers::GetProductMetaData(productModel->id)) ||
      productModel->isPayerCustomBundle)
    return true;
  const std::vector<std::string> parts = Text::Split(productModel->id, ".");
  // A whole part between dots must match, in any letter case: "shop.special.1" is special,
  // "shop.specials.1" is not.
  return std::ranges::any_of(parts, [](const std::string& part) { return Text::EqualsIgnoreCase(part, "Special"); });
}

// One visible product with an end time is enough to mark the content as special. An end of 0 means
// no window, and a null list gives none.
ShopSpecialContent ShopManager::CreateShopSpecialContent(const std::vector<BundleModel>* visibleProducts) {
  const bool timed = visibleProducts && std::ranges::any_of(*visibleProducts, [](const BundleModel& bundle) {
                       return bundle.expirationTimestamp > 0;
                     });
  return {timed ? SpecialContentType::Special : SpecialContentType::None};
}

bool ShopManager::IsNoAdsPayout(std::string_view payoutSubType) {
  return PayoutHelperUtils::IsNoAdsPayout(payoutSubType) || Text::EqualsIgnoreCase(payoutSubType, "NoAds");
}

bool ShopManager::IsNoAdsOnlyProduct(const ProductModel* product) { return IsNoAdsOnly(product); }

bool ShopManager::IsNoAdsOnlyProduct(const BundleModel* product) { return IsNoAdsOnly(product); }

bool ShopManager::ContainsNoAdsPayout(const ProductModel* product) {
  return product && std::ranges::any_of(product->payouts, [](const Payouts& p) { return IsNoAdsPayout(p.subType); });
}

// Any purchased product with no-ads among its payouts counts, a mixed bundle included, not just
// the one that sells no-ads alone.
bool ShopManager::HasPurchasedNoAdsEntitlement(const std::vector<ProductModel>& products) {
  return std::ranges::any_of(products, [](const ProductModel& product) {
    return ContainsNoAdsPayout(&product) && Records::IsProductPurchased(product.id);
  });
}

bool ShopManager::ShouldSkipPurchasedNoAdsProduct(const ProductModel& product,
                                                  bool hasPurchasedNoAdsEntitlement) const {
  // Ownership hides only the product that pays out nothing else. A bundle of no-ads and coins
  // stays on sale, as its coins are still worth buying.
  if (!hasPurchasedNoAdsEntitlement || !IsNoAdsOnlyProduct(&product)) return false;
  MyDebug::Verbose("Skipping No Ads product because No Ads entitlement is already owned: {}", product.id);
  return true;
}

bool ShopManager::CanCurrentPlayerShowExtraProducts() const {
  const auto& config = ShopConfigPrefs::CurrentInstance();
  // The collapsed mode looks at the number of purchases alone. Otherwise one completed purchase or
  // a sufficient journey level is enough, so a player who has bought something need not reach the
  // level.
  if (config.extraDisplayMode == ShopExtraDisplayMode::CollapsedWithSeeMore)
    return ShopExtraProductEligibility::IsPurchaseCountRequirementMet(Records::GetTotalPurchaseTimes(),
                                                                      config.countPurchaseToShowExtra);
  return Records::HasCompletedAnyPurchase() ||
         ShopExtraProductEligibility::IsJourneyRequirementMet(CurrentJourneyLevel(), config.minLevelJourneyToShowExtra);
}

}  // namespace Brackenhold::Meta::Shop
