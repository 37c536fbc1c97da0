// The records of the older friends API: one list of friends, added and removed by uuid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/core/user/user_info.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Socialization::Models {

enum class FriendshipStatus {
  FriendshipExists = 0,
  FriendshipCreated = 1,
  FriendshipDeleted = 2,
  FriendNotFound = 3,
  FriendshipIllegalSelf = 4,
  FriendshipError = 5,
};

struct FriendshipStatusResponse {
  FriendshipStatus code = FriendshipStatus::FriendshipExists;
  std::string message;

  LURBIN_JSON(code, message)
};

struct FriendInfo : Core::UserInfo {
  std::string friendship_created_at;

  LURBIN_JSON_DERIVED(Core::UserInfo, friendship_created_at)
};

struct FriendsResponse {
  std::optional<FriendshipStatusResponse> detail;
  std::vector<FriendInfo> friends;

  LURBIN_JSON(detail, friends)
};

}  // namespace Brackenhold::Pelm::Socialization::Models
