#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {

RouteGroup UserRoutes();
RouteGroup LinkRoutes();

const std::vector<RouteGroup>& RouteGroups() {
  static const std::vector<RouteGroup> groups = {
      UserRoutes(),
      LinkRoutes(),
  };
  return groups;
}

}  // namespace Brackenhold::LocalBackend
