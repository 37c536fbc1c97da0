// A shop manager on a store that answers when the test says so, with a small catalogue of coins, a bundle, the
// removal of ads and the two offers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/data/config/remote_config_controller.h"
#include "backend/data/config/shop_config.h"
#include "engine/core/json.h"
#include "engine/core/service.h"
#include "game/menu/menu_events.h"
#include "game/modes/level_events.h"
#include "game/records/player_level_info.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/stats_data_variable.h"
#include "game/statistics/stats_events.h"
#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/offers/special_offer_popup_data.h"
#include "meta/shop/services/catalog/shop_manager.h"
#include "meta/shop/services/catalog/shop_sprites.h"
#include "meta/shop/services/offers/offer_popup_events.h"
#include "platform/store.h"
#include "support/engine_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {

// Both callbacks are held back until the test calls Answer or Sell, so a test can act while the
// shop is still waiting for its store. Nothing here answers by itself.
class FakeStore final : public Platform::IStore {
 public:
  void Initialize(std::string serviceName, std::vector<Platform::StoreProduct> products,
                  InitializeAnswer onAnswer) override {
    asked = std::move(products);
    askedFor = std::move(serviceName);
    _answer = std::move(onAnswer);
    ++initializations;
  }
  bool IsInitialized() const override { return initialized; }
  // There is room for one purchase. A second call before Sell replaces the first, whose callback
  // is then never run.
  void Purchase(const std::string& productId, PurchaseDone onDone) override { _sheet = {productId, std::move(onDone)}; }

  /// Answers the purchase on the sheet as paid.
  void Sell() {
    // Needs a purchase on the sheet. The sheet is emptied before the callback runs, so a purchase
    // started from inside the callback is kept for the next Sell. The paid price is 1.99 USD
    // whatever the product costs in the catalogue.
    auto [productId, onDone] = std::exchange(_sheet, {});
    onDone({.result = Platform::PurchaseResult::Purchased, .productId = productId, .price = "1.99", .currency = "USD"});
  }

  /// Sells everything it was asked about, or fails with `error`.
  void Answer(std::optional<std::string> error = std::nullopt) {
    // Set before the callback, so code that asks IsInitialized from inside it already sees the
    // outcome. A failed answer also turns an earlier success back to false.
    initialized = !error;
    // Moved out first, so IsAsked is already false during the callback and a new Initialize made
    // from inside it is not lost.
    auto answer = std::exchange(_answer, {});
    answer(error, error ? std::vector<Platform::StoreProduct>{} : asked);
  }
  // True from Initialize until the next Answer.
  bool IsAsked() const { return static_cast<bool>(_answer); }

  std::vector<Platform::StoreProduct> asked;
  std::string askedFor;
  int initializations = 0;
  bool initialized = false;

 private:
  InitializeAnswer _answer;
  std::pair<std::string, PurchaseDone> _sheet;
};

// Runs a real ShopManager against the fake store. OnRunStarted wires up the store and the
// listeners but saves no configuration, so a derived fixture or the test calls Configure before
// StartShop. What the shop then does is read from the shown, hidden and states lists, which grow
// in the order of the signals.
class ShopTest : public EngineTest {
 protected:
  // DefaultOffers spells these two ids out in its JSON, so a change here has to be made there as
  // well, or the offer no longer finds its catalogue item.
  static constexpr std::string_view kStarter = "com.brackenhold.lurbin.special.starterpack";
  static constexpr std::string_view kRescue = "com.brackenhold.lurbin.special.rescuepack";

  /// A catalogue item; `payouts` are (kind, quantity) of currencies.
  static std::string ItemJson(std::string_view sku, std::string_view price,
                              std::vector<std::pair<std::string, int>> payouts, bool enabled = true) {
    std::string currencies;
    for (const auto& [name, quantity] : payouts) {
      // The comma goes before each entry but the first, so no payouts give an empty list and two
      // give `{...},{...}`.
      if (!currencies.empty()) currencies += ",";
      currencies += fmt::format(R"({{"Name": "{}", "Quantity": {}, "Identifier": "{}"}})", name, quantity, name);
    }
    // Doubled braces come out as single ones. The price is put in without quotes and so becomes a
    // JSON number: "3.99" gives `"amount": 3.99`. The flag is passed as the word true or false for
    // the same reason.
    return fmt::format(R"({{"name": "{0}", "sku": "{0}", "enabled": {3}, "price_model": {{"currency": "USD",
        "amount": {1}}}, "localizations": [{{"language": "en", "title": "{0} en", "tagline": "Best value",
        "description": "d"}}, {{"language": "fa", "title": "{0} fa", "tagline": "", "description": "d"}}],
        "virtual_currencies": [{2}]}})",
                       sku, price, currencies, enabled ? "true" : "false");
  }

  // Items are joined by commas with no brackets around them, because Configure adds the brackets.
  // A test can therefore append "," and another ItemJson.
  static std::string DefaultItems() {
    return ItemJson("coinpack1", "0.99", {{"Coin", 1000}}) + "," + ItemJson("coinpack4", "14.99", {{"Coin", 25000}}) +
           "," + ItemJson("bundlepack1", "2.99", {{"Coin", 3000}, {"Hint", 2}}) + "," +
           ItemJson("noads", "3.99", {{"NoAds", 1}}) + "," +
           ItemJson(kStarter, "1.99",
                    {{"NoAds", 1}, {"Coin", 2000}, {"Hint", 1}, {"RemoveLetter", 1}, {"SkipLevel", 1}}) +
           "," + ItemJson(kRescue, "0.99", {{"Coin", 500}, {"Hint", 2}});
  }

  /// The shipped offers, with the rescue open from level 1.
  static std::string DefaultOffers() {
    // The tests count on these numbers: windows of 72 and 2 hours, cool-downs of 7 and 14 days,
    // level 6 for the starter, 150 coins for the rescue, and priority 200 over 100, which lets the
    // starter pause the rescue.
    return R"([
      {"id": "com.brackenhold.lurbin.special.starterpack", "hours": 72, "priority": 200, "minJourneyLevel": 6,
       "fallbackJourneyLevel": 6, "minSessionCount": 0, "specialOfferType": "Starter", "isOneTimePurchase": true,
       "retriggerCooldownDays": 7, "maxPopupImpressionsPerWindow": 10},
      {"id": "com.brackenhold.lurbin.special.rescuepack", "hours": 2, "priority": 100, "minJourneyLevel": 1,
       "specialOfferType": "Rescue", "coinBalanceThreshold": 150, "retriggerCooldownDays": 14,
       "requiredConsecutiveFailures": 1, "cancelOnJourneyLevelComplete": true, "maxPopupImpressionsPerWindow": 1},
      {"id": "coinpack4", "visibility": "Extra"}])";
  }

  /// Saves a configuration now and again after every fill, which would put the stored answer's in its place.
  void Keep(std::function<void()> save) {
    save();
    kept.push_back(std::move(save));
  }

  // `extra` is placed behind the last field, so it must be empty or begin with a comma. It may
  // name a field again, as the payer bundles test does, and then counts on the later copy being
  // the one that is read.
  void Configure(std::string_view extra = {}, std::string items = DefaultItems(),
                 std::string offers = DefaultOffers()) {
    const std::string text =
        fmt::format(R"({{"enable": true, "sdk": "Default", "extraDisplayMode": "UnlockByEligibility",
        "minLevelJourneyToShowExtra": 20, "catalog": {{"items": [{}]}}, "metaData": {}, "payerCustomBundles": [],
        "offerPersonalization": {{"enabled": false}} {}}})",
                    items, offers, extra);
    // The text is parsed once and the lambda owns the result, so the views passed in need not
    // outlive this call, and each later fill saves the same configuration.
    Keep([config = FromJsonText<Pelm::Config::ShopConfig>(text)] { Pelm::Config::ShopConfigPrefs::Save(config); });
  }

  void OnRunStarted() override {
    Provide<Platform::IStore>(store);
    // Before the shop's own subscription, so that the shop reads the test's configuration.
    Pelm::Config::RemoteConfigController::OnDataFill->Add({this, [this] {
                                                             // Saves run in the order they were kept, so when a
                                                             // fixture and then a test call Configure, the test's
                                                             // configuration is the one that stays.
                                                             for (const auto& save : kept) save();
                                                           }});
    // Requests whose data is not an offer are skipped, so `shown` holds offer ids alone. It
    // records the request, whether or not a popup is built to answer it.
    Ui::PanelSignals::ShowPanel->AddListener({this, [this](const Ui::PanelShowRequest& request) {
                                                if (const auto* data =
                                                        request.data.As<Meta::Shop::SpecialOfferPopupData>())
                                                  shown.push_back(data->ProductModel.id);
                                              }});
    Ui::PanelSignals::HidePanel->AddListener(
        {this, [this](const Ui::PanelHideRequest& request) { hidden.push_back(request.panelId); }});
    Game::offerStateChangedGameEvent->RegisterListener(
        {this, [this](const Game::OfferStateEventData& data) { states.push_back(data); }});
  }

  /// Builds the manager, fills the configuration and lets the store answer.
  Meta::Shop::ShopManager& StartShop(bool answer = true) {
    // The order matters: the manager is added and given frames to start, then the fill hands it
    // the configuration, and then the store may answer. With `answer` false the shop is left
    // waiting, and the test calls store->Answer() when it wants to.
    auto& shop = Root().AddChild("Shop").Add<Meta::Shop::ShopManager>(Meta::Shop::ShopManager::GameWiring());
    RunFrames();
    Pelm::Config::RemoteConfigController::FillDataFromRemote();
    if (answer) {
      store->Answer();
      RunFrames();
    }
    return shop;
  }

  // Reads the list the shop publishes, in its order, so back() is the entry listed last.
  static std::vector<std::string> ShownIds() {
    std::vector<std::string> ids;
    for (const auto& bundle : Meta::Shop::shopItemsVariable->Value().Items) ids.push_back(bundle.id);
    return ids;
  }

  // Changes the current value in a copy of the whole model and writes that back, so the other
  // fields of the resource stay as they were.
  static void SetBalance(Game::ResourceType type, int value) {
    Game::ResourceVariable& variable = Game::VariableOf(type);
    Game::ResourceVariableModel model = variable.Value();
    model.currentValue = value;
    variable.SetValue(model);
  }

  // Sets the level without starting it. A test that wants the shop to react to a level start calls
  // LoadLevel afterwards.
  static void SetJourneyLevel(int level) {
    Game::PlayerLevelInfo info = Game::playerLevelInfoVariable->Value();
    info.CurrentJourneyLevel = level;
    Game::playerLevelInfoVariable->SetValue(info);
  }

  /// A fresh start of a level.
  static void LoadLevel() { Game::loadLevelGameEvent->Raise(Game::LoadLevelDataModel{}); }

  std::vector<std::function<void()>> kept;
  // The same object that OnRunStarted provides to the game, so the test and the shop talk to one
  // store.
  std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
  std::vector<Game::OfferStateEventData> states;
};

}  // namespace Brackenhold::Testing
