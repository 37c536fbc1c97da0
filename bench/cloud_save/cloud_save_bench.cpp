// The cloud save's snapshot on a profile of years: capturing it for an upload must fit in a frame with room to spare
// and in one request, and applying one that claims the most games an account can hold must stay quick and small.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "cloud_save/snapshot/cloud_player_info.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/storage/prefs.h"
#include "game/statistics/stats_save_data_model.h"
#include "meta/daily/progress/daily_challenge_progress.h"
#include "support/virtual_run.h"

namespace Brackenhold::CloudSave {
namespace {

constexpr std::int64_t kTicksPerDay = 864000000000;

/// 5,000 games over the last two years and a year of daily challenges, each day won, its board emptied as the daily
/// mode leaves it.
}  // namespace
void StorePlayedForYears(std::int64_t nowTicks) {
  Game::StatsSaveDataModel stats;
  for (int index = 0; index < 5000; ++index) {
    stats.SubmitGameRecord({.mode = static_cast<Game::Modes>(index % 3),
                            .word = u"PLATE",
                            .guesses = std::vector<std::u16string>(1 + index % 6, u"CLOUD"),
                            .result = index % 5 == 0 ? Game::Result::Lose : Game::Result::Win,
                            .completedAtUtcTicks = nowTicks - (index % 730) * kTicksPerDay,
                            .solveTimeSeconds = 42});
  }
  Prefs::SetString("Stats_Data", ToJsonText(stats));
  Meta::Daily::DailyChallengeProgress daily;
  for (int day = 0; day < 365; ++day) {
    const Game::LevelSaveDataModel board{.currentLevel = day, .gameMode = Game::Modes::DailyChallenge};
    daily.days.push_back({.dayIndex = day, .normalCompleted = true, .normalFreePlayUsed = true, .normalSave = board});
  }
  Prefs::SetString("DailyChallengeProgress_English", ToJsonText(daily));
  Prefs::SetString("Coin", R"({"currentValue":4200})");
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":900})");
}
namespace {

/// What an upload does on the main thread: capture, write the compact JSON and compare it with the last one.
void CaptureAProfileOfYears(benchmark::State& state) {
  Bench::VirtualRun run("cloud_save");
  run.Start("Bench", [](Node&) {});
  StorePlayedForYears(Time::UtcTicks());
  std::size_t bytes = 0;
  for ([[maybe_unused]] auto _ : state) {
    const std::string json = CloudPlayerInfo::Capture().ToCompactJson();
    benchmark::DoNotOptimize(json == Prefs::GetString("BH_CloudSave_PlayerData"));
    bytes = json.size();
  }
  state.counters["payloadKB"] = static_cast<double>(bytes) / 1024.0;
  if (bytes >= 64 * 1024) state.SkipWithError("The payload does not fit in 64 KB");
}
BENCHMARK(CaptureAProfileOfYears)->Unit(benchmark::kMillisecond);

/// Does in its frame what a level's upload does on the main thread: capture, compare, store the attempt.
class UploadInTheFrame final : public Component {
 public:
  bool armed = false;

 private:
  void Tick() override {
    if (!std::exchange(armed, false)) return;
    const std::string json = CloudPlayerInfo::Capture().ToCompactJson();
    if (json != Prefs::GetString("BH_CloudSave_PlayerData")) Prefs::SetString("BH_CloudSave_PlayerData_Attempt", json);
  }
};

/// The frame of a level's upload, its commit included; the aim is well under 16 ms.
void TheFrameOfALevelsUpload(benchmark::State& state) {
  Bench::VirtualRun run("cloud_save_frame");
  UploadInTheFrame* upload = nullptr;
  run.Start("Bench", Delegate<Node&>::Unowned(
                         [&upload](Node& root) { upload = &root.AddChild("Upload").Add<UploadInTheFrame>(); }));
  StorePlayedForYears(Time::UtcTicks());
  run.RunFrames();
  double worst = 0;
  for ([[maybe_unused]] auto _ : state) {
    upload->armed = true;
    worst = std::max(worst, run.RunTimedFrame());
    Prefs::SetString("BH_CloudSave_PlayerData_Attempt", "");
    run.RunFrames();
  }
  state.counters["worstFrameMs"] = worst;
}
BENCHMARK(TheFrameOfALevelsUpload)->Unit(benchmark::kMillisecond);

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

/// A payload that claims far more games than an account holds: the restore writes 200,000 and stops, all or nothing as
/// the game applies it.
void ApplyASnapshotClaimingTooManyGames(benchmark::State& state) {
  Bench::VirtualRun run("cloud_save_apply");
  run.Start("Bench", [](Node&) {});
  CloudPlayerInfo claimed;
  claimed.statsJson = R"({"currentStreak":3,"bestStreak":40})";
  claimed.statsGames.emplace();
  claimed.recentGameDays.emplace();
  const std::int64_t today = Time::UtcTicks() / kTicksPerDay;
  for (int guesses = 1; guesses <= 6; ++guesses) {
    for (int mode = 0; mode < 3; ++mode) {
      const std::string kind = fmt::format("{}|0|{}", mode, guesses);
      (*claimed.statsGames)[kind] = 50000;
      for (int day = 0; day < 30; ++day) (*claimed.recentGameDays)[fmt::format("{}|{}", kind, today - day)] = 20;
    }
  }
  const long before = PeakKilobytes();
  for ([[maybe_unused]] auto _ : state) claimed.ApplyAllOrNothing(RestoreMode::Patch);
  state.counters["peakMBAbove"] = static_cast<double>(PeakKilobytes() - before) / 1024.0;
  state.counters["storedMB"] = static_cast<double>(Prefs::GetString("Stats_Data").size()) / (1024.0 * 1024.0);
}
BENCHMARK(ApplyASnapshotClaimingTooManyGames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace Brackenhold::CloudSave
