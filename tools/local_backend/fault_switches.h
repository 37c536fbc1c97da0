// The backend's fault switches: a route set to misbehave until it is switched off. They are kept in the folder, so
// every process on it (a served backend, the drivers, a test) sees what any of them set.
#pragma once

#include <optional>
#include <string_view>

#include "local_backend/call.h"

namespace Brackenhold::LocalBackend {

struct Route;

struct FaultSwitch {
  enum class Kind {
    Refuse,   ///< The connection fails before anything is applied.
    Hang,     ///< Nothing is applied and no answer comes.
    Drop,     ///< The request is applied, and then the connection fails.
    Garbage,  ///< Nothing is applied; a 200 answer whose body is not JSON.
    Status,   ///< Nothing is applied; that status with a web server's HTML page, as a proxy in front would answer.
  };

  /// The switch on `route` for `method`: one set for the method, or else one set for every method of its path.
  static std::optional<FaultSwitch> Find(Database& db, const Route& route);

  /// Only a dropped answer lets the route apply the request.
  bool Applies() const { return kind == Kind::Drop; }
  /// What the caller gets in place of the route's answer, `applied` (empty when it did not apply).
  HttpReply Spoil(HttpReply applied) const;

  Kind kind = Kind::Refuse;
  int status = 0;
  /// With a status: the answer's Retry-After header, when not negative.
  int retryAfterSeconds = -1;
};

}  // namespace Brackenhold::LocalBackend
