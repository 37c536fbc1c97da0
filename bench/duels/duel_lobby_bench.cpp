// The duels lobby of a player with 40 duels, played through the driver: a change in the hub draws every card again,
// each frame against 16 ms at most; the open lobby plays its frames against 2 ms at the 99th percentile; and after
// 100 openings of the lobby the live nodes, tweens and textures stand where they stood after the first.
#include <benchmark/benchmark.h>

#include "drive/on_screen.h"
#include "duelling_player.h"
#include "duels/hub/duel_hub.h"
#include "engine/scene/scenes.h"

namespace Brackenhold::Duels {
namespace {

constexpr int kMatches = 40;

void LobbyOf40Duels(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    DuellingGame game("duels-bench");
    Drive::Driver& player = game.player;
    Drive::Commands& commands = game.commands;
    DuelHub::Refill(ListedDuels(kMatches, 1), 0);
    player.TapWhenReady("DuelsButton");
    player.Until("DuelsLobbyView");
    player.Wait(2);
    commands.Run("stats");

    // Every card is drawn again on a change of the hub.
    for (int change = 2; change < 12; ++change) {
      DuelHub::Refill(ListedDuels(kMatches, change), 0);
      DuelHub::Apply(ListedDuels(kMatches, change + 1).front());
      player.Wait(0.5);
    }
    const Json changed = commands.Run("stats");
    player.Wait(5);
    const Json open = commands.Run("stats");
    const bool drawn = Scenes::Everything().FindDescendant(fmt::format("Duel_m{}", kMatches - 1)) != nullptr;

    const auto openAndClose = [&] {
      player.TapWhenReady("CloseButton");
      player.Until([] { return !Drive::OnScreen::IsOpen("DuelsLobbyView"); }, "the lobby's close");
      player.TapWhenReady("DuelsButton");
      player.Until("DuelsLobbyView");
      player.Wait(1);
    };
    openAndClose();
    const Json first = commands.Run("stats");
    for (int opening = 1; opening < 100; ++opening) openAndClose();
    const Json last = commands.Run("stats");

    const double maxMs = Counter(changed, "frameMsMax");
    state.counters["changeMaxMs"] = maxMs;
    fmt::print("  a change of {} cards: frames of {:.2f} ms at most\n", kMatches, maxMs);
    const double openP99 = Counter(open, "frameMsP99");
    state.counters["openP99Ms"] = openP99;
    fmt::print("  the open lobby, {:.0f} frames: p99 {:.2f} ms\n", Counter(open, "frames"), openP99);
    const bool steady = NothingLeftBehind(first, last, "the first opening");
    if (!drawn) {
      state.SkipWithError("The lobby did not draw the duels' cards");
    } else if (maxMs > 16) {
      state.SkipWithError("Drawing the lobby's 40 cards again took a frame of more than 16 ms");
    } else if (openP99 > 2) {
      state.SkipWithError("A frame of the open lobby took more than 2 ms (p99)");
    } else if (!steady) {
      state.SkipWithError("The lobby left nodes, tweens or textures behind over 100 openings");
    }
  }
}
BENCHMARK(LobbyOf40Duels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Duels
