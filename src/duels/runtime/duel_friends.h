// A friend of the signed-in player looked up as a duel player.
#pragma once

#include <optional>
#include <string_view>

#include "duels/core/duel_records.h"

namespace Brackenhold::Duels::DuelFriends {

/// The first friend in the friends list whose uuid or public id is `id`, as a copy; none for an empty id.
std::optional<Core::DuelPlayer> Find(std::string_view id);

}  // namespace Brackenhold::Duels::DuelFriends
