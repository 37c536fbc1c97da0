// Who is friends with whom and who has blocked whom: the socialization routes keep these tables, and the matches
// routes read them, befriend the players that a join code or an invite brings together, and mark who can play.
#pragma once

#include <string>

#include "local_backend/call.h"

namespace Brackenhold::LocalBackend::Friendships {

bool AreFriends(const Context& context, const std::string& player, const std::string& other);
bool HasBlocked(const Context& context, const std::string& blocker, const std::string& blocked);
/// Either of the two has blocked the other.
bool AreApart(const Context& context, const std::string& first, const std::string& second);
void DropRequests(const Context& context, const std::string& first, const std::string& second);
/// Makes them friends both ways, with what is known of whether each can play matches; their requests go.
void Befriend(const Context& context, const std::string& first, const std::string& second);
/// The player's app has called the matches service: every friend of theirs can now challenge them.
void MarkCanPlayMatches(const Context& context, const std::string& player);

}  // namespace Brackenhold::LocalBackend::Friendships
