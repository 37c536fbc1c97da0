// What a route is given and how it answers.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/json_tree.h"
#include "engine/net/in_process_transport.h"
#include "engine/net/url.h"
#include "local_backend/database.h"
#include "local_backend/options.h"

namespace Brackenhold::LocalBackend {

/// What routes and operator commands work on. Each runs inside one transaction.
struct Context {
  Database& db;
  const Options& options;
  std::int64_t now;  ///< Unix seconds.

  /// Moves the folder's time on by that many seconds for every device; a folder whose time has not begun begins it at
  /// `now`, moved on.
  void MoveTimeOn(std::int64_t seconds) const;
};

struct Call : Context {
  /// The body as a JSON object; anything else is refused with 400.
  Json Body() const;
  /// What follows "Bearer " in the Authorization header, or nothing.
  std::string BearerToken() const;
  /// The uuid of the player whose access token came with the request; without a good one, 401.
  std::string Player() const;

  const HttpRequest& request;
  const Url& url;
  /// What stood at each "{name}" of the route's path, unescaped.
  std::map<std::string, std::string> parameters;
};

/// Ends a route or command and undoes what it wrote. The answer is {"detail", "code"} with the members of `more`.
class Refusal : public std::runtime_error {
 public:
  Refusal(int status, std::string_view code, const std::string& detail, const Json& more = Json());
  /// For the routes whose refusals have a form of their own.
  explicit Refusal(HttpReply answer);

  HttpReply reply;
};

HttpReply JsonReply(const Json& body, int status = 200);

/// A member that must be a text of 1 to `maxLength` UTF-16 units; anything else is refused with 400.
std::string RequireText(const Json& object, std::string_view name, int maxLength);

}  // namespace Brackenhold::LocalBackend
