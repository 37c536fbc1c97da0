// The friends service's one door to the backend, which tests may replace.
#pragma once

#include <string>

#include "backend/socialization/logic/friends_protocol.h"
#include "engine/core/task.h"
#include "social/friends/friends_state.h"

namespace Brackenhold::Social::Friends {

using Pelm::Socialization::Logic::FriendActionResult;

class IFriendsApi {
 public:
  virtual ~IFriendsApi() = default;

  /// The backend can be called for this player.
  virtual bool Ready() const = 0;
  /// Empty without a signed-in player.
  virtual std::string SelfUuid() const = 0;
  /// The signed-in player's friend code; empty without one.
  virtual std::string SelfCode() const = 0;
  virtual Task<FriendList> GetList(FriendListKind kind) = 0;
  virtual Task<FriendActionResult> Act(FriendAction action, std::string uuid) = 0;
  virtual Task<FriendActionResult> SendByCode(std::string code) = 0;
};

/// The socialization client of the backend.
class PelmFriendsApi final : public IFriendsApi {
 public:
  bool Ready() const override;
  std::string SelfUuid() const override;
  std::string SelfCode() const override;
  Task<FriendList> GetList(FriendListKind kind) override;
  Task<FriendActionResult> Act(FriendAction action, std::string uuid) override;
  Task<FriendActionResult> SendByCode(std::string code) override;
};

}  // namespace Brackenhold::Social::Friends
