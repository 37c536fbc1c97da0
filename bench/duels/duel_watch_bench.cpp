// A watched round: the player set the word of a duel with a bot and watches from the board as the bot's rows arrive
// and turn: the frames of the reveals (from the one that takes a row in to the last one of its turning cells) against
// 2 ms at the 99th percentile, in processor time as the driver counts it.
#include <benchmark/benchmark.h>

#include "duelling_player.h"
#include "duels/mode/duel_game_mode.h"
#include "engine/scene/scenes.h"
#include "game/board/grid/new_letter_cell.h"

namespace Brackenhold::Duels {
namespace {

DuelGameMode* Round() { return Scenes::Find<DuelGameMode>(); }

bool AnyCellTurns() {
  return std::ranges::any_of(Scenes::FindAll<Game::Board::NewLetterCell>(),
                             [](const auto* cell) { return cell->IsRevealing(); });
}

double Percentile99(std::vector<double> times) {
  if (times.empty()) return 0;
  std::ranges::sort(times);
  return times[times.size() * 99 / 100];
}

void WatchedReveals(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    DuellingGame game("duel-watch-bench");
    Drive::Driver& player = game.player;
    game.SearchARandomOpponent();
    player.Until([] { return ShowsText("Opponent found!"); }, "the bot", 60);
    player.TapWhenReady("EasyButton");
    player.Until([] { return ShowsText("Word sent!"); }, "the word sent", 10);

    player.TapWhenReady("OpenButton");
    player.Until([] { return Round() && Round()->Mode() == Core::DuelRoundMode::Watch; }, "the watched round", 10);
    player.device.TakeFrameTimes();
    std::vector<double> reveals;
    std::vector<double> all;
    bool turning = false;
    int rows = 0;
    for (int frame = 0; frame < 120 * 60 && !Round()->SummaryShown(); ++frame) {
      player.device.RunFrame();
      const std::vector<double> times = player.device.TakeFrameTimes();
      const bool turns = AnyCellTurns();
      const bool arrived = Round()->RowsOnBoard() != rows;
      if (turning || turns || arrived) reveals.insert(reveals.end(), times.begin(), times.end());
      all.insert(all.end(), times.begin(), times.end());
      turning = turns;
      rows = Round()->RowsOnBoard();
    }

    const double p99 = Percentile99(reveals);
    state.counters["revealP99Ms"] = p99;
    state.counters["rows"] = rows;
    fmt::print(
        "  a watched round of {} rows: {} frames of reveals, p99 {:.2f} ms, the slowest {:.2f} ms; all {} frames "
        "p99 {:.2f} ms\n",
        rows, reveals.size(), p99, reveals.empty() ? 0 : std::ranges::max(reveals), all.size(), Percentile99(all));
    if (rows == 0 || reveals.empty()) {
      state.SkipWithError("No row of the bot's reached the watching board");
    } else if (p99 > 2) {
      state.SkipWithError("A frame of the watched round took more than 2 ms (p99)");
    }
  }
}
BENCHMARK(WatchedReveals)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Duels
