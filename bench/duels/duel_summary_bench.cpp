// The round summary and the match-over screen of a duel, shown over the menu of a game played through the driver:
// the frames of their presentations against 2 ms at the 99th percentile, at the first showing of a run, which builds
// the screen, and once it is built; after 100 openings of each the live nodes, tweens and textures where they stood
// after the second.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "ads/house/advertisement.h"
#include "drive/on_screen.h"
#include "duelling_player.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_flow.h"

namespace Brackenhold::Duels {
namespace {

using Ui::DuelSummaryContext;

/// The first listed duel after its third round, which the player found on the second row; over when `ended`.
std::pair<Core::DuelMatch, Core::DuelRound> PlayedDuel(bool ended) {
  Core::DuelMatch match = ListedDuels(1, 1).front();
  const Core::DuelRound round{.Number = 3,
                              .SetterSeat = 1,
                              .GuesserSeat = 0,
                              .Status = Core::DuelRoundStatus::Solved,
                              .Word = "PLATE",
                              .Guesses = {{.Word = "CRANE", .Pattern = "01200"}, {.Word = "PLATE", .Pattern = "22222"}},
                              .Score = 5};
  match.LastRound = round;
  match.Seats[0].RoundsPlayed = ended ? 3 : 2;
  match.Seats[0].RoundScores = ended ? std::vector{6, 5, 4} : std::vector{6, 5};
  match.Seats[0].Score = ended ? 15 : 11;
  match.Seats[1].RoundsPlayed = ended ? 3 : 1;
  match.Seats[1].RoundScores = ended ? std::vector{6, 0, 4} : std::vector{6};
  match.Seats[1].Score = ended ? 10 : 6;
  if (ended) {
    match.Status = Core::DuelStatus::Ended;
    match.EndReason = Core::DuelEndReason::Finished;
    match.HasResult = true;
    match.WinnerSeat = 0;
    match.EndedAt = DateTime::UtcNow() - TimeSpan::FromHours(1);
  }
  return {match, round};
}

/// A fresh install downloads its house ads in its first seconds and saves the cache's index after every file, on the
/// main thread; the summaries are measured after that, since those frames are the start's and not theirs.
void UntilTheHouseAdsAreCached(DuellingGame& game) {
  game.player.Until(
      [] {
        const auto formats = Ads::House::Advertisement::GetFormatReadiness();
        return !formats.empty() && std::ranges::all_of(formats, [](const auto& format) { return format.second; });
      },
      "the house ads of the first start", 30);
}

/// The live counts of the menu at rest: the least of eight looks over two seconds, which passes over the menu's own
/// short tweens and keeps whatever a screen left behind.
Json AtRest(DuellingGame& game) {
  Json rest = game.commands.Run("stats");
  for (int look = 1; look < 8; ++look) {
    game.player.Wait(0.25);
    const Json stats = game.commands.Run("stats");
    for (const std::string_view counter : {"nodes", "tweens", "textures"}) {
      rest.Set(counter, std::min(Counter(rest, counter), Counter(stats, counter)));
    }
  }
  return rest;
}

struct Shown {
  /// The first showing, which also builds the screen, and the next.
  Json firstPresentation;
  Json presentation;
  Json first;
  Json last;
};

/// Shows the summary of that context twice for `seconds` of its presentation, then 100 times more, each closed again.
Shown Show(DuellingGame& game, DuelSummaryContext context, double seconds) {
  const auto [match, round] = PlayedDuel(context == DuelSummaryContext::MatchOver);
  const std::string_view panel = Ui::DuelFlow::SummaryPanelId(context);
  const auto open = [&] {
    Ui::DuelFlow::ShowSummary(match, round, context, nullptr, nullptr);
    game.player.Until([&] { return Drive::OnScreen::IsOpen(panel); }, "the summary");
  };
  const auto close = [&] {
    Ui::DuelFlow::HideSummary();
    game.player.Until([&] { return !Drive::OnScreen::IsOpen(panel); }, "the summary's close");
    game.player.Wait(0.5);
  };
  Shown shown;
  for (Json* presentation : {&shown.firstPresentation, &shown.presentation}) {
    game.commands.Run("stats");
    open();
    game.player.Wait(seconds);
    *presentation = game.commands.Run("stats");
    close();
  }
  shown.first = AtRest(game);
  for (int opening = 2; opening < 100; ++opening) {
    open();
    game.player.Wait(1);
    close();
  }
  shown.last = AtRest(game);
  return shown;
}

void RoundSummaryAndMatchOver(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    DuellingGame game("duel-summary-bench");
    UntilTheHouseAdsAreCached(game);
    DuelHub::Refill(ListedDuels(1, 1), 0);
    const struct {
      const char* name;
      DuelSummaryContext context;
      double seconds;
    } screens[] = {{"roundSummary", DuelSummaryContext::AfterMyGuess, 3},
                   {"matchOver", DuelSummaryContext::MatchOver, 4}};
    bool fast = true;
    bool steady = true;
    for (const auto& [name, context, seconds] : screens) {
      const Shown shown = Show(game, context, seconds);
      const double p99 = Counter(shown.presentation, "frameMsP99");
      const double firstP99 = Counter(shown.firstPresentation, "frameMsP99");
      state.counters[fmt::format("{}P99Ms", name)] = p99;
      state.counters[fmt::format("{}FirstP99Ms", name)] = firstP99;
      fmt::print(
          "  {}: {:.0f} frames of its presentation, p99 {:.2f} ms (at its first showing, which builds it: p99 "
          "{:.2f} ms, {:.2f} ms at most)\n",
          name, Counter(shown.presentation, "frames"), p99, firstP99, Counter(shown.firstPresentation, "frameMsMax"));
      fast = fast && p99 <= 2 && firstP99 <= 2;
      steady = NothingLeftBehind(shown.first, shown.last, "two openings") && steady;
    }
    if (!fast) {
      state.SkipWithError("A frame of a summary's presentation took more than 2 ms (p99)");
    } else if (!steady) {
      state.SkipWithError("A summary left nodes, tweens or textures behind over 100 openings");
    }
  }
}
BENCHMARK(RoundSummaryAndMatchOver)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Duels
