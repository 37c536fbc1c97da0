/*
 * Lets an operator make a route misbehave, and produces the misbehaviour. The fault command
 * resolves a typed name to a route and stores a row under its method and path pattern; Find later
 * reads that row for a route, and Spoil turns it into the reply the caller gets. The table is the
 * only link between the two sides, so both must use the same pattern and the same \"*\" for every
 * method.
 */
#include "local_backend/fault_switches.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/text.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

constexpr std::string_view kEveryMethod = "*";

/// The route that would answer a path, named "[METHOD ]PATH"; a path without a leading "/" follows "/api/", and a
/// route's own pattern ("matches/v1/{id}/move/") names it as well as a path it answers.
struct NamedRoute {
  // The method as the operator typed it, or \"*\". It becomes part of the table's key, so it is
  // not replaced by the method of the route found.
  std::string method;
  const Route* route = nullptr;
};

// The first match in group order wins. \"POST matches/v1/{id}/move/\" is looked up as
// \"/api/matches/v1/{id}/move/\" among POST routes; without a method, a route of any method will
// do, since only its path is used.
NamedRoute FindRoute(std::string_view name) {
  const std::vector<std::string> words = Text::Split(Text::Trim(name), " ");
  if (words.empty() || words.size() > 2) throw Refusal(400, "INVALID", "A route is named \"[METHOD ]PATH\"");
  NamedRoute named{.method = words.size() == 2 ? words[0] : std::string(kEveryMethod)};
  const std::string path = words.back().starts_with('/') ? words.back() : "/api/" + words.back();
  for (const RouteGroup& group : RouteGroups()) {
    for (const Route& route : group.routes) {
      if (!MatchPath(route.path, path)) continue;
      if (named.method == kEveryMethod || route.method == named.method) {
        named.route = &route;
        return named;
      }
    }
  }
  throw Refusal(404, "NOT_FOUND", fmt::format("No route answers {}", name));
}

// An empty result means that the switch is to be removed; anything unreadable is refused.
std::optional<FaultSwitch> ReadKind(std::string_view kind, const std::string& retryAfter) {
  using Kind = FaultSwitch::Kind;
  static const std::map<std::string_view, Kind> kNamed = {
      {"refuse", Kind::Refuse}, {"hang", Kind::Hang}, {"drop", Kind::Drop}, {"garbage", Kind::Garbage}};
  const std::optional<int> status = Text::ParseInt(kind);
  // -1 stands for no Retry-After, while an empty optional means that the text was not a number.
  // \"503\" with \"30\" gives status 503 and 30 seconds; \"503\" alone gives 503 and -1.
  const std::optional<int> seconds = retryAfter.empty() ? std::optional(-1) : Text::ParseInt(retryAfter);
  if (status && *status >= 100 && *status <= 599 && seconds && *seconds >= -1) {
    return FaultSwitch{.kind = Kind::Status, .status = *status, .retryAfterSeconds = *seconds};
  }
  // Reached with a Retry-After when the kind is not a status in range, or when the Retry-After
  // itself is bad, so \"hang 5\" is refused here instead of losing its 5.
  if (!retryAfter.empty()) throw Refusal(400, "INVALID", "Only a status takes a Retry-After of 0 or more seconds");
  if (kind == "off") return std::nullopt;
  if (const auto found = kNamed.find(kind); found != kNamed.end()) return FaultSwitch{.kind = found->second};
  throw Refusal(400, "INVALID", "The kind is refuse, hang, drop, garbage, a status from 100 to 599, or off");
}

std::string SetFault(const Context& context, const std::vector<std::string>& arguments) {
  const NamedRoute named = FindRoute(arguments[0]);
  const std::optional<FaultSwitch> fault = ReadKind(arguments[1], arguments.size() > 2 ? arguments[2] : "");
  // The route's pattern is stored and not the typed path, because Find looks rows up by pattern. A
  // switch set through one match's path therefore affects that route for all matches.
  const std::string path(named.route->path);
  if (!fault) {
    // Removes just the row with this exact method: switching off \"*\" leaves a switch set for
    // POST on the same path in force.
    context.db.Execute("DELETE FROM fault_switches WHERE method = ? AND path = ?", {named.method, path});
    return fmt::format("{} {} answers again\n", named.method, path);
  }
  // The key is method and path, so setting a second fault replaces the first.
  context.db.Execute(
      "INSERT INTO fault_switches (method, path, kind, status, retry_after) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (method, path) DO UPDATE SET kind = excluded.kind, status = excluded.status, "
      "retry_after = excluded.retry_after",
      {named.method, path, static_cast<int>(fault->kind), fault->status, fault->retryAfterSeconds});
  return fmt::format("{} {}: {}\n", named.method, path, fmt::join(arguments.begin() + 1, arguments.end(), " "));
}

std::string ClearFaults(const Context& context, const std::vector<std::string>&) {
  return fmt::format("{} switches off\n", context.db.Execute("DELETE FROM fault_switches"));
}

}  // namespace

std::optional<FaultSwitch> FaultSwitch::Find(Database& db, const Route& route) {
  // The comparison in ORDER BY is 0 for the route's own method and 1 for \"*\", so the specific
  // switch comes first when both exist.
  const Json row = db.Row(
      "SELECT kind, status, retry_after FROM fault_switches WHERE path = ? AND method IN (?, ?) "
      "ORDER BY method = ? LIMIT 1",
      {std::string(route.path), std::string(route.method), std::string(kEveryMethod), std::string(kEveryMethod)});
  if (row.IsNull()) return std::nullopt;
  // The kind is stored as the enum's number, so reordering Kind would change the meaning of rows
  // already in a folder.
  return FaultSwitch{.kind = static_cast<Kind>(row["kind"].AsInt().value_or(0)),
                     .status = row["status"].AsInt().value_or(0),
                     .retryAfterSeconds = row["retry_after"].AsInt().value_or(-1)};
}

HttpReply FaultSwitch::Spoil(HttpReply applied) const {
  switch (kind) {
    case Kind::Refuse: return HttpReply::Failing(HttpFailure::CannotConnect);
    case Kind::Hang: return HttpReply::Hanging();
    // The route has done its work by now; its reply is turned into a failure so that the caller
    // cannot tell whether the request was applied.
    case Kind::Drop:
      applied.failure = HttpFailure::Interrupted;
      applied.status = 0;
      return applied;
    case Kind::Garbage:
      return {.headers = {{"Content-Type", "application/json"}}, .body = "\x1f\x8b garbage ]{ not JSON \xff\xfe"};
    case Kind::Status: {
      HttpReply reply{
          .status = status,
          .headers = {{"Content-Type", "text/html"}},
          .body = fmt::format("<html><head><title>{0}</title></head><body><h1>{0}</h1></body></html>\n", status)};
      // Zero is a valid wait and is sent; a negative value leaves the header out.
      if (retryAfterSeconds >= 0) reply.headers.Set("Retry-After", std::to_string(retryAfterSeconds));
      return reply;
    }
  }
  // Reached only when the stored number matches no Kind.
  return applied;
}

RouteGroup FaultRoutes() {
  return {.schema = R"(
            CREATE TABLE IF NOT EXISTS fault_switches (
              method TEXT NOT NULL,
              path TEXT NOT NULL,
              kind INTEGER NOT NULL,
              status INTEGER NOT NULL,
              retry_after INTEGER NOT NULL,
              PRIMARY KEY (method, path));
          )",
          .commands = {{"fault",
                        "Make a route (\"[METHOD ]PATH\") refuse, hang, drop its answer, answer garbage or a status "
                        "(with a Retry-After), for every process on the folder; off ends it",
                        {"route", "kind", "retry-after?"},
                        SetFault},
                       {"clear-faults", "Switch every route's fault off", {}, ClearFaults}}};
}

}  // namespace Brackenhold::LocalBackend
