// The shop's model: builds the catalogue from remote configuration, hands it to the phone's store, keeps the products
// that the store sells and publishes those that the shop shows, with their card kinds, icons and offer windows. It
// lives on the persistent root, so that it hears the board's levels and the menu alike; its offers are
// `SpecialOffers`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scenes.h"
#include "foundation/events/game_event.h"
#include "game/modes/level_events.h"
#include "game/records/player_level_info.h"
#include "game/records/resource_definition.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/stats_data_variable.h"
#include "game/statistics/stats_events.h"
#include "meta/shop/catalog/bundle_model.h"
#include "meta/shop/catalog/items_response.h"
#include "meta/shop/catalog/payout_icon_helper.h"
#include "meta/shop/catalog/product_model.h"
#include "meta/shop/catalog/shop_special_content.h"
#include "meta/shop/offers/offer_types.h"
#include "meta/shop/services/offers/special_offers.h"
#include "platform/store.h"

namespace Brackenhold::Meta::Shop {

/// The ready event is raised once per readiness: the store is initialised and a validated list exists.
class ShopInitializationGate {
 public:
  bool IsReady = false;

  /// Whether the event may be raised now; marks it raised when it may.
  bool TryRaise(bool ready);
  void Reset() { _readyEventRaised = IsReady = false; }

 private:
  bool _readyEventRaised = false;
};

class ShopManager final : public Component {
 public:
  struct Wiring {
    /// The payouts' icons.
    std::vector<const Game::ResourceDefinition*> resourceDefinitions;
    /// The bundles' icons by coin quantity.
    const ShopSpriteDataBase* shopSpriteDataBase = nullptr;
    /// The current Journey level; 0 without it.
    Game::PlayerLevelInfoVariable* playerLevelInfoVariable = nullptr;
    Game::ResourceVariable* coinResourceVariable = nullptr;
    Game::ResourceVariable* hintResourceVariable = nullptr;
    Game::ResourceVariable* removeLetterResourceVariable = nullptr;
    Game::StatsDataVariable* statsVariable = nullptr;
    /// Asks for the best offer to be presented.
    GameEvent* requestShowSpecialOfferGameEvent = nullptr;
    /// The level starts; optional.
    Game::LoadLevelGameEvent* loadLevelGameEvent = nullptr;
    Game::OfferStateChangedGameEvent* onOfferStateChanged = nullptr;
    /// The popup raises it when it shows an offer.
    Game::OfferStateChangedGameEvent* onOfferPopupShown = nullptr;
  };

  explicit ShopManager(Wiring wiring);
  ~ShopManager() override;

  /// The game's own: its resources and their pictures, its levels and statistics, and the offers' events.
  static Wiring GameWiring();

  /// The manager that registered last, or null.
  static ShopManager* Instance();
  /// The store is initialised and a validated list exists.
  static bool IsShopInitialized();
  /// Whether the extra products were open to the player at the last validation.
  static bool CanShowExtraProductsForCurrentPlayer();
  static ShopExtraDisplayMode CurrentExtraDisplayMode();

  bool IsInitialized() const;
  void TryInitialization();
  void Initialize();
  ProductCatalog GetRemoteCatalog();
  /// Throws `std::invalid_argument` with the reason an item is left out.
  static void ValidateItem(const Item* item);
  void OnProductsReceived(std::vector<ProductModel> productModels);
  static void RestoreRemoteConfigLocalizations(std::vector<ProductModel>& productModels);
  static void ReplacePriceAndCurrencyFromRemoteConfig(std::vector<ProductModel>& productModels);
  void ValidateProductCatalogs(std::vector<ProductModel> products);
  void OnInitialized();
  void OnInitializeFailed(const std::string& error, const std::string& sdk);
  void TryPublishShopInitializedEvent();
  void OnLanguageChanged(bool changed);
  void CheckForExtraProductEligibilityChange();
  /// A copy of every received product (true) or of those shown (false); none before the store has answered.
  std::optional<std::vector<BundleModel>> GetAllProductIncludeSpecials(bool includeUnverified) const;
  void DeInitialize();

  // Card kinds, icons and extra products.

  static void SetProductBundleMode(std::vector<BundleModel>& validatedNormalProducts);
  void SetProductIconsByQuantity(std::vector<BundleModel>& validatedNormalProducts) const;
  static bool IsSpecialPack(const BundleModel* productModel);
  static ShopSpecialContent CreateShopSpecialContent(const std::vector<BundleModel>* visibleProducts);
  static bool IsNoAdsPayout(std::string_view payoutSubType);
  static bool IsNoAdsOnlyProduct(const ProductModel* product);
  static bool IsNoAdsOnlyProduct(const BundleModel* product);
  static bool ContainsNoAdsPayout(const ProductModel* product);
  static bool HasPurchasedNoAdsEntitlement(const std::vector<ProductModel>& products);
  bool ShouldSkipPurchasedNoAdsProduct(const ProductModel& product, bool hasPurchasedNoAdsEntitlement) const;
  bool CanCurrentPlayerShowExtraProducts() const;

  /// Rebuilds the shown products from what the store answered; nothing before it has.
  void RefreshCatalogAfterOfferStateChange();
  /// The products as the store answered with them, or null before it has.
  const std::vector<ProductModel>* ReceivedProducts() const;
  /// The products shown, or null before the first validation.
  const std::vector<BundleModel>* VisibleProducts() const;
  int CurrentJourneyLevel() const;
  const Wiring& GetWiring() const { return _wiring; }
  SpecialOffers& Offers() { return _offers; }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  /// An offer's end and the rules of who sees the extra products wait on the clock: looked at a second after the
  /// start, and at each whole second after it.
  Routine LookAtTheClockEverySecond();

  static Platform::IStore* Store();
  void OnStoreAnswered(const std::optional<std::string>& error, const std::vector<Platform::StoreProduct>& sold,
                       const std::vector<ProductModel>& catalog, const std::string& sdk);
  Routine WaitForRemoteConfigThenInitialize();
  Routine RetryInitializationAfterDelay(float delay);
  void OnRemoteConfigFilled();
  void OnSceneLoaded(const Scene& scene);
  static std::vector<Payouts> PayoutsOf(const Item& item, const PayoutIconHelper& icons);
  static ProductModel ProductOf(const Item& item, std::vector<Payouts> payouts);

  Wiring _wiring;
  SpecialOffers _offers;
  bool _isInitializing = false;
  float _initRetryDelaySeconds = 3;
  RoutineHandle _remoteConfigWaitRoutine;
  RoutineHandle _initRetryRoutine;
  ShopInitializationGate _shopInitializationGate;
  std::optional<std::vector<BundleModel>> _unverifiedProducts;
  std::optional<std::vector<BundleModel>> _validatedProducts;
  std::optional<std::vector<ProductModel>> _originalProductModels;
  std::unique_ptr<PayoutIconHelper> _payoutIconHelper;
};

}  // namespace Brackenhold::Meta::Shop
