// The shop with forty stored offer records: a validation of the catalogue must stay under 2 ms, the once-a-second
// offer check under 0.5 ms, and a menu left alone must neither parse the records nor write anything.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "backend/data/config/remote_config_controller.h"
#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/services/catalog/shop_manager.h"
#include "platform/store.h"
#include "support/virtual_run.h"

namespace Brackenhold::Meta::Shop {
namespace {

/// Sells whatever it is asked about, at once.
class SellingStore final : public Platform::IStore {
 public:
  void Initialize(std::string /*serviceName*/, std::vector<Platform::StoreProduct> products,
                  InitializeAnswer onAnswer) override {
    _initialized = true;
    onAnswer(std::nullopt, std::move(products));
  }
  bool IsInitialized() const override { return _initialized; }
  void Purchase(const std::string& /*productId*/, PurchaseDone /*onDone*/) override {}

 private:
  bool _initialized = false;
};

/// Forty products touched over the years, one of them the starter with its window running.
std::string FortyRecords() {
  const std::int64_t now = DateTime::UtcNow().Ticks();
  std::vector<ProductMetaData> records;
  for (int index = 0; index < 39; ++index) {
    records.push_back(
        {.id = "com.brackenhold.lurbin.old" + std::to_string(index),
         .isPurchased = index % 3 == 0,
         .purchaseTimestamp = now - index * TimeSpan::kTicksPerDay,
         .specialOfferSchemaVersion = 1,
         .recentJourneyAttemptFailures = {true, false, true, true, false, false, true, false, true, true}});
  }
  records.push_back({.id = std::string(SpecialOffers::StarterPackId),
                     .expirationTimestamp = now + 72 * TimeSpan::kTicksPerHour,
                     .isTriggered = true,
                     .isSetExpirationTime = true,
                     .lastSetExpirationTime = now,
                     .specialOfferSchemaVersion = 1});
  return ToJsonText(records);
}

/// A run with the shop on the desktop's catalogue.
class ShopRun {
 public:
  ShopRun() {
    Provide<Platform::IStore>(std::make_shared<SellingStore>());
    _run.Start("Menu", [](Node& root) { root.AddChild("Shop").Add<ShopManager>(ShopManager::GameWiring()); });
    Prefs::SetString("PurchaseRecords", FortyRecords());
    RunFrame();
    Pelm::Config::RemoteConfigController::FillDataFromRemote();
    RunFrame();
    shop = ShopManager::Instance();
  }

  void RunFrame() { _run.RunFrames(); }

  ShopManager* shop = nullptr;

 private:
  Bench::VirtualRun _run{"shop"};
};

/// The whole filter of the received products into those shown, with the records behind it. The aim is 2 ms.
void ValidateTheCatalogue(benchmark::State& state) {
  ShopRun run;
  const std::vector<ProductModel> received = *run.shop->ReceivedProducts();
  for ([[maybe_unused]] auto _ : state) run.shop->ValidateProductCatalogs(received);
  state.counters["shown"] = static_cast<double>(run.shop->VisibleProducts()->size());
}
BENCHMARK(ValidateTheCatalogue)->Unit(benchmark::kMillisecond);

/// What the shop does once a second while nothing changes. The aim is 0.5 ms.
void CheckTheOffersOnceASecond(benchmark::State& state) {
  ShopRun run;
  for ([[maybe_unused]] auto _ : state) run.shop->Offers().CheckForProductExpireTime();
}
BENCHMARK(CheckTheOffersOnceASecond)->Unit(benchmark::kMicrosecond);

/// Each stored key with its revision.
std::map<std::string, std::uint64_t> Revisions() {
  std::map<std::string, std::uint64_t> revisions;
  for (std::string& key : Prefs::Keys()) {
    const std::uint64_t revision = Prefs::Revision(key);
    revisions.emplace(std::move(key), revision);
  }
  return revisions;
}

/// A minute of an idle menu: the records are parsed this many times, and this many keys are written. The aim is none.
void LeaveTheMenuAlone(benchmark::State& state) {
  ShopRun run;
  const int parses = ShopPurchaseRecordHandler::RecordParses();
  const std::map<std::string, std::uint64_t> before = Revisions();
  for ([[maybe_unused]] auto _ : state) {
    for (int frame = 0; frame < 60 * 60; ++frame) run.RunFrame();
  }
  state.counters["parses"] = ShopPurchaseRecordHandler::RecordParses() - parses;
  const std::map<std::string, std::uint64_t> after = Revisions();
  int written = 0;
  for (const auto& [key, revision] : after) {
    const auto earlier = before.find(key);
    written += earlier == before.end() || earlier->second != revision ? 1 : 0;
  }
  written +=
      static_cast<int>(std::ranges::count_if(before, [&](const auto& entry) { return !after.contains(entry.first); }));
  state.counters["writes"] = written;
  if (state.counters["parses"] > 0 || written > 0) state.SkipWithError("The idle menu parsed the records or wrote");
}
BENCHMARK(LeaveTheMenuAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Meta::Shop
