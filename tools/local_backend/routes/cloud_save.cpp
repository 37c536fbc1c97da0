// Named values of each player. The last write wins, and others can read only what is public.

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

HttpReply Save(const Call& call) {
  const std::string player = call.Player();
  const Json body = call.Body();
  const std::string key = RequireText(body, "key", kMaxKeyLength);
  if (body["value"].IsNull()) throw Refusal(400, "INVALID", "\"value\" is missing");
  if (!body["is_public"].IsBool()) throw Refusal(400, "INVALID", "\"is_public\" must be true or false");

  call.db.Execute("INSERT OR REPLACE INTO saves VALUES (?, ?, ?, ?)",
                  {player, key, body["value"].Dump(), body["is_public"]});
  return JsonReply(Json::Object({{"key", key}, {"value", body["value"]}}));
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

  Json save = Json::Object({{"key", key}, {"value", Json::Parse(row["value"].ToString())}});
  for (const std::string& scope :
       Text::Split(call.url.QueryValue("extra_scopes").value_or(""), ",", {.skipEmpty = true})) {
    if (scope != "PelmPublicUserInfo") throw Refusal(400, "INVALID", "Unknown scope");
    save.Set("publicPlayerInfo", PublicInfo(call, owner));
  }
  return JsonReply(save);
}

}  // namespace

RouteGroup CloudSaveRoutes() {
  return {.schema = kSchema, .routes = {{"POST", "/api/cloudsave/", Save}, {"GET", "/api/cloudsave/", Load}}};
}

}  // namespace Brackenhold::LocalBackend
