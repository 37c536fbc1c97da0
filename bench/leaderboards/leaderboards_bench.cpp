// The boards in the whole game: the weekly page of fifty rows in six leagues with three ad rows, and the friends'
// board of a hundred and one rows, drawn and scrolled; the weekly board's teardown; the rank-up popup's climb; and a
// board served from the cache.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/core/pelm_services.h"
#include "drive/driver.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "local_backend/backend.h"
#include "social/leaderboards/boards/leaderboard_events.h"
#include "social/leaderboards/rank/rank_snapshot.h"
#include "social/leaderboards/rank/rankup_fetch_result.h"
#include "social/leaderboards/screens/views/leaderboard_view.h"
#include "social/leaderboards/screens/views/rankup_view_popup.h"
#include "support/returning_player.h"
#include "support/virtual_run.h"
#include "temp_folder/temp_folder.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Bench {
namespace {

using namespace Social::Leaderboards;
using Clock = std::chrono::steady_clock;

/// The default leagues and native ad rows, served.
constexpr const char* kLeagues = R"({"weeklySettings":{"isEnabled":true,"showGlobal":true,"maxRankToReward":3,
  "rewardTiers":[{"rankFrom":1,"rankTo":1,"gemAmount":1000},{"rankFrom":2,"rankTo":2,"gemAmount":700},
                 {"rankFrom":3,"rankTo":3,"gemAmount":500}],"useSegments":true,"segments":[
  {"segmentName":"GrandMaster","minRank":1,"maxRank":1,"rewards":{"gemAmount":1000,"removeLetterAmount":3,"revealLetterAmount":3,"shardAmount":30}},
  {"segmentName":"Master","minRank":2,"maxRank":2,"rewards":{"gemAmount":700,"removeLetterAmount":2,"revealLetterAmount":2,"shardAmount":20}},
  {"segmentName":"WordMaster","minRank":3,"maxRank":3,"rewards":{"gemAmount":500,"removeLetterAmount":1,"revealLetterAmount":1,"shardAmount":10}},
  {"segmentName":"TopWordsmiths","minRank":4,"maxRank":10,"rewards":{"gemAmount":300,"removeLetterAmount":0,"revealLetterAmount":0,"shardAmount":7}},
  {"segmentName":"WordSeekers","minRank":11,"maxRank":20,"rewards":{"gemAmount":200,"removeLetterAmount":0,"revealLetterAmount":0,"shardAmount":5}},
  {"segmentName":"WordApprentices","minRank":21,"maxRank":50,"rewards":{"gemAmount":100,"removeLetterAmount":0,"revealLetterAmount":0,"shardAmount":3}}]}})";

/// A player of a second session at the top of the week, with a hundred friends, on the leaderboard page.
class BoardsGame {
 public:
  BoardsGame()
      : player({.dataFolder = _folder.Path() / "phone",
                .backendFolder = _folder.Path() / "backend",
                .echoLog = false,
                .showsPermissionSheet = false}) {
    PrepareReturningPlayer(player.device.Clock().UtcTicks());
    Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":24})");
    Prefs::SetString("Unlocked_Content",
                     R"({"UnlockingContentName":[],"UnlockedContentName":[1,2,3,4,5,6,8,10,11,12]})");
    LocalBackend::Backend& backend = player.device.Backend();
    backend.Run("set-config", {"leaderboard_config", Json::Parse(kLeagues).Dump()});
    backend.Run("set-config", {"ads_config", R"({"enableNativeLeaderboardAd":true})"});
    backend.Run("seed-players", {"100"});
    player.Until("Menu", 120);
    player.Wait(3);
    const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
    backend.Run("set-score", {self, "GlobalWeekly2", "5000"});
    for (const std::string& line : Text::Split(backend.Run("list-players"), "\n", {.skipEmpty = true})) {
      const std::string other = Json::Parse(line)["uuid"].ToString();
      if (other != self) backend.Run("befriend", {self, other});
    }
    player.device.Restart();
    player.Until("Menu", 120);
    player.Wait(3);
    player.Tap("LeaderboardTab");
    player.Wait(4);
  }
  BoardsGame(const BoardsGame&) = delete;
  BoardsGame& operator=(const BoardsGame&) = delete;

  static LeaderboardViewController& Page() { return Scenes::Find<LeaderboardView>()->LeaderboardController(); }

  /// The processor time of the frames while the list is dragged up and down; a machine busy with other work does
  /// not lengthen it.
  std::vector<double> Scroll(int drags) {
    player.device.TakeFrameTimes();
    for (int drag = 0; drag < drags; ++drag) {
      const bool up = drag % 2 == 0;
      player.Drag({0.5f, up ? 0.75f : 0.35f}, {0.5f, up ? 0.35f : 0.75f});
      for (int frame = 0; frame < 30; ++frame) player.device.RunFrame();
    }
    return player.device.TakeFrameTimes();
  }

  // Made before the player, whose folders lie in it, and so removed after the game's last write.
  TempFolder _folder{"boards-bench"};
  Drive::Driver player;
};

void Report(benchmark::State& state, std::vector<double> frames, double p99Aim, double maxAim) {
  std::ranges::sort(frames);
  const double p99 = frames[frames.size() * 99 / 100];
  state.counters["p99Ms"] = p99;
  state.counters["maxMs"] = frames.back();
  if (p99 > p99Aim || frames.back() > maxAim) {
    state.SkipWithError(
        fmt::format("Frames took {:.2f} ms at the 99th percentile and {:.2f} ms at most", p99, frames.back()).c_str());
  }
}

/// Aim: fifty rows in six leagues with three ad rows, scrolled: p99 at most 2 ms, no frame above 16 ms.
void ScrollTheWeeklyPage(benchmark::State& state) {
  BoardsGame game;
  state.counters["rows"] = static_cast<double>(BoardsGame::Page().Rows().size());
  state.counters["leagues"] = static_cast<double>(BoardsGame::Page().Segments().size());
  std::vector<double> frames;
  for ([[maybe_unused]] auto _ : state) {
    const std::vector<double> scrolled = game.Scroll(6);
    frames.insert(frames.end(), scrolled.begin(), scrolled.end());
  }
  Report(state, frames, 2, 16);
}
BENCHMARK(ScrollTheWeeklyPage)->Iterations(5)->Unit(benchmark::kMillisecond);

/// Aim: the friends' board of a hundred and one rows, scrolled: p99 at most 2 ms, no frame above 16 ms.
void ScrollTheFriendsBoard(benchmark::State& state) {
  BoardsGame game;
  // Last among the hundred friends on the daily challenge's board: the page of a hundred, and the player's own row.
  game.player.device.Backend().Run("set-score", {Pelm::Core::PelmServices::UserInfo().uuid, "DailyChallenge", "0"});
  game.player.Tap("DailyChallengeCategoryButton");
  game.player.Wait(3);
  game.player.Tap("FriendsTab");
  game.player.Wait(4);
  state.counters["rows"] = static_cast<double>(BoardsGame::Page().Rows().size());
  std::vector<double> frames;
  for ([[maybe_unused]] auto _ : state) {
    const std::vector<double> scrolled = game.Scroll(6);
    frames.insert(frames.end(), scrolled.begin(), scrolled.end());
  }
  Report(state, frames, 2, 16);
}
BENCHMARK(ScrollTheFriendsBoard)->Iterations(5)->Unit(benchmark::kMillisecond);

/// Aim: the weekly board's old rows go back to their pools within 4 ms a frame.
void TearDownTheWeeklyBoard(benchmark::State& state) {
  BoardsGame game;
  std::vector<double> frames;
  int framesToShow = 0;
  for ([[maybe_unused]] auto _ : state) {
    game.player.device.TakeFrameTimes();
    BoardsGame::Page().ShowLeagueTab();
    // Until the old rows are back in their pools; drawing the new board comes after.
    for (int frame = 0; frame < 60 && !BoardsGame::Page().Rows().empty(); ++frame) game.player.device.RunFrame();
    const std::vector<double> teardown = game.player.device.TakeFrameTimes();
    frames.insert(frames.end(), teardown.begin(), teardown.end());
    // The frames until the new board is drawn, which the teardown must not hold back.
    framesToShow += static_cast<int>(teardown.size());
    for (int frame = 0; frame < 600 && BoardsGame::Page().Rows().empty(); ++frame, ++framesToShow) {
      game.player.device.RunFrame();
    }
    game.player.Wait(2);
  }
  std::ranges::sort(frames);
  state.counters["maxMs"] = frames.back();
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["framesToShow"] = framesToShow / static_cast<double>(state.iterations());
  if (frames.back() > 4) {
    state.SkipWithError(fmt::format("A frame of the teardown took {:.2f} ms, more than 4", frames.back()).c_str());
  }
}
BENCHMARK(TearDownTheWeeklyBoard)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The week as the cache holds it, and the same week as it stood when the player was `placesBelow` places lower.
std::shared_ptr<LeaderboardRankupFetchResult> AClimbOf(BoardsGame& game, int placesBelow) {
  std::optional<LeaderboardModel> week;
  fetchLeaderboardGameEvent->Raise(
      LeaderboardType::Weekly, [&week](const LeaderboardModel& model) { week = model; }, [](const std::string&) {});
  for (int frame = 0; frame < 600 && !week; ++frame) game.player.device.RunFrame();
  if (!week || !week->player) return nullptr;
  const int rank = week->player->rank;
  std::vector<LeaderboardRankSnapshotEntry> before;
  for (const LeaderboardProfileModel& row : week->players) {
    const bool passed = row.rank > rank && row.rank <= rank + placesBelow;
    before.push_back({row.playerId, row.playerId == week->player->playerId ? rank + placesBelow
                                    : passed                               ? row.rank - 1
                                                                           : row.rank});
  }
  const LeaderboardRankSnapshot previous(week->player->playerId, rank + placesBelow, before);
  const std::optional<LeaderboardRankSnapshot> current = LeaderboardRankSnapshot::FromModel(&*week);
  if (!current) return nullptr;
  return std::make_shared<LeaderboardRankupFetchResult>(
      week, previous, current, LeaderboardRankChangeLogic::BuildSwapSteps(&previous, &*current), [] {});
}

/// Aim: the rank-up popup's climb past forty players, its layout flushed each frame: p99 at most 2 ms.
void ClimbInTheRankUpPopup(benchmark::State& state) {
  BoardsGame game;
  const std::shared_ptr<LeaderboardRankupFetchResult> climb = AClimbOf(game, 40);
  if (!climb || !climb->HasRankChange()) return state.SkipWithError("No climb to show");
  state.counters["steps"] = static_cast<double>(climb->SwapSteps.size());
  std::vector<double> frames;
  const auto popup = [] { return Scenes::Find<RankupViewPopup>(); };
  for ([[maybe_unused]] auto _ : state) {
    Ui::PanelSignals::ShowPopup->Dispatch({Ui::LurbinPanelIds::RANKUPPOPUP, climb});
    for (int frame = 0; frame < 300 && !(popup() && popup()->IsClimbing()); ++frame) game.player.device.RunFrame();
    game.player.device.TakeFrameTimes();
    for (int frame = 0; frame < 600 && popup() && popup()->IsClimbing(); ++frame) game.player.device.RunFrame();
    const std::vector<double> climbed = game.player.device.TakeFrameTimes();
    frames.insert(frames.end(), climbed.begin(), climbed.end());
    Ui::PanelSignals::HidePopup->Dispatch({Ui::LurbinPanelIds::RANKUPPOPUP});
    game.player.Wait(1);
  }
  if (frames.empty()) return state.SkipWithError("The popup never climbed");
  Report(state, frames, 2, 16);
}
BENCHMARK(ClimbInTheRankUpPopup)->Iterations(5)->Unit(benchmark::kMillisecond);

/// Aim: a board that the cache still holds is answered within 1 ms.
void ServeABoardFromTheCache(benchmark::State& state) {
  BoardsGame game;
  game.player.Tap("JourneyLevelCategoryButton");
  game.player.Wait(3);
  double worst = 0;
  for ([[maybe_unused]] auto _ : state) {
    bool answered = false;
    const Clock::time_point start = Clock::now();
    fetchLeaderboardGameEvent->Raise(
        LeaderboardType::JourneyLevelGlobal, [&answered](const LeaderboardModel&) { answered = true; },
        [](const std::string&) {});
    const double took = WallMillisecondsSince(start);
    if (!answered) state.SkipWithError("The board was not in the cache");
    state.SetIterationTime(took / 1000);
    worst = std::max(worst, took);
  }
  state.counters["worstMs"] = worst;
  if (worst > 1) state.SkipWithError("A board from the cache took more than 1 ms");
}
BENCHMARK(ServeABoardFromTheCache)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Brackenhold::Bench
