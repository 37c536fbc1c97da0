// Named values of each player. The last write wins, unless it names the revision that it replaces and another write
// came first; others can read only what is public.

#include "engine/core/crypto.h"
#include "engine/core/text.h"
#include "local_backend/players.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

constexpr int kMaxKeyLength = 128;

constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS saves (
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    is_public INTEGER NOT NULL,
    PRIMARY KEY (player, key));
)";

Json PublicInfo(const Call& call, const std::string& uuid) {
  const Json record = Players::Record(call, uuid);
  Json info;
  for (const char* field : {"uuid", "public_id", "username", "name", "avatar_asset", "country", "created_at"}) {
    info.Set(field, record[field]);
  }
  return info;
}

/// A stored value's revision, as its entity tag: the same text always has the same one.
std::string RevisionOf(std::string_view stored) { return "\"" + Sha256Hex(stored) + "\""; }

HttpReply WithRevision(HttpReply reply, std::string_view stored) {
  reply.headers.Set("ETag", RevisionOf(stored));
  return reply;
}

HttpReply Save(const Call& call) {
  const std::string player = call.Player();
  const Json body = call.Body();
  const std::string key = RequireText(body, "key", kMaxKeyLength);
  if (body["value"].IsNull()) throw Refusal(400, "INVALID", "\"value\" is missing");
  if (!body["is_public"].IsBool()) throw Refusal(400, "INVALID", "\"is_public\" must be true or false");

  // A write that names the revision it was based on must not replace another device's write made since.
  if (const std::optional<std::string> basedOn = call.request.headers.Find("If-Match")) {
    const Json row = call.db.Row("SELECT value FROM saves WHERE player = ? AND key = ?", {player, key});
    if (row.IsNull() || RevisionOf(row["value"].ToString()) != *basedOn) {
      throw Refusal(412, "SAVE_CHANGED", "The save was written since the revision that this write replaces");
    }
  }
  const std::string stored = body["value"].Dump();
  call.db.Execute("INSERT OR REPLACE INTO saves VALUES (?, ?, ?, ?)", {player, key, stored, body["is_public"]});
  return WithRevision(JsonReply(Json::Object({{"key", key}, {"value", body["value"]}})), stored);
}

HttpReply Load(const Call& call) {
  const std::string player = call.Player();
  const std::string key = call.url.QueryValue("key").value_or("");
  if (key.empty()) throw Refusal(400, "INVALID", "\"key\" is missing");

  // A private save looks like none at all, so that nobody learns which keys another player has.
  const std::string owner = call.url.QueryValue("user").value_or(player);
  const Json row = call.db.Row("SELECT value FROM saves WHERE player = ?1 AND key = ?2 AND (is_public OR player = ?3)",
                               {owner, key, player});
  if (row.IsNull()) throw Refusal(404, "NOT_FOUND", "Not found.");

  const std::string stored = row["value"].ToString();
  Json save = Json::Object({{"key", key}, {"value", Json::Parse(stored)}});
  for (const std::string& scope :
       Text::Split(call.url.QueryValue("extra_scopes").value_or(""), ",", {.skipEmpty = true})) {
    if (scope != "PelmPublicUserInfo") throw Refusal(400, "INVALID", "Unknown scope");
    save.Set("publicPlayerInfo", PublicInfo(call, owner));
  }
  return WithRevision(JsonReply(save), stored);
}

/// Stores a private value as given: to stage grants, or to damage a save.
std::string SetSave(const Context& context, const std::vector<std::string>& arguments) {
  const std::string uuid = Players::Find(context, arguments[0]);
  const std::string& key = arguments[1];
  if (key.empty() || key.size() > kMaxKeyLength) throw Refusal(400, "INVALID", "The key must hold 1 to 128 characters");
  const std::optional<Json> value = Json::TryParse(arguments[2]);
  if (!value) throw Refusal(400, "INVALID", "The value is not JSON: " + arguments[2]);
  context.db.Execute("INSERT OR REPLACE INTO saves VALUES (?, ?, ?, 0)", {uuid, key, value->Dump()});
  return fmt::format("Stored {} of {}\n", key, uuid);
}

std::string ShowSave(const Context& context, const std::vector<std::string>& arguments) {
  const std::string uuid = Players::Find(context, arguments[0]);
  const Json row =
      context.db.Row("SELECT value, is_public FROM saves WHERE player = ? AND key = ?", {uuid, arguments[1]});
  if (row.IsNull()) throw Refusal(404, "NOT_FOUND", fmt::format("{} has no save under {}", uuid, arguments[1]));
  return fmt::format("{}\n{}\n", row["value"].ToString(), row["is_public"] == 1 ? "public" : "private");
}

}  // namespace

RouteGroup CloudSaveRoutes() {
  return {.schema = kSchema,
          .routes = {{"POST", "/api/cloudsave/", Save}, {"GET", "/api/cloudsave/", Load}},
          .commands = {{"set-save", "Store a player's private save as given JSON", {"player", "key", "json"}, SetSave},
                       {"show-save", "Print a player's save and whether it is public", {"player", "key"}, ShowSave}}};
}

}  // namespace Brackenhold::LocalBackend
