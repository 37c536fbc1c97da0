/*
 * Keeps friendships, requests and blocks between pairs of players. A friendship is two rows, one
 * for each direction, so a lookup from either side needs one row; a block or a request has a
 * direction, and both directions are checked or deleted where the pair matters.
 */
#include "local_backend/friendships.h"

#include <utility>

namespace Brackenhold::LocalBackend::Friendships {
namespace {

// The query must take exactly two parameters; it is the presence of a row that counts, not its
// contents.
bool Exists(const Context& context, const char* sql, const std::string& first, const std::string& second) {
  return !context.db.Row(sql, {first, second}).IsNull();
}

}  // namespace

bool AreFriends(const Context& context, const std::string& player, const std::string& other) {
  return Exists(context, "SELECT 1 FROM friendships WHERE player = ? AND friend = ?", player, other);
}

bool HasBlocked(const Context& context, const std::string& blocker, const std::string& blocked) {
  return Exists(context, "SELECT 1 FROM friend_blocks WHERE blocker = ? AND blocked = ?", blocker, blocked);
}

bool AreApart(const Context& context, const std::string& first, const std::string& second) {
  return HasBlocked(context, first, second) || HasBlocked(context, second, first);
}

void DropRequests(const Context& context, const std::string& first, const std::string& second) {
  context.db.Execute(
      "DELETE FROM friend_requests WHERE (sender = ?1 AND receiver = ?2) OR (sender = ?2 AND receiver = ?1)",
      {first, second});
}

// INSERT OR IGNORE leaves an existing row alone, so befriending twice keeps the first since.
void Befriend(const Context& context, const std::string& first, const std::string& second) {
  DropRequests(context, first, second);
  // The flag describes the friend in the row, not its owner: for A and B, the row owned by A asks
  // whether B has called the matches service.
  for (const auto& [player, other] : {std::pair{first, second}, {second, first}}) {
    context.db.Execute(
        "INSERT OR IGNORE INTO friendships (player, friend, since, can_play_matches) "
        "VALUES (?1, ?2, ?3, EXISTS (SELECT 1 FROM matches_players WHERE player = ?2 AND last_call > 0))",
        {player, other, context.now});
  }
}

// Touches the rows where the player is the friend, and skips those already marked.
void MarkCanPlayMatches(const Context& context, const std::string& player) {
  context.db.Execute("UPDATE friendships SET can_play_matches = 1 WHERE friend = ? AND can_play_matches = 0", {player});
}

}  // namespace Brackenhold::LocalBackend::Friendships
