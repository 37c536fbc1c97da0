// The one component through which the game talks to its boards. It lives on the persistent root and reacts to the
// game's events; its parts report the scores, answer the screens' board requests, run the rank-up check after a win
// and collect the prizes that the backend grants.
#pragma once

#include <memory>

#include "backend/core/errors/pelm_exception.h"
#include "engine/scene/scenes.h"
#include "foundation/events/game_event.h"
#include "game/records/player_level_info.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/game_record.h"
#include "social/leaderboards/screens/manager/leaderboard_boards.h"
#include "social/leaderboards/screens/manager/leaderboard_prizes.h"
#include "social/leaderboards/screens/manager/leaderboard_rankup_check.h"
#include "social/leaderboards/screens/manager/leaderboard_reports.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardManager final : public Component {
 public:
  struct Wiring {
    LeaderboardVariable& leaderboardVariable;
    LeaderboardSnapshotHistoryVariable* leaderboardSnapshotHistory = nullptr;
    GameEvent* onLeaderboardInitialized = nullptr;
    LeaderboardScoreProvider::Wiring scores;
    Game::PlayerLevelInfoVariable& playerLevelInfo;
    Game::ResourceVariable& xp;
    /// A finished game was recorded.
    GameEventGeneric<Game::GameRecord>* submitNewRecord = nullptr;
    GameEventFetchLeaderboard* fetchLeaderboardGameEvent = nullptr;
    FetchRankupGameEvent* fetchRankupGameEvent = nullptr;
    /// What the claim hub grants; the prizes' counters follow it.
    Meta::Shop::ClaimRewardGameEvent* claimRewardGameEvent = nullptr;
    LeaderboardPrizes::Wiring prizes;
    LeaderboardBoardIds ids;
    std::function<PlayerLook()> ownProfile;
    std::function<Sprite(const std::string&)> avatarOf;
  };

  explicit LeaderboardManager(Wiring wiring);
  ~LeaderboardManager() override;

  void Init();
  void ReportAllScores();
  void FetchRequestedLeaderboard(LeaderboardType type, const OnLeaderboardFetched& onSuccess,
                                 const OnLeaderboardFailed& onFailed);
  void FetchRankUpRequestedLeaderboard(const LeaderboardFetchModel& request);

  LeaderboardBoards& Boards() { return *_boards; }
  LeaderboardPrizes& Prizes() { return *_prizes; }
  LeaderboardScoreProvider& Scores() { return *_scores; }

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  void FirstFetches();
  void OnSceneLoaded(const Scene& scene);
  void OnPelmInitializationFailed(const Pelm::Core::PelmException& exception);

  Wiring _wiring;
  std::unique_ptr<LeaderboardScoreProvider> _scores;
  std::unique_ptr<LeaderboardContext> _context;
  std::unique_ptr<LeaderboardReports> _reports;
  std::unique_ptr<LeaderboardBoards> _boards;
  std::unique_ptr<LeaderboardRankupCheck> _rankup;
  std::unique_ptr<LeaderboardPrizes> _prizes;
  bool _initialized = false;
};

}  // namespace Brackenhold::Social::Leaderboards
