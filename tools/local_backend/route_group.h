// One area's share of the backend: its tables, its routes and its operator commands.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "local_backend/call.h"

namespace Brackenhold::LocalBackend {

struct Route {
  std::string_view method;
  /// Such as "/api/storage/packs/{pack}/".
  std::string_view path;
  HttpReply (*answer)(const Call& call);
};

/// A subcommand of pelm-local.
struct Command {
  /// An argument whose name ends in "?" may be left out, as may all after it.
  static bool IsOptional(std::string_view argumentName) { return argumentName.ends_with('?'); }
  static std::string_view NameOf(std::string_view argumentName) {
    return IsOptional(argumentName) ? argumentName.substr(0, argumentName.size() - 1) : argumentName;
  }

  /// Whether it takes that many arguments.
  bool Takes(std::size_t count) const {
    const auto required = static_cast<std::size_t>(
        std::ranges::count_if(argumentNames, [](std::string_view name) { return !IsOptional(name); }));
    return count >= required && count <= argumentNames.size();
  }

  std::string_view name;
  std::string_view description;
  std::vector<std::string_view> argumentNames;
  /// Gets one argument for each name, and returns what to print.
  std::string (*run)(const Context& context, const std::vector<std::string>& arguments);
};

struct RouteGroup {
  /// Run at every start, so each statement says "IF NOT EXISTS".
  const char* schema = "";
  std::vector<Route> routes;
  std::vector<Command> commands;
};

/// Every group; each has a file in routes/.
const std::vector<RouteGroup>& RouteGroups();

/// What stood at each "{name}" of a route's path pattern, when `path` is one that it answers.
std::optional<std::map<std::string, std::string>> MatchPath(std::string_view pattern, std::string_view path);

}  // namespace Brackenhold::LocalBackend
