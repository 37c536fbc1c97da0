// The mosaic's fill panel in the whole game: opening the largest picture, four tiles in flight with their reveals, the
// memory it takes, and what is left after many openings and tiles.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/home/home_page.h"
#include "drive/driver.h"
#include "drive/stats.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_variable.h"
#include "meta/mosaic/board/session/i_mosaic_restoration_session.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel_opener.h"
#include "meta/mosaic/screens/views/mosaic_views.h"
#include "support/mosaic_player.h"
#include "support/returning_player.h"
#include "support/virtual_run.h"
#include "temp_folder/temp_folder.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Bench {
namespace {

using namespace Meta::Mosaic;
using Clock = std::chrono::steady_clock;

/// A player past the lessons, in the menu, with plenty of every shard.
class MosaicGame {
 public:
  MosaicGame() : player({.dataFolder = _folder.Path(), .echoLog = false, .showsPermissionSheet = false}) {
    PrepareReturningPlayer(player.device.Clock().UtcTicks());
    // The mosaic open, the wheel not yet, whose idle turn would come and go under the counts.
    Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":4})");
    // Nor do the ads, which the player has removed.
    Prefs::SetInt("IsAdPurchased", 1);
    // Met at their levels already: no unlock toast comes and goes under the counts either.
    Prefs::SetString("Unlocked_Content", R"({"UnlockingContentName":[],"UnlockedContentName":[2,3,4,6,8,10,12]})");
    OwnEveryPictureWithShards();
    player.Until("Menu", 120);
    player.Wait(2);
  }
  MosaicGame(const MosaicGame&) = delete;
  MosaicGame& operator=(const MosaicGame&) = delete;

  void Open(const TilePatternSO& picture) {
    requestSelectMosaicPattern->Raise(&picture);
    player.Until(Ui::LurbinPanelIds::MOSAICFILLPANEL, 10);
  }

  void Close() {
    Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MOSAICFILLPANEL});
    player.Wait(1);
  }

  // Made before the player, and so removed after the game's last write.
  TempFolder _folder{"mosaic-bench"};
  Drive::Driver player;
};

/// Aim: the collection tab, its eight cards with their previews, at most 20 MB above the menu without it. The menu
/// builds its pages as it opens, the tab among them, so the tab is measured as one more built beside them, and shown.
void CollectionTabMemory(benchmark::State& state) {
  MosaicGame game;
  double tabMb = 0;
  for ([[maybe_unused]] auto _ : state) {
    Node& pages = *Scenes::Everything().FindDescendant("MosaicPage")->Parent();
    const double menuMb = Drive::HeapMegabytes();
    Node& measured = pages.AddChild("MeasuredCollection").Stretch();
    BuildMosaicPage(measured, App::kDeckHeight, &*requestSelectMosaicPattern);
    game.player.TapWhenReady("MosaicTab");
    game.player.Wait(1);
    tabMb = Drive::HeapMegabytes() - menuMb;
    measured.Destroy();
  }
  state.counters["tabMb"] = tabMb;
  if (tabMb > 20) state.SkipWithError("The collection tab takes more than 20 MB");
}
BENCHMARK(CollectionTabMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Aim: at most 150 ms, the mask's analysis included, for a picture not opened before.
void OpenLargestPicture(benchmark::State& state) {
  MosaicGame game;
  const TilePatternSO& largest = LargestPicture();
  double worst = 0;
  for ([[maybe_unused]] auto _ : state) {
    const Clock::time_point start = Clock::now();
    game.Open(largest);
    const double opened = WallMillisecondsSince(start);
    worst = std::max(worst, opened);
    state.SetIterationTime(opened / 1000);
    state.PauseTiming();
    game.Close();
    state.ResumeTiming();
  }
  state.counters["regions"] = static_cast<double>(largest.Regions().size());
  state.counters["worstMs"] = worst;
  if (worst > 150) state.SkipWithError("Opening took more than 150 ms");
}
BENCHMARK(OpenLargestPicture)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// Aim: with four tiles in flight and their reveals, p99 at most 2 ms and no frame above 16 ms; the panel at most 40
/// MB above the menu.
void FourTilesInFlight(benchmark::State& state) {
  MosaicGame game;
  const TilePatternSO& largest = LargestPicture();
  const double menuMb = Drive::HeapMegabytes();
  game.Open(largest);
  const double panelMb = Drive::HeapMegabytes() - menuMb;
  const std::string button = FirstShardButton(largest);
  std::vector<double> frames;
  for ([[maybe_unused]] auto _ : state) {
    game.player.Hold(button, 0.05);
    for (int frame = 0; frame < 60; ++frame) {
      const Clock::time_point start = Clock::now();
      game.player.device.RunFrame();
      frames.push_back(WallMillisecondsSince(start));
    }
  }
  std::ranges::sort(frames);
  const double p99 = frames[frames.size() * 99 / 100];
  state.counters["p99Ms"] = p99;
  state.counters["maxMs"] = frames.back();
  state.counters["panelMb"] = panelMb;
  if (p99 > 2 || frames.back() > 16) state.SkipWithError("A frame in flight took too long");
  if (panelMb > 40) state.SkipWithError("The fill panel takes more than 40 MB");
}
BENCHMARK(FourTilesInFlight)->Iterations(20)->Unit(benchmark::kMillisecond);

/// Aim: after 30 openings and 300 tiles, the nodes, tweens and textures are where they were.
void ManyOpeningsLeaveNothing(benchmark::State& state) {
  MosaicGame game;
  const TilePatternSO& largest = LargestPicture();
  const std::string button = FirstShardButton(largest);
  const auto openAndLayTen = [&] {
    game.Open(largest);
    // Ten tiles at the hold's cadence.
    game.player.Hold(button, 1.8);
    game.player.Wait(1);
    game.Close();
  };
  // Once before counting, so that what the first opening loads for good is counted on both sides, and the menu's
  // ad banner, which comes in its own time, has come.
  openAndLayTen();
  game.player.Until([] { return Scenes::Everything().FindDescendant("BannerAd") != nullptr; }, "the ad banner", 120);
  const Drive::LiveCounts before = Drive::LiveCounts::Now();
  for ([[maybe_unused]] auto _ : state) {
    for (int opening = 0; opening < 30; ++opening) openAndLayTen();
  }
  const Drive::LiveCounts after = Drive::LiveCounts::Now();
  state.counters["nodes"] = after.nodes - before.nodes;
  state.counters["tweens"] = after.tweens - before.tweens;
  state.counters["textures"] = after.textures - before.textures;
  if (after.nodes != before.nodes || after.tweens != before.tweens || after.textures != before.textures) {
    const std::string left =
        fmt::format("Openings and tiles left something behind: {} nodes, {} tweens, {} textures",
                    after.nodes - before.nodes, after.tweens - before.tweens, after.textures - before.textures);
    state.SkipWithError(left.c_str());
  }
}
BENCHMARK(ManyOpeningsLeaveNothing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Brackenhold::Bench
