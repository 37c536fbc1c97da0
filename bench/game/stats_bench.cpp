// Finishing a level when the statistics already hold thousands of games: the record, the new balance and the progress
// are written in one commit, which must fit in a frame with room to spare.
#include <benchmark/benchmark.h>

#include "engine/scene/scenes.h"
#include "game/records/player_level_info.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_manager.h"
#include "game/statistics/stats_events.h"
#include "game/statistics/stats_manager.h"
#include "support/virtual_run.h"

namespace Brackenhold::Game {
namespace {

GameRecord FinishedGame(int index) {
  return {.mode = index % 3 == 0 ? Modes::Marathon : Modes::Journey,
          .word = u"PLATE",
          .guesses = {u"CLOUD", u"PLANE", u"PLATE"},
          .result = index % 4 == 0 ? Result::Lose : Result::Win,
          .completedAtUtcTicks = 639'000'000'000'000'000 + index,
          .solveTimeSeconds = 42};
}

/// A run with the economy and the statistics, and `games` games already played.
class PlayedForYears {
 public:
  explicit PlayedForYears(int games) {
    _run.Start("Bench", [](Node& root) {
      root.AddChild("Resources").Add<ResourceManager>();
      root.AddChild("Statistics").Add<StatsManager>();
    });
    RunFrame();
    manager = Scenes::Find<StatsManager>();
    manager->Commit([games](StatsSaveDataModel& stats) {
      for (int index = 0; index < games; ++index) stats.SubmitGameRecord(FinishedGame(index));
    });
    RunFrame();
  }

  void RunFrame() { _run.RunFrames(); }

  StatsManager* manager = nullptr;

 private:
  Bench::VirtualRun _run{"stats"};
};

/// What a level's end asks of the statistics, and the frame that stores it. The aim is well under 16 ms.
void FinishLevelWithManyGames(benchmark::State& state) {
  PlayedForYears run(static_cast<int>(state.range(0)));
  int index = 0;
  for ([[maybe_unused]] auto _ : state) {
    onSubmitNewRecord->Raise(FinishedGame(++index));
    addResourceGameEvent->Raise({.type = ResourceType::Coin, .amount = 13, .reason = "winLevel", .source = "bench"});
    playerLevelInfoGameEvent->Raise({.CurrentJourneyLevel = index});
    run.manager->Commit({});
    run.RunFrame();
  }
  if (statsVariable->Value().GameRecords.size() != static_cast<std::size_t>(state.range(0) + index))
    state.SkipWithError("A game went missing");
}
BENCHMARK(FinishLevelWithManyGames)->ArgName("games")->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Brackenhold::Game
