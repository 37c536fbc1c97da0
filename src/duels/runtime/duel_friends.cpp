/*
 * Searches the friends service's Friends list for an id and rebuilds the matching entry as a duel
 * player.
 */
#include "duels/runtime/duel_friends.h"

#include <algorithm>

#include "social/friends/service/friends_service.h"

namespace Brackenhold::Duels::DuelFriends {

std::optional<Core::DuelPlayer> Find(std::string_view id) {
  // Without this an empty id would match a friend whose uuid or public_id is itself empty.
  if (id.empty()) return std::nullopt;
  using Social::Friends::FriendEntry;
  const std::vector<FriendEntry>& friends =
      Social::Friends::FriendsService::State().Get(Social::Friends::FriendListKind::Friends);
  const auto found = std::ranges::find_if(
      friends, [id](const FriendEntry& entry) { return entry.uuid == id || entry.public_id == id; });
  if (found == friends.end()) return std::nullopt;
  // The fields are copied, so the result does not depend on the list afterwards.
  return Core::DuelPlayer{.Uuid = found->uuid,
                          .PublicId = found->public_id,
                          .Name = found->name,
                          .Username = found->username,
                          .AvatarAsset = found->avatar_asset};
}

}  // namespace Brackenhold::Duels::DuelFriends
