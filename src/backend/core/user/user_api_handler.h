// Fetches, changes and replaces the player's record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/core/tokens/token_data.h"
#include "backend/core/user/user_info.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Core::UserApiHandler {

/// The record was replaced; with true, by another player's.
inline PerRun<Event<bool>> OnUserFilled;

///   co_await UserApiHandler::UpdatePlayerInfo().WithName(name).Send();
class [[nodiscard]] UserInfoUpdateBuilder {
 public:
  UserInfoUpdateBuilder(UserInfo player, bool allowDuringInitialization)
      : _userInfo(std::move(player)), _allowDuringInitialization(allowDuringInitialization) {}

  UserInfoUpdateBuilder& WithName(std::string name);
  UserInfoUpdateBuilder& WithUsername(std::string username);
  UserInfoUpdateBuilder& WithAvatarAsset(std::string avatarAsset);
  UserInfoUpdateBuilder& WithCustomProperty(std::string_view key, Json value);
  UserInfoUpdateBuilder& WithInternalProperty(std::string_view key, Json value);
  const UserInfo& GetModified() const { return _userInfo; }

  Task<UserInfo> Send() const;
  /// Sends with nobody waiting; a failure is a warning in the log.
  void Forget() const;

 private:
  UserInfo _userInfo;
  bool _allowDuringInitialization;
};

/// Throws `NotReady` unless the services are ready.
UserInfoUpdateBuilder UpdatePlayerInfo();
/// For the client's own modules, which may send before it is ready.
UserInfoUpdateBuilder UpdatePlayerInfoInternal();
/// Sends the fields of `userInfo` that hold a value and differ from the cached record.
Task<UserInfo> UpdatePlayerInfoAsync(UserInfo userInfo, bool allowDuringInitialization = false);

/// Callers during one fetch share its request.
Task<UserInfo> FetchPlayerInfo(bool allowDuringInitialization = false);

/// Makes `player` the local one, with `tokens` or else with the stored pair.
void ReplaceUser(const std::optional<UserInfo>& player, const std::optional<TokenData>& tokens = std::nullopt);
/// Takes the region fields of a record that came with remote configuration.
void ReplaceRegionInfo(const std::optional<UserInfo>& comingUser);

/// Tells the backend when the build's store is not the one it knows. Never fails.
Task<> ValidateAndUpdateStoreIfNeeded();

}  // namespace Brackenhold::Pelm::Core::UserApiHandler
