// The sample of the backend's boards: reports a fixed score and then shows the board, deletes the player's score,
// and switches between the whole board and the part around the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "backend/leaderboard/leaderboard_models.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "samples/leaderboard/leaderboard_row.h"

namespace Brackenhold::Pelm::Leaderboard::Demo {

class LeaderboardDemoHandler final : public Component {
 public:
  struct Wiring {
    Button& setRelativeButton;
    LeaderboardRow& (*leaderboardRowTemplate)(Node& parent);
    Label& yourScore;
    Label& resultText;
    Node& leaderboardContainer;
    Button& deleteScoreButton;
    Button& getLeaderboardButton;
    std::int64_t score = 100;
    int resultCount = 100;
    std::string LeaderboardID = "demo_dec_manual";
  };

  explicit LeaderboardDemoHandler(Wiring wiring) : _wiring(std::move(wiring)) {}

  void SetRelativeMode();
  /// Reports the score first; the board follows.
  void ReportScore();
  void DeleteScore();
  Task<> ReportScoreAsync();
  Task<> DeleteScoreAsync();
  Task<> GetLeaderboardAsync(std::optional<UserScore> userScore);
  void GetLeaderboard(std::optional<UserScore> userScore);
  void GetLeaderboardSuccess(const std::vector<UserScore>& rows, std::int64_t nextReset);
  void SetRelativeText();
  void SetYourScore();
  /// Nothing here calls it; a scene may.
  void Failed(const std::string& error);
  void OnPelmServicesReady();
  void OnPelmServicesInitializationFailed(const Core::PelmException& exception);

 private:
  void OnStarted() override;
  void OnDestroyed() override;

  Wiring _wiring;
  std::vector<LeaderboardRow*> _rows;
  bool _relativeMode = false;
};

/// "N/A" unless the reset is at 1 s after 1970 or later: then the local short date and time.
std::string ResetText(std::int64_t nextReset);

}  // namespace Brackenhold::Pelm::Leaderboard::Demo
