// The socialization module of the backend client: the only code that talks to the socialization routes.
//
// The friend-requests and referrals calls give the records of logic/friends_protocol.h, also for a refusal (look at
// `Succeeded` and `Status`), and fail with `SocializationException`. The older friends calls fail with
// `PelmException`s of their own.
#pragma once

#include <string>

#include "backend/leaderboard/leaderboard_models.h"
#include "backend/socialization/friends_models.h"
#include "backend/socialization/logic/friends_protocol.h"
#include "backend/socialization/socialization_exception.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Socialization::Socialization {

using Logic::FriendActionResult;
using Logic::FriendList;
using Logic::FriendListKind;
using Logic::NudgeResult;
using Logic::PresenceResult;
using Logic::ReferralInfo;
using Logic::ReferralRedeemResult;

bool Ready();

// The older friends API.
Task<Models::FriendsResponse> GetFriends();
Task<Models::FriendsResponse> AddFriendWithUUID(std::string uuid);
Task<Models::FriendsResponse> RemoveFriendWithUUID(std::string uuid);

/// The signed-in player among friends on a board; the answer is also kept under `SocializationPrefs::CacheKey`.
Task<Leaderboard::LeaderboardResponse> GetFriendsLeaderboard(std::string leaderboardId, int count, bool relative);

// Friend requests.
Task<FriendList> GetFriendList(FriendListKind kind);
Task<FriendActionResult> SendFriendRequest(std::string uuid);
/// The code is sent trimmed.
Task<FriendActionResult> SendFriendRequestByCode(std::string playerCode);
Task<FriendActionResult> AcceptFriendRequest(std::string uuid);
Task<FriendActionResult> DeclineFriendRequest(std::string uuid);
Task<FriendActionResult> CancelFriendRequest(std::string uuid);
Task<FriendActionResult> RemoveFriend(std::string uuid);
Task<FriendActionResult> BlockPlayer(std::string uuid);
Task<FriendActionResult> UnblockPlayer(std::string uuid);
Task<NudgeResult> Nudge(std::string publicId);
Task<PresenceResult> GetPresence();
Task<PresenceResult> SetPresenceHidden(bool hidden);

// Referrals.
Task<ReferralInfo> GetReferralInfo();
Task<ReferralRedeemResult> RedeemReferralCode(std::string code);

}  // namespace Brackenhold::Pelm::Socialization::Socialization
