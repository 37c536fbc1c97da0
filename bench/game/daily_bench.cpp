// The daily challenge with a record of 800 days: a guess stored, read again and flushed; the status of one month,
// which walks the whole table of words; the level manager's tick on a day that has not changed; and the frames of
// the calendar as it opens.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/date_time.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "game/language/language_events.h"
#include "game/records/game_mode.h"
#include "game/resources/resource_definitions.h"
#include "meta/daily/daily_challenge_calendar_open_source.h"
#include "meta/daily/progress/daily_challenge_progress_storage.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/shop/rewards/reward_events.h"
#include "scenes/screens/screen_table.h"
#include "support/virtual_run.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/texts.h"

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
    if (withCalendar) {
      _run.Start("Bench", [](Node& root) { Ui::BuildPanelManager(root, GameScreens()); });
    } else {
      _run.Start("Bench", [](Node&) {});
    }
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
  /// What the home has done before its daily button can be tapped: laid out the kit's texts in each of their types,
  /// which loads the fonts into the shaper, looked up the resources, whose table reads each icon's picture, and read
  /// the mosaic's pictures, which its tab shows.
  void WarmAsTheHome() {
    Node& home = Scenes::Root()->AddChild("Home");
    for (const Ui::Kit::Type type :
         {Ui::Kit::Type::Huge, Ui::Kit::Type::Title, Ui::Kit::Type::Heading, Ui::Kit::Type::Action, Ui::Kit::Type::Body,
          Ui::Kit::Type::Paragraph, Ui::Kit::Type::Caption, Ui::Kit::Type::Note}) {
      Ui::Kit::AddLabel(home, "Text", {.type = type}).SetText("Daily 17 Nov 2026 1,000");
    }
    Game::DefinitionOf(Game::ResourceType::Coin);
    Mosaic::ShippedCatalog();
    RunFrames(2);
    home.Destroy();
    RunFrames(1);
  }

  void RunFrames(int count = 1) { _run.RunFrames(count); }
  double RunTimedFrame() { return _run.RunTimedFrame(); }

 private:
  Bench::VirtualRun _run{"daily", DateTime(2028, 6, 1, 9, 0, 0, TimeKind::Utc).Ticks()};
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

/// The level manager's tick on a day that has not turned: the record is not read again, and nothing is written.
void TickOnAnUnchangedDay(benchmark::State& state) {
  EightHundredDays run;
  const std::uint64_t record = Prefs::Revision(kKey);
  const std::uint64_t trusted = Prefs::Revision("DailyChallenge_LastTrustedDateTicks_English_Device");
  // A record read again from the store would stand in the variable as another object.
  const DailyChallengeProgress* held = dailyChallengeProgressVariable->Value().get();
  for ([[maybe_unused]] auto _ : state) {
    DailyChallengeService::RefreshTrustedTodayIfNeeded();
    DailyChallengeService::ProcessDeferredUpdates();
  }
  const bool wrote = Prefs::Revision(kKey) != record ||
                     Prefs::Revision("DailyChallenge_LastTrustedDateTicks_English_Device") != trusted;
  const bool read = dailyChallengeProgressVariable->Value().get() != held;
  state.counters["writes"] = wrote ? 1 : 0;
  state.counters["reads"] = read ? 1 : 0;
  if (wrote) state.SkipWithError("The tick wrote to the store on a day that had not changed");
  if (read) state.SkipWithError("The tick read the record again on a day that had not changed");
}
BENCHMARK(TickOnAnUnchangedDay)->Unit(benchmark::kNanosecond);

/// Every frame from the request to the month laid out, the grid built eight cells a frame, over a home that has laid
/// out its texts. The aim is 16 ms of processor time.
void OpenTheCalendar(benchmark::State& state) {
  EightHundredDays run(true);
  run.WarmAsTheHome();
  double slowest = 0;
  for ([[maybe_unused]] auto _ : state) {
    Ui::PanelSignals::ShowPanel->Dispatch(
        {Ui::LurbinPanelIds::DAILYCHALLENGECALENDARVIEW, DailyChallengeCalendarOpenSource::FromMenu});
    for (int frame = 0; frame < 30; ++frame) slowest = std::max(slowest, run.RunTimedFrame());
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
