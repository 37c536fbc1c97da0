/*
 * Answers HTTP requests and named commands from the route groups, doing the work of each in a
 * database transaction while one mutex is held. Errors during a request become replies, and a
 * fault switch can then spoil the reply. The backend also keeps its own time, derived from the
 * caller's clock, a stored offset and a skew per device, and hands it to each route and command in
 * a Context.
 */
#include "local_backend/backend.h"

#include <fmt/format.h>

#include "engine/core/text.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

using Parameters = std::map<std::string, std::string>;

// The check allows one row only, which is why the statements on server_time need no WHERE.
constexpr const char* kTimeSchema = R"(
  CREATE TABLE IF NOT EXISTS server_time (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    last_served INTEGER NOT NULL,
    offset_seconds INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS device_skews (
    device TEXT PRIMARY KEY,
    skew_seconds INTEGER NOT NULL);
)";

}  // namespace

// Members are initialised in the order of their declaration, so `options` has to be declared
// before `_db`, whose path is read from it after `given` has been moved from.
Backend::Backend(Options given) : options(std::move(given)), _db(options.folder / "backend.db") {
  _db.Transact([&] {
    _db.RunScript(kTimeSchema);
    for (const RouteGroup& group : RouteGroups()) _db.RunScript(group.schema);
  });
}

HttpReply Backend::Handle(const HttpRequest& request) {
  const std::scoped_lock lock(_mutex);
  std::optional<FaultSwitch> fault;
  // `fault` is an out-parameter so that it survives an exception: a refusal thrown by the route is
  // spoiled like any other reply.
  HttpReply reply = Answer(request, fault);
  return fault ? fault->Spoil(std::move(reply)) : reply;
}

HttpReply Backend::Answer(const HttpRequest& request, std::optional<FaultSwitch>& fault) {
  try {
    HttpReply reply;
    _db.Transact([&] { reply = Dispatch(request, fault); });
    return reply;
  } catch (const Refusal& refusal) {
    return refusal.reply;
  } catch (const std::exception& error) {
    return Refusal(500, "SERVER_ERROR", error.what()).reply;
  }
}

HttpReply Backend::Dispatch(const HttpRequest& request, std::optional<FaultSwitch>& fault) {
  const std::optional<Url> url = Url::Parse(request.url);
  if (!url) throw Refusal(400, "PARSE_ERROR", "The URL is malformed");
  if (request.body.size() > kMaxBodyBytes) throw Refusal(413, "TOO_LARGE", "The body is too large");

  bool pathExists = false;
  for (const RouteGroup& group : RouteGroups()) {
    for (const Route& route : group.routes) {
      const std::optional<Parameters> parameters = MatchPath(route.path, url->path);
      if (!parameters || route.method != request.method) {
        // Remembers that the path is known under another method, which turns the final 404 into a
        // 405.
        pathExists |= parameters.has_value();
        continue;
      }
      fault = FaultSwitch::Find(_db, route);
      // The route is skipped and the empty reply is left for Spoil to fill. ContextNow has not run
      // yet, so such a request does not move the served time on.
      if (fault && !fault->Applies()) return {};
      return route.answer({ContextNow(), request, *url, *parameters});
    }
  }
  throw pathExists ? Refusal(405, "METHOD_NOT_ALLOWED", "Method not allowed") : Refusal(404, "NOT_FOUND", "Not found");
}

// The argument count is part of the match, so one name can stand for several commands. Unlike in
// Answer, a refusal is thrown to the caller.
std::string Backend::Run(std::string_view command, const std::vector<std::string>& arguments) {
  const std::scoped_lock lock(_mutex);
  for (const RouteGroup& group : RouteGroups()) {
    for (const Command& known : group.commands) {
      if (known.name != command || !known.Takes(arguments.size())) continue;
      std::string output;
      _db.Transact([&] { output = known.run(ContextNow(), arguments); });
      return output;
    }
  }
  throw Refusal(404, "NOT_FOUND", fmt::format("No command \"{}\" takes {} arguments", command, arguments.size()));
}

bool Backend::Serves(std::string_view host) const {
  // The added dot demands a subdomain: neither the bare domain nor a longer name with the same
  // ending matches.
  return std::ranges::any_of(options.domains,
                             [host](const std::string& domain) { return host.ends_with("." + domain); });
}

HttpReply Backend::Reach(const HttpRequest& request) {
  const std::optional<Url> url = Url::Parse(request.url);
  return url && Serves(url->host) ? Handle(request) : HttpReply::Failing(HttpFailure::CannotResolve);
}

std::int64_t Backend::Now() {
  const std::scoped_lock lock(_mutex);
  std::int64_t now = 0;
  // Reading the time may also write it, hence the transaction.
  _db.Transact([&] { now = NowLocked(); });
  return now;
}

// Expects the clock to have moved already, so the time is first read as of before the jump. Adding
// the jump to the skew cancels it: after a move from 1000 to 4600, 4600 - 3600 is still 1000. A
// move backwards never moves the backend.
void Backend::CallerClockMoved(std::int64_t seconds, bool backendToo) {
  const std::scoped_lock lock(_mutex);
  _db.Transact([&] {
    ReadTime(CallerSeconds() - seconds);
    KeepSkew(_skewSeconds + seconds);
    if (backendToo && seconds > 0) Context{.db = _db, .options = options, .now = CallerSeconds()}.MoveTimeOn(seconds);
  });
}

std::int64_t Backend::CallerSeconds() const { return (options.clock->UtcTicks() - kUnixEpochTicks) / kTicksPerSecond; }

std::optional<Backend::StoredTime> Backend::StoredTimeIfBegun() {
  const Json stored = _db.Row("SELECT last_served, offset_seconds FROM server_time");
  if (stored.IsNull()) return std::nullopt;
  return StoredTime{.lastServed = stored["last_served"].AsInt64().value_or(0),
                    .offset = stored["offset_seconds"].AsInt64().value_or(0)};
}

Backend::StoredTime Backend::ReadTime(std::int64_t caller) {
  std::optional<StoredTime> time = StoredTimeIfBegun();
  if (!time) {
    _db.Execute("INSERT INTO server_time VALUES (1, ?, 0)", {caller});
    time = StoredTime{.lastServed = caller, .offset = 0};
  }
  if (!std::exchange(_hasReadTime, true)) {
    // The smaller skew keeps time from starting below the last served one. With offset and stored
    // skew 0, last served 1000 and a caller at 900, the skew becomes -100, so time resumes at 1000
    // instead of standing still for 100 seconds.
    KeepSkew(std::min(StoredSkew(time->offset), caller + time->offset - time->lastServed));
  }
  return *time;
}

std::int64_t Backend::StoredSkew(std::int64_t offset) {
  if (options.device.empty()) return 0;
  const Json stored = _db.Row("SELECT skew_seconds FROM device_skews WHERE device = ?", {options.device});
  // A device not seen before gets the offset as its skew; the two cancel out, so it starts from
  // its own clock.
  return stored.IsNull() ? offset : stored["skew_seconds"].AsInt64().value_or(0);
}

void Backend::KeepSkew(std::int64_t seconds) {
  _skewSeconds = seconds;
  if (options.device.empty()) return;
  _db.Execute("INSERT INTO device_skews VALUES (?1, ?2) ON CONFLICT (device) DO UPDATE SET skew_seconds = ?2",
              {options.device, seconds});
}

// Needs the mutex held and a transaction open. ReadTime has to come before the sum, since its
// first call sets the skew. The maximum keeps time from running backwards, and an unchanged second
// writes nothing.
std::int64_t Backend::NowLocked() {
  const std::int64_t caller = CallerSeconds();
  if (!options.clockMovesTheTime) {
    const std::optional<StoredTime> time = StoredTimeIfBegun();
    return time ? time->lastServed : caller;
  }
  const StoredTime time = ReadTime(caller);
  const std::int64_t now = std::max(time.lastServed, caller + time.offset - _skewSeconds);
  if (now != time.lastServed) _db.Execute("UPDATE server_time SET last_served = ?", {now});
  return now;
}

Context Backend::ContextNow() { return {.db = _db, .options = options, .now = NowLocked()}; }

}  // namespace Brackenhold::LocalBackend
