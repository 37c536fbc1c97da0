// House ads in the whole game on the local backend: the client's tick while nothing happens, and native ads loaded,
// shown and destroyed many times.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "ads/house/advertisement.h"
#include "ads/house/cache/advertisement_prefs.h"
#include "ads/house/pelm_ads_native_receiver.h"
#include "drive/driver.h"
#include "drive/profiles.h"
#include "drive/stats.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "support/allocation_count.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Bench {
namespace {

namespace fs = std::filesystem;
using Ads::House::AdFormat;
using Ads::House::Advertisement;

/// A player past the lessons who has not removed the ads, in the menu once the house ads have started and cached
/// every format's files.
class HouseAdsGame {
 public:
  HouseAdsGame()
      : player({.dataFolder = _folder.Path() / "device",
                .backendFolder = _folder.Path() / "backend",
                .echoLog = false,
                .showsPermissionSheet = false}) {
    Drive::Profiles::EnglishPastTheLessons();
    player.Until("Menu", 120);
    player.Until(
        [] {
          return Prefs::GetInt("Mediation_Pelm_Initialized") > 0 &&
                 !Ads::House::AdvertisementPrefs::CachedAssets().empty();
        },
        "the house ads", 120);
    player.Wait(5);
  }
  HouseAdsGame(const HouseAdsGame&) = delete;
  HouseAdsGame& operator=(const HouseAdsGame&) = delete;

  fs::path CacheFolder() const { return _folder.Path() / "device" / "PelmAssets"; }

 private:
  // Made before the player, and so removed after the game's last write.
  TempFolder _folder{"house-ads-bench"};

 public:
  Drive::Driver player;
};

/// Every stored key with its revision.
std::map<std::string, std::uint64_t> PreferenceRevisions() {
  std::map<std::string, std::uint64_t> revisions;
  for (const std::string& key : Prefs::Keys()) revisions[key] = Prefs::Revision(key);
  return revisions;
}

/// Every file of the folder with its size and time of writing.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Files(const fs::path& folder) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& file : fs::directory_iterator(folder)) {
    files[file.path().filename().string()] = {file.file_size(), file.last_write_time()};
  }
  return files;
}

/// Aim: the client's tick, once every format is ready and nothing is due, allocates nothing and touches no file or
/// preference.
void IdleTick(benchmark::State& state) {
  HouseAdsGame game;
  Ads::House::PelmAdsNativeReceiver* receiver = Ads::House::PelmAdsNativeReceiver::Instance();
  if (!receiver) return state.SkipWithError("The house ads have no receiver");
  const auto preferences = PreferenceRevisions();
  const auto files = Files(game.CacheFolder());
  const std::int64_t allocationsBefore = AllocationCount();
  for ([[maybe_unused]] auto _ : state) receiver->Ticked.Raise();
  const std::int64_t allocations = AllocationCount() - allocationsBefore;
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations > 0) state.SkipWithError("The idle tick allocates");
  if (PreferenceRevisions() != preferences) state.SkipWithError("The idle tick writes a preference");
  if (Files(game.CacheFolder()) != files) state.SkipWithError("The idle tick touches a file");
}
BENCHMARK(IdleTick)->Iterations(10000)->Unit(benchmark::kMicrosecond);

/// Aim: 1,000 native ads loaded, shown and destroyed leave the texture count where it was.
void NativeCycles(benchmark::State& state) {
  HouseAdsGame game;
  Node& views = Scenes::Root()->AddChild("NativeViews");
  const auto references = Ads::House::NativeAdReferences::ForContainer(&views);
  const auto cycle = [&] {
    Advertisement::LoadAd(AdFormat::native);
    game.player.Until([] { return Advertisement::GetNativeAdContent().has_value(); }, "the native ad", 10);
    if (!Advertisement::ShowNativeAd(&references)) throw std::runtime_error("No native ad to show");
    game.player.device.RunFrame();
    Advertisement::DestroyNativeAd();
    game.player.device.RunFrame();
  };
  cycle();  // What the first load keeps for good counts on both sides.
  const Drive::LiveCounts before = Drive::LiveCounts::Now();
  for ([[maybe_unused]] auto _ : state) cycle();
  const Drive::LiveCounts after = Drive::LiveCounts::Now();
  state.counters["textures"] = after.textures - before.textures;
  state.counters["nodes"] = after.nodes - before.nodes;
  if (after.textures != before.textures) state.SkipWithError("Native ads leave textures behind");
}
BENCHMARK(NativeCycles)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Brackenhold::Bench
