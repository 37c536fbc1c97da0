// The shop's timed offers: which configured entries are offers, what opens, queues, pauses and closes their windows,
// the flag that tells whether one is available, and how the best one is presented. Part of the shop manager.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "foundation/analytics/custom_fields.h"
#include "game/modes/journey_level_result_signals.h"
#include "game/modes/level_models.h"
#include "game/resources/resource_shortage.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/economy_profiles.h"
#include "meta/shop/catalog/bundle_model.h"
#include "meta/shop/catalog/product_model.h"
#include "meta/shop/offers/offer_config.h"
#include "meta/shop/purchases/product_meta_data.h"

namespace Brackenhold::Meta::Shop {

class ShopManager;

class SpecialOffers {
 public:
  static constexpr std::string_view StarterPackId = "com.brackenhold.lurbin.special.starterpack";
  static constexpr std::string_view RescuePackId = "com.brackenhold.lurbin.special.rescuepack";
  /// The first step of every offer's analytics event.
  static constexpr std::string_view SpecialOfferEventPrefix = "SpecialOffer";
  /// Seconds after a level's load.
  static constexpr double StarterLevelStartDelay = 0.75;

  explicit SpecialOffers(ShopManager& shop) : _shop(shop) {}

  /// Whether an offer is visible now.
  static bool HasAvailableSpecialOffer();
  static Event<bool>& SpecialOfferAvailabilityChanged();

  // The configuration.

  static std::vector<const MetaData*> GetConfiguredSpecialOffers();
  static const MetaData* GetSpecialOfferMetadata(SpecialOfferType type);
  static const MetaData* GetProductMetaData(std::string_view productId);
  const ProductModel* FindSpecialOfferProduct(SpecialOfferType type) const;
  static const MetaData* GetActiveSpecialOfferMetadata(std::string_view excludedProductId);
  static bool HasActiveManagedSpecialOffer();
  static const PayerCustomBundle* GetConfiguredPayerCustomBundle(std::string_view productId);
  static const PayerCustomBundle* GetActivePayerCustomBundle();
  const PayerCustomBundle* GetNextEligiblePayerCustomBundle() const;
  int GetPayerCustomBundleCoinPayout(std::string_view productId) const;
  static std::optional<MetaData> CreatePayerCustomOfferWindowConfig(const PayerCustomBundle* bundle);
  static bool IsManagedSpecialOffer(const MetaData* entry);
  static bool HasTimedOfferLifecycle(const MetaData* entry);
  static bool IsPurchased(std::string_view productId);
  static bool IsExpired(std::string_view productId);
  static bool IsTriggered(std::string_view productId);

  // Triggers and the offers' lives.

  void OnResourceShortage(const Game::ResourceShortageContext& context);
  void OnJourneyLevelResultPresented(const Game::JourneyLevelResultContext& context);
  void OnMenuLoaded();
  void OnLevelLoaded(const Game::LoadLevelDataModel& level);
  void TryTriggerStarterOnLevelStart();
  void TriggerStarterSpecial(Game::ResourceType type, bool presentImmediately);
  bool TryTriggerSpecialOffer(SpecialOfferType offerType, SpecialOfferTriggerReason triggerReason, int journeyLevel,
                              bool presentImmediately, std::string_view presentedBy);
  bool TryArmHintOffer(SpecialOfferTriggerReason reason);
  bool IsHintOfferEligible() const;
  bool TryTriggerPayerCustomOffer(SpecialOfferTriggerReason reason);
  void TryPromoteWaitingSpecialOffer();
  bool ReconcileManagedSpecialOfferStates();
  bool ReconcilePayerCustomOfferStates();
  void CheckForProductExpireTime();
  void SetSpecialOfferAvailability(bool value);
  void UpdateSpecialOfferAvailability();
  void RaiseOfferStateChanged(Game::OfferLifecycleEventType eventType, std::string_view productId,
                              const MetaData* metadata, std::int64_t cooldownUntilUtcTicks) const;
  void ReportSpecialOfferEvent(std::string_view step, const MetaData* metadata, SpecialOfferTriggerReason triggerReason,
                               int journeyLevel, const CustomFields& fields = {}) const;
  static CustomFields BuildSpecialOfferEventFields(const MetaData& metadata, SpecialOfferTriggerReason triggerReason,
                                                   int journeyLevel);
  /// What follows when a product is taken: an offer's is completed, and the popup that showed it closes.
  void OnOfferProductTaken(std::string_view productId);

  // Presenting.

  /// The request event's handler.
  void ShowSpecialOfferPopup();
  void ShowSpecialOfferPopup(std::string_view presentedBy);
  bool TryShowSpecialOfferPopup(bool isAutomaticPresentation, std::string_view presentedBy);
  /// The home button's tap; false without a shop manager.
  static bool TryShowAvailableSpecialOfferFromHome();
  std::optional<BundleModel> GetHighestPriorityVisibleSpecialOffer(bool automaticOnly) const;
  static int GetOfferPriority(const BundleModel& bundle);
  bool CanAutomaticallyPresentOffer(std::string_view productId) const;
  bool HasPersonalizedResourceNeed(const OfferPersonalizationConfig* policy) const;
  void TryFulfillPendingSpecialOfferRequest();
  void OnOfferPopupShown(const Game::OfferStateEventData& context);

  // For tests and the editor.

  void SetForceStarterPackExpire();
  static void SetStarterCooldownElapsedForDebug();
  static void SetRescueCooldownElapsedForDebug();
  void LogSpecialOfferState() const;

  /// Called when the shop manager goes; a new run starts afresh.
  void Reset();

 private:
  int CurrentJourneyLevel() const;
  static int GetResourceBalance(const Game::ResourceVariable* variable);
  bool HasRescueBlockingHelp() const;
  const ProductModel* FindReceivedProduct(std::string_view productId, bool availableOnly) const;

  ShopManager& _shop;
  bool _pendingSpecialOfferRequest = false;
  int _pendingStarterLevel = -1;
  int _lastStarterLevelStartSeen = -1;
  bool _hasShownSpecialPopupThisSession = false;
  bool _shortageContextualRequest = false;
  std::set<std::string, std::less<>> _specialShownThisSession;
};

}  // namespace Brackenhold::Meta::Shop
