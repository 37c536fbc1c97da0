/*
 * Gives routes their view of a request and turns replies and refusals into JSON answers. A route
 * reads its input through the checks here, and any that fails throws a Refusal that already
 * carries the finished reply. Authentication goes from the Authorization header to the token's
 * owner, and then to a check that this player still exists.
 */
#include "local_backend/call.h"

#include <fmt/format.h>

#include "engine/core/text.h"
#include "local_backend/players.h"
#include "local_backend/tokens.h"

namespace Brackenhold::LocalBackend {

// Text that does not parse becomes a null value first, so an empty body, broken JSON and a bare
// array such as [1] all end in the same 400.
Json Call::Body() const {
  Json body = Json::TryParse(request.body).value_or(Json());
  if (!body.IsObject()) throw Refusal(400, "PARSE_ERROR", "The body must be a JSON object");
  return body;
}

std::string Call::BearerToken() const {
  constexpr std::string_view kScheme = "Bearer ";
  const std::string header = request.headers.Find("Authorization").value_or("");
  return header.starts_with(kScheme) ? header.substr(kScheme.size()) : "";
}

// This also writes: the presence row shares the route's transaction, so a refusal thrown later
// undoes it.
std::string Call::Player() const {
  std::string uuid = Tokens::OwnerOf(*this, BearerToken(), Tokens::Use::Access);
  if (!Players::Exists(*this, uuid)) throw Refusal(401, "BAD_TOKEN", "The token's player does not exist");
  // Friends see a player who asks for anything as playing (the socialization routes keep the table).
  db.Execute(
      "INSERT INTO player_presence (player, last_request) VALUES (?1, ?2) "
      "ON CONFLICT (player) DO UPDATE SET last_request = ?2",
      {uuid, now});
  return uuid;
}

// With now 1000 and 60 seconds, a new row holds last_served 1060 and offset 60; an existing row
// has 60 added to both.
void Context::MoveTimeOn(std::int64_t seconds) const {
  db.Execute(
      "INSERT INTO server_time VALUES (1, ?1 + ?2, ?2) ON CONFLICT (id) DO UPDATE SET "
      "offset_seconds = offset_seconds + ?2, last_served = last_served + ?2",
      {now, seconds});
}

Refusal::Refusal(int status, std::string_view code, const std::string& detail, const Json& more)
    : std::runtime_error(detail) {
  Json body = Json::Object({{"detail", detail}, {"code", code}});
  for (const auto& [name, value] : more.Members()) body.Set(name, value);
  reply = JsonReply(body, status);
}

// The base is initialised before the member, so answer.body is read before answer is moved from.
Refusal::Refusal(HttpReply answer) : std::runtime_error(answer.body), reply(std::move(answer)) {}

HttpReply JsonReply(const Json& body, int status) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body.Dump()};
}

std::string RequireText(const Json& object, std::string_view name, int maxLength) {
  std::string text = object[name].AsString().value_or("");
  if (text.empty() || Text::Utf16Length(text) > maxLength) {
    throw Refusal(400, "INVALID", fmt::format("\"{}\" must be a text of 1 to {} characters", name, maxLength));
  }
  return text;
}

}  // namespace Brackenhold::LocalBackend
