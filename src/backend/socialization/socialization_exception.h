// A failure of the friend-requests and referrals calls, which says which call failed and how long the server asks
// the caller to wait.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/core/errors/pelm_exception.h"
#include "engine/core/enum_names.h"

namespace Brackenhold::Pelm::Socialization::Data {

enum class SocializationOperation {
  Unknown = 0,
  GetFriends = 1,
  AddFriend = 2,
  RemoveFriend = 3,
  GetFriendsLeaderboard = 4,
  GetFriendList = 5,
  FriendAction = 6,
  GetReferralInfo = 7,
  RedeemReferralCode = 8,
  Nudge = 9,
  Presence = 10,
};
LURBIN_ENUM_NAMES(SocializationOperation, Unknown, GetFriends, AddFriend, RemoveFriend, GetFriendsLeaderboard,
                  GetFriendList, FriendAction, GetReferralInfo, RedeemReferralCode, Nudge, Presence);

/// "referrals" for the referral calls, "friends" for all others.
inline std::string_view Feature(SocializationOperation operation) {
  return operation == SocializationOperation::GetReferralInfo || operation == SocializationOperation::RedeemReferralCode
             ? "referrals"
             : "friends";
}

class SocializationException : public Core::PelmException {
 public:
  SocializationException(const std::string& message, SocializationOperation operation,
                         Core::PelmExceptionErrorCode code)
      : Core::PelmException(message, code), Operation(operation) {}

  SocializationOperation Operation;
  /// What the server's Retry-After asked, for an answer that no parser took.
  std::optional<int> RetryAfterSeconds;
};

}  // namespace Brackenhold::Pelm::Socialization::Data
