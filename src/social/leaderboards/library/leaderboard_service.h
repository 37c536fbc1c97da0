// The boards behind one service, so that the caching providers need not know the backend. Every board call ends in
// exactly one of its two callbacks, once; a missing callback is skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "backend/leaderboard/leaderboard_models.h"
#include "engine/core/task.h"
#include "social/leaderboards/rows/player_model.h"

namespace Brackenhold::Social::Leaderboards::Library {

using OnBoard = std::function<void(const LeaderboardModel&)>;
using OnRow = std::function<void(const PlayerModel&)>;
using OnFailed = std::function<void(LeaderboardException)>;

class LeaderboardService {
 public:
  /// The rows of a fetched page.
  static constexpr int RangeLimit = 50;

  /// The 33 marks that names may not hold.
  static constexpr std::u16string_view SpecialChars = u"!@#$%^&*()-_+={}[]|\\:;\"'<>,.?/~`\u0640";

  /// Without `SpecialChars`, and cut to 20 UTF-16 units.
  static std::string NormalizeName(std::string_view name);

  virtual ~LeaderboardService() = default;

  virtual bool IsInitialized() const = 0;
  /// Asks the backend to start, and returns at once.
  virtual void Initialize() = 0;
  virtual void GetLeaderboard(std::string leaderboardID, OnBoard onSuccess, OnFailed onFailed) = 0;
  virtual void GetRelativeLeaderboard(std::string leaderboardID, OnBoard onSuccess, OnFailed onFailed) = 0;
  virtual void UpdateScore(std::string leaderboardID, double score, OnRow onSuccess, OnFailed onFailed, bool force) = 0;
  virtual void UpdateScore(std::string leaderboardID, std::string scoreInFullString, OnRow onSuccess,
                           OnFailed onFailed) = 0;
  /// Fails with the client's error.
  virtual Task<> DeleteScore(std::string leaderboardID) = 0;
};

/// On the backend's board routes. Every failure of a call collapses to `Unknown`.
class PelmLeaderboardService final : public LeaderboardService {
 public:
  static PlayerModel ToPlayerModel(const Pelm::Leaderboard::UserScore& score);

  bool IsInitialized() const override;
  void Initialize() override;
  void GetLeaderboard(std::string leaderboardID, OnBoard onSuccess, OnFailed onFailed) override;
  void GetRelativeLeaderboard(std::string leaderboardID, OnBoard onSuccess, OnFailed onFailed) override;
  /// `force` changes nothing here.
  void UpdateScore(std::string leaderboardID, double score, OnRow onSuccess, OnFailed onFailed, bool force) override;
  void UpdateScore(std::string leaderboardID, std::string scoreInFullString, OnRow onSuccess,
                   OnFailed onFailed) override;
  Task<> DeleteScore(std::string leaderboardID) override;
};

}  // namespace Brackenhold::Social::Leaderboards::Library
