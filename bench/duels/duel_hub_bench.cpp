// The duels' own work in a running game: a lobby list of 50 duels applied to the hub with the events it raises,
// against 3 ms; and the custom-word check, whose first call reads the Persian five-letter list, against 15 ms, and
// each later one against 2 µs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "duelling_player.h"
#include "duels/hub/duel_hub.h"
#include "duels/words/duel_word_sources.h"

namespace Brackenhold::Duels {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void HubTakesALobbyOf50(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    DuellingGame game("duel-hub-bench");
    int events = 0;
    DuelHub::Changed().Add(Delegate<>::Unowned([&events] { ++events; }));
    DuelHub::MatchUpdated().Add(Delegate<const Core::DuelMatch&>::Unowned([&events](const auto&) { ++events; }));
    double maxMs = 0;
    for (int version = 1; version <= 20; ++version) {
      const std::vector<Core::DuelMatch> listed = ListedDuels(50, version);
      const Clock::time_point start = Clock::now();
      DuelHub::Refill(listed, 0);
      // The read that brings a list announces it, and every screen that shows duels hears it.
      DuelHub::NotifyProfileChanged();
      maxMs = std::max(maxMs, MsSince(start));
      game.player.Wait(0.1);
    }
    state.counters["applyMaxMs"] = maxMs;
    fmt::print("  a list of 50 duels applied to the hub, {} events in 20 lists: {:.3f} ms at most\n", events, maxMs);
    if (events == 0) {
      state.SkipWithError("The hub raised no event for the lists");
    } else if (maxMs > 3) {
      state.SkipWithError("Applying a list of 50 duels took more than 3 ms");
    }
  }
}
BENCHMARK(HubTakesALobbyOf50)->Unit(benchmark::kMillisecond)->Iterations(1);

void CustomWordChecks(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    DuellingGame game("duel-words-bench");
    WordPackDuelWordSource source(5);
    const std::string word = "سلامت";
    Clock::time_point start = Clock::now();
    const bool first = source.IsWord("fa", word);
    const double firstMs = MsSince(start);
    constexpr int kLater = 100'000;
    int found = first ? 1 : 0;
    start = Clock::now();
    for (int check = 0; check < kLater; ++check) found += source.IsWord("fa", word) ? 1 : 0;
    const double laterUs = MsSince(start) * 1000 / kLater;
    benchmark::DoNotOptimize(found);
    state.counters["firstMs"] = firstMs;
    state.counters["laterUs"] = laterUs;
    fmt::print("  the first custom-word check of {} Persian words: {:.2f} ms; each later one {:.3f} µs\n",
               source.Words("fa").size(), firstMs, laterUs);
    if (source.Words("fa").empty()) {
      state.SkipWithError("No Persian five-letter word was read");
    } else if (firstMs > 15 || laterUs > 2) {
      state.SkipWithError("A custom-word check took longer than its 15 ms (first) or 2 µs (later)");
    }
  }
}
BENCHMARK(CustomWordChecks)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Duels
