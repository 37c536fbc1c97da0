// The duels' own work in a running game: a lobby list of 50 duels applied to the hub with the events it raises,
// against 3 ms; and the custom-word check, whose first call reads the Persian five-letter list, against 15 ms, and
// each later one against 2 µs. Each is judged on this thread's processor time, which a machine busy with other work
// does not lengthen; the wall time stands beside it with the machine's load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "duelling_player.h"
#include "duels/hub/duel_hub.h"
#include "duels/words/duel_word_sources.h"
#include "support/virtual_run.h"

namespace Brackenhold::Duels {
namespace {

using Clock = std::chrono::steady_clock;

/// The processor and wall time of one piece of work, in milliseconds.
struct Timing {
  double processorMs = 0;
  double wallMs = 0;
};

template <typename Work>
Timing Time(const Work& work) {
  const double processorStart = Bench::ThreadMilliseconds();
  const Clock::time_point wallStart = Clock::now();
  work();
  return {Bench::ThreadMilliseconds() - processorStart, Bench::WallMillisecondsSince(wallStart)};
}

void HubTakesALobbyOf50(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    DuellingGame game("duel-hub-bench");
    int events = 0;
    DuelHub::Changed().Add(Delegate<>::Unowned([&events] { ++events; }));
    DuelHub::MatchUpdated().Add(Delegate<const Core::DuelMatch&>::Unowned([&events](const auto&) { ++events; }));
    Timing worst;
    for (int version = 1; version <= 20; ++version) {
      const std::vector<Core::DuelMatch> listed = ListedDuels(50, version);
      const Timing timing = Time([&listed] {
        DuelHub::Refill(listed, 0);
        // The read that brings a list announces it, and every screen that shows duels hears it.
        DuelHub::NotifyProfileChanged();
      });
      worst = {std::max(worst.processorMs, timing.processorMs), std::max(worst.wallMs, timing.wallMs)};
      game.player.Wait(0.1);
    }
    state.counters["applyMaxMs"] = worst.processorMs;
    state.counters["applyMaxWallMs"] = worst.wallMs;
    fmt::print(
        "  a list of 50 duels applied to the hub, {} events in 20 lists: {:.3f} ms at most ({:.3f} ms of wall time, "
        "the machine's load {:.1f})\n",
        events, worst.processorMs, worst.wallMs, Bench::LoadAverage());
    if (events == 0) {
      state.SkipWithError("The hub raised no event for the lists");
    } else if (worst.processorMs > 3) {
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
    bool first = false;
    const Timing firstCheck = Time([&] { first = source.IsWord("fa", word); });
    constexpr int kLater = 100'000;
    int found = first ? 1 : 0;
    const Timing later = Time([&] {
      for (int check = 0; check < kLater; ++check) found += source.IsWord("fa", word) ? 1 : 0;
    });
    benchmark::DoNotOptimize(found);
    const double laterUs = later.processorMs * 1000 / kLater;
    state.counters["firstMs"] = firstCheck.processorMs;
    state.counters["firstWallMs"] = firstCheck.wallMs;
    state.counters["laterUs"] = laterUs;
    fmt::print(
        "  the first custom-word check of {} Persian words: {:.2f} ms ({:.2f} ms of wall time); each later one "
        "{:.3f} µs; the machine's load {:.1f}\n",
        source.Words("fa").size(), firstCheck.processorMs, firstCheck.wallMs, laterUs, Bench::LoadAverage());
    if (source.Words("fa").empty() || found != kLater + 1) {
      state.SkipWithError("The Persian five-letter list was not read, or lacks the word");
    } else if (firstCheck.processorMs > 15 || laterUs > 2) {
      state.SkipWithError("A custom-word check took longer than its 15 ms (first) or 2 µs (later)");
    }
  }
}
BENCHMARK(CustomWordChecks)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Duels
