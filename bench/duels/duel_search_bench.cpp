// A random duel search from the lobby, played through the driver against the local backend until its bot takes the
// seat: the frames of the turning ring, the clocks and the avatars, and of the match-found presentation, against 2 ms
// at the 99th percentile.
#include <benchmark/benchmark.h>

#include "duelling_player.h"

namespace Brackenhold::Duels {
namespace {

void SearchUntilTheBot(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    DuellingGame game("duel-search-bench");
    Drive::Driver& player = game.player;
    game.SearchARandomOpponent();
    game.commands.Run("stats");
    player.Until([] { return ShowsText("Opponent found!"); }, "the bot", 60);
    const Json searching = game.commands.Run("stats");
    // The presentation lasts 0.95 s; then the match opens, which is another screen's frame.
    player.Wait(0.85);
    const Json presenting = game.commands.Run("stats");

    const double searchP99 = searching["frameMsP99"].AsDouble().value_or(0);
    const double presentationP99 = presenting["frameMsP99"].AsDouble().value_or(0);
    state.counters["searchP99Ms"] = searchP99;
    state.counters["presentationP99Ms"] = presentationP99;
    fmt::print("  searching, {} frames: p99 {:.2f} ms; the match-found presentation, {} frames: p99 {:.2f} ms\n",
               searching["frames"].AsInt().value_or(0), searchP99, presenting["frames"].AsInt().value_or(0),
               presentationP99);
    if (searchP99 > 2 || presentationP99 > 2) state.SkipWithError("A frame of the search took more than 2 ms (p99)");
  }
}
BENCHMARK(SearchUntilTheBot)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Duels
