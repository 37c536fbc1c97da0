// Registration, token refresh and the player's own record.

#include <fmt/format.h>

#include "local_backend/players.h"
#include "local_backend/route_group.h"
#include "local_backend/tokens.h"

namespace Brackenhold::LocalBackend {
namespace {

constexpr int kMaxNameLength = 64;
constexpr int kMaxAvatarLength = 2048;
constexpr int kMaxTokenLength = 4096;

constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS signing_key (key TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS players (
    uuid TEXT PRIMARY KEY,
    public_id TEXT NOT NULL UNIQUE,
    username TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    avatar_asset TEXT,
    created_at TEXT NOT NULL,
    properties TEXT NOT NULL DEFAULT '{}',
    custom_properties TEXT NOT NULL DEFAULT '{}');
  CREATE TABLE IF NOT EXISTS player_languages (
    uuid TEXT PRIMARY KEY REFERENCES players ON DELETE CASCADE,
    language TEXT NOT NULL);
)";

HttpReply Register(const Call& call) {
  // The token's "iat" is not looked at: the device's clock may be wrong.
  const Json claims = Tokens::Verify(call, call.BearerToken(), call.options.sdkToken);
  if (claims.IsNull()) throw Refusal(401, "BAD_SIGNATURE", "The registration token is not signed by this app");
  if (claims["iss"].AsString() != call.options.appId) throw Refusal(403, "UNKNOWN_APP", "No such app");

  const std::string uuid = Players::Create(call);
  Players::MergeProperties(call, uuid, call.Body()["properties"]);
  return JsonReply(Tokens::IssuePair(call, uuid), 201);
}

HttpReply Refresh(const Call& call) {
  const std::string token = RequireText(call.Body(), "refresh", kMaxTokenLength);
  const std::string uuid = Tokens::OwnerOf(call, token, Tokens::Use::Refresh);
  if (!Players::Exists(call, uuid)) throw Refusal(401, "USER_DELETED", "This player was deleted");
  return JsonReply(Tokens::IssuePair(call, uuid));
}

HttpReply GetPlayer(const Call& call) { return JsonReply(Players::Record(call, call.Player())); }

HttpReply UpdatePlayer(const Call& call) {
  const std::string uuid = call.Player();
  const Json changes = call.Body();
  const auto change = [&](const char* field, int maxLength, const char* sql) {
    if (changes.Has(field) && call.db.Execute(sql, {RequireText(changes, field, maxLength), uuid}) == 0) {
      throw Refusal(409, "TAKEN", fmt::format("Another player has this {}", field));
    }
  };
  change("name", kMaxNameLength, "UPDATE players SET name = ? WHERE uuid = ?");
  change("username", kMaxNameLength, "UPDATE OR IGNORE players SET username = ? WHERE uuid = ?");
  change("avatar_asset", kMaxAvatarLength, "UPDATE players SET avatar_asset = ? WHERE uuid = ?");
  Players::MergeProperties(call, uuid, changes["properties"]);
  return JsonReply(Players::Record(call, uuid));
}

std::string ListPlayers(const Context& context, const std::vector<std::string>&) {
  std::string lines;
  for (const Json& row : context.db.Rows("SELECT uuid, public_id, name FROM players ORDER BY rowid")) {
    lines += row.Dump() + "\n";
  }
  return lines;
}

std::string DeletePlayer(const Context& context, const std::vector<std::string>& arguments) {
  const std::string uuid = Players::Find(context, arguments[0]);
  context.db.Execute("DELETE FROM players WHERE uuid = ?", {uuid});
  return fmt::format("Deleted {}\n", uuid);
}

}  // namespace

RouteGroup UserRoutes() {
  return {.schema = kSchema,
          .routes = {{"POST", "/api/users/register/", Register},
                     {"POST", "/api/users/refreshtoken/", Refresh},
                     {"GET", "/api/users/", GetPlayer},
                     {"POST", "/api/users/", UpdatePlayer}},
          .commands = {{"list-players", "Print every player's ids and name", {}, ListPlayers},
                       {"delete-player", "Delete a player, given by uuid or public id", {"player"}, DeletePlayer}}};
}

}  // namespace Brackenhold::LocalBackend
