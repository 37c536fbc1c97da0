// The sample of the older friends interface: adds and removes a friend by uuid, lists the friends, and shows the
// friends' board after reporting a score.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "backend/leaderboard/leaderboard_models.h"
#include "backend/socialization/friends_models.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "samples/leaderboard/leaderboard_row.h"
#include "samples/socialization/friend_row.h"

namespace Brackenhold::Pelm::Socialization::Demo {

class SocializationDemoHandler final : public Component {
 public:
  struct Wiring {
    FriendRow& (*friendRowTemplate)(Node& parent);
    Leaderboard::Demo::LeaderboardRow& (*leaderboardRowTemplate)(Node& parent);
    Node& rowsContainer;
    TextField& idInput;
    Button& addButton;
    Button& removeButton;
    Button& friendsButton;
    Button& getLeaderboardButton;
    Button& setRelativeButton;
    Label& headerText;
    Label& statusText;
    std::int64_t score = 100;
    int resultCount = 100;
    std::string LeaderboardID = "demo_dec_manual";
  };

  explicit SocializationDemoHandler(Wiring wiring) : _wiring(std::move(wiring)) {}

  void OnPelmServicesReady();
  void OnPelmServicesInitializationFailed(const Core::PelmException& exception);
  void AddFriend() { AddFriendAsync().Forget(); }
  void RemoveFriend() { RemoveFriendAsync().Forget(); }
  void LoadFriends() { LoadFriendsAsync().Forget(); }
  void SetRelativeMode();
  void ReportScore() { ReportScoreAsync().Forget(); }
  void GetLeaderboard(std::optional<Leaderboard::UserScore> /*userScore*/) { GetLeaderboardAsync().Forget(); }
  Task<> AddFriendAsync();
  Task<> RemoveFriendAsync();
  Task<> LoadFriendsAsync();
  Task<> ReportScoreAsync();
  Task<> GetLeaderboardAsync();
  void GetFriendsSuccess(const std::vector<Models::FriendInfo>& friends);
  void GetLeaderboardSuccess(const std::vector<Leaderboard::UserScore>& rows);
  void SetRelativeText();
  void Reset();

 private:
  void OnStarted() override;
  void OnDestroyed() override;
  /// Adds or removes a friend; `done` is the code that means it worked.
  Task<> ChangeFriend(bool add);
  /// What `LoadFriendsAsync` turns off while it runs.
  std::vector<Button*> Controls() const;

  Wiring _wiring;
  std::vector<FriendRow*> _friendRows;
  std::vector<Leaderboard::Demo::LeaderboardRow*> _leaderboardRows;
  bool _relativeMode = false;
};

}  // namespace Brackenhold::Pelm::Socialization::Demo
