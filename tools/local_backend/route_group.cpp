#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {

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

const std::vector<RouteGroup>& RouteGroups() {
  static const std::vector<RouteGroup> groups = {
      UserRoutes(),         LinkRoutes(),        RemoteConfigRoutes(), StorageRoutes(),    CloudSaveRoutes(),
      EconomyRoutes(),      FeedbackRoutes(),    PushRoutes(),         ServerTimeRoutes(), SocializationRoutes(),
      SeededPlayerRoutes(), LeaderboardRoutes(), MatchesRoutes(),
  };
  return groups;
}

}  // namespace Brackenhold::LocalBackend
