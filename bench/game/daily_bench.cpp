// The daily challenge with a record of 800 days: a guess stored, read again and flushed; the status of one month,
// which walks the whole table of words; the level manager's tick on a day that has not changed; and the frames of
// the calendar as it opens.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "game/language/language_events.h"
#include "game/records/game_mode.h"
#include "meta/daily/daily_challenge_calendar_open_source.h"
#include "meta/daily/progress/daily_challenge_progress_storage.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "meta/shop/rewards/reward_events.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Daily {
namespace {

constexpr int kDays = 800;
constexpr const char* kKey = "DailyChallengeProgress_English";

/// A board as a day keeps it: emptied once its game was won or left, or five guesses into a game still going.
Game::LevelSaveDataModel Board(int day, int guesses) {
  Game::LevelSaveDataModel save{.currentLevel = day, .maxAttempts = -1, .gameMode = Game::Modes::DailyChallenge};
  if (guesses > 0) {
    save.currentWord = u"PLANT";
    save.maxAttempts = 6;
  }
  for (int row = 0; row < guesses; ++row) {
    Game::GuessFeedback& guess = save.guesses.emplace_back();
    for (int index = 0; index < 5; ++index) guess.push_back({Game::LetterStatus::Wrong, u'A', index});
  }
  return save;
}

/// A run whose English record holds 800 days, most of them won, and the service bound to it.
class EightHundredDays {
 public:
  explicit EightHundredDays(bool withCalendar = false) {
    _clock->SetUtcTicks(DateTime(2028, 6, 1, 9, 0, 0, TimeKind::Utc).Ticks());
    _runtime.emplace(Runtime::Options{.dataFolder = _folder, .clock = _clock, .seed = 1});
    if (withCalendar) {
      Scenes::Register("Bench", [](Node& root) { Ui::BuildPanelManager(root, GameScreens()); });
    } else {
      Scenes::Register("Bench", [](Node&) {});
    }
    _runtime->Start({.firstScene = "Bench"});
    Game::languageVariable->SetValue(Game::LanguageModel::Of(Game::LanguageType::English));
    DailyChallengeProgress progress;
    for (int day = 0; day < kDays; ++day) {
      DailyChallengeDayProgress& record = progress.GetOrCreateDay(day);
      record.normalCompleted = day % 3 != 0;
      record.normalFreePlayUsed = true;
      // Every tenth day was left with a game going.
      record.normalSave = Board(day, day % 10 == 0 ? 5 : 0);
    }
    DailyChallengeProgressStorage::Save(&progress, Game::LanguageType::English);
    DailyChallengeService::Initialize({.progress = *dailyChallengeProgressVariable,
                                       .selection = *dailyChallengeSelectionVariable,
                                       .gameMode = *Game::gameModeVariable,
                                       .language = *Game::languageVariable,
                                       .words = DailyWordsDatabase::Shipped(),
                                       .collectibles = DailyChallengeCollectibleDatabase::Shipped(),
                                       .claimReward = *Shop::claimRewardGameEvent,
                                       .rewardTemplates = {}});
    RunFrames(2);
  }
  EightHundredDays(const EightHundredDays&) = delete;
  EightHundredDays& operator=(const EightHundredDays&) = delete;

  ~EightHundredDays() {
    _runtime.reset();
    std::filesystem::remove_all(_folder);
  }

  void RunFrames(int count = 1) {
    for (int frame = 0; frame < count; ++frame) {
      _clock->Advance(1.0 / 60);
      _runtime->RunFrame();
    }
  }

 private:
  std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / ("lurbin-daily-bench-" + std::to_string(getpid()));
  std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>();
  std::optional<Runtime> _runtime;
};

/// What the daily mode does at each guess: the record read from the store, the board written into it, the whole
/// record stored and flushed. The aim is 2 ms at most.
void DailyGuessWith800Days(benchmark::State& state) {
  EightHundredDays run;
  int guess = 0;
  for ([[maybe_unused]] auto _ : state) {
    const std::shared_ptr<DailyChallengeProgress> progress =
        DailyChallengeProgressStorage::Load(Game::LanguageType::English);
    progress->GetOrCreateDay(kDays - 10).normalSave->guesses.back()[0].index = ++guess % 5;
    DailyChallengeProgressStorage::Save(progress.get(), Game::LanguageType::English);
  }
}
BENCHMARK(DailyGuessWith800Days)->Unit(benchmark::kMicrosecond);

/// A won day asks again for its month's status, which counts over the whole table of words. The aim is 5 ms.
void OneBadgeStatusOverTheTable(benchmark::State& state) {
  EightHundredDays run;
  for ([[maybe_unused]] auto _ : state) {
    DailyChallengeService::RequestMonthlyCollectiblesRefresh(kDays - 1);
    DailyChallengeService::ProcessDeferredUpdates();
  }
}
BENCHMARK(OneBadgeStatusOverTheTable)->Unit(benchmark::kMicrosecond);

/// The level manager's tick on a day that has not turned: nothing is parsed, and nothing is written.
void TickOnAnUnchangedDay(benchmark::State& state) {
  EightHundredDays run;
  const std::uint64_t record = Prefs::Revision(kKey);
  const std::uint64_t trusted = Prefs::Revision("DailyChallenge_LastTrustedDateTicks_English_Device");
  for ([[maybe_unused]] auto _ : state) {
    DailyChallengeService::RefreshTrustedTodayIfNeeded();
    DailyChallengeService::ProcessDeferredUpdates();
  }
  const bool wrote = Prefs::Revision(kKey) != record ||
                     Prefs::Revision("DailyChallenge_LastTrustedDateTicks_English_Device") != trusted;
  state.counters["writes"] = wrote ? 1 : 0;
  if (wrote) state.SkipWithError("The tick wrote to the store on a day that had not changed");
}
BENCHMARK(TickOnAnUnchangedDay)->Unit(benchmark::kNanosecond);

/// Every frame from the request to the month laid out, the grid built eight cells a frame. The aim is 16 ms.
void OpenTheCalendar(benchmark::State& state) {
  EightHundredDays run(true);
  double slowest = 0;
  for ([[maybe_unused]] auto _ : state) {
    Ui::PanelSignals::ShowPanel->Dispatch(
        {Ui::LurbinPanelIds::DAILYCHALLENGECALENDARVIEW, DailyChallengeCalendarOpenSource::FromMenu});
    for (int frame = 0; frame < 30; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      run.RunFrames();
      slowest = std::max(slowest,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.PauseTiming();
    Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::DAILYCHALLENGECALENDARVIEW});
    run.RunFrames(30);
    state.ResumeTiming();
  }
  state.counters["slowestMs"] = slowest;
  if (slowest > 16)
    state.SkipWithError(fmt::format("A frame of the calendar's opening took {:.1f} ms", slowest).c_str());
}
BENCHMARK(OpenTheCalendar)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace Brackenhold::Meta::Daily
