/*
 * Collects the route groups into one list and matches request paths against their patterns.
 */
#include "local_backend/route_group.h"

#include "engine/core/text.h"

namespace Brackenhold::LocalBackend {

// Declared here rather than in a header; a new group needs both a declaration and an entry in the
// list below.
RouteGroup UserRoutes();
RouteGroup LinkRoutes();
RouteGroup RemoteConfigRoutes();
RouteGroup StorageRoutes();
RouteGroup CloudSaveRoutes();
RouteGroup EconomyRoutes();
RouteGroup FeedbackRoutes();
RouteGroup PushRoutes();
RouteGroup ServerTimeRoutes();
RouteGroup SocializationRoutes();
RouteGroup SeededPlayerRoutes();
RouteGroup LeaderboardRoutes();
RouteGroup MatchesRoutes();
RouteGroup FaultRoutes();
RouteGroup GooglePhotoRoutes();
RouteGroup HouseAdRoutes();
RouteGroup SignInProviderRoutes();

const std::vector<RouteGroup>& RouteGroups() {
  // Built on the first call and then kept, so references to it stay valid.
  static const std::vector<RouteGroup> groups = {
      UserRoutes(),         LinkRoutes(),           RemoteConfigRoutes(), StorageRoutes(),     CloudSaveRoutes(),
      EconomyRoutes(),      FeedbackRoutes(),       PushRoutes(),         ServerTimeRoutes(),  SocializationRoutes(),
      SeededPlayerRoutes(), LeaderboardRoutes(),    MatchesRoutes(),      GooglePhotoRoutes(), FaultRoutes(),
      HouseAdRoutes(),      SignInProviderRoutes(),
  };
  return groups;
}

std::optional<std::map<std::string, std::string>> MatchPath(std::string_view pattern, std::string_view path) {
  const std::vector<std::string> wanted = Text::Split(pattern, "/");
  const std::vector<std::string> given = Text::Split(path, "/");
  if (wanted.size() != given.size()) return std::nullopt;

  std::map<std::string, std::string> parameters;
  for (std::size_t index = 0; index < wanted.size(); ++index) {
    // An empty segment cannot fill a placeholder: it falls to the comparison below, differs from
    // the "{name}" text and fails the match.
    if (wanted[index].starts_with('{') && !given[index].empty()) {
      // Unescaped only after the split, so an encoded slash, "%2F", stays inside its parameter
      // instead of adding a segment.
      parameters[Text::Trim(wanted[index], "{}")] = UnescapeUrlData(given[index]);
    } else if (wanted[index] != given[index]) {
      return std::nullopt;
    }
  }
  return parameters;
}

}  // namespace Brackenhold::LocalBackend
