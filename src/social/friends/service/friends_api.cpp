/*
 * Passes the friends service's calls on to the backend's socialization client and reads the
 * player's identity from the core services. It keeps no state of its own, so each answer reflects
 * who is signed in at that moment.
 */
#include "social/friends/service/friends_api.h"

#include <stdexcept>

#include "backend/core/pelm_services.h"
#include "backend/socialization/socialization.h"

namespace Brackenhold::Social::Friends {

namespace Socialization = Pelm::Socialization::Socialization;

// A ready client is not enough: without a player uuid this is false too.
bool PelmFriendsApi::Ready() const { return Socialization::Ready() && !SelfUuid().empty(); }

std::string PelmFriendsApi::SelfUuid() const {
  // The user info is read only once the services are ready; before that the answer is an empty
  // string.
  return Pelm::Core::PelmServices::Ready() ? Pelm::Core::PelmServices::UserInfo().uuid : "";
}

std::string PelmFriendsApi::SelfCode() const {
  return Pelm::Core::PelmServices::Ready() ? Pelm::Core::PelmServices::UserInfo().public_id : "";
}

Task<FriendList> PelmFriendsApi::GetList(FriendListKind kind) { return Socialization::GetFriendList(kind); }

Task<FriendActionResult> PelmFriendsApi::Act(FriendAction action, std::string uuid) {
  switch (action) {
    case FriendAction::Send: return Socialization::SendFriendRequest(std::move(uuid));
    case FriendAction::Accept: return Socialization::AcceptFriendRequest(std::move(uuid));
    case FriendAction::Decline: return Socialization::DeclineFriendRequest(std::move(uuid));
    case FriendAction::Cancel: return Socialization::CancelFriendRequest(std::move(uuid));
    case FriendAction::Remove: return Socialization::RemoveFriend(std::move(uuid));
    case FriendAction::Block: return Socialization::BlockPlayer(std::move(uuid));
    case FriendAction::Unblock: return Socialization::UnblockPlayer(std::move(uuid));
  }
  // Reached only by a value outside the enum. Act is no coroutine, so this is thrown at the call
  // itself and not when the task is awaited.
  throw std::out_of_range("action");
}

Task<FriendActionResult> PelmFriendsApi::SendByCode(std::string code) {
  return Socialization::SendFriendRequestByCode(std::move(code));
}

}  // namespace Brackenhold::Social::Friends
