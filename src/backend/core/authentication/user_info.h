// The signed-in player as the game sees it, and a message for that player.
#pragma once

#include <functional>
#include <string>

#include "backend/core/user/authentication/authentication_service.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Core::Authentication {

/// Not the backend's player record, from which it is made.
struct UserInfo {
  std::string name;
  std::string username;
  std::string uuid;
  /// An object.
  Json custom_properties = Json::Object();

  LURBIN_JSON(name, username, uuid, custom_properties)
};

/// The backend's message, with what its button does. `CreatedAt` orders them.
struct Notification : Pelm::Core::User::Authentication::Notification {
  std::function<void()> ButtonAction;
};

}  // namespace Brackenhold::Pelm::Core::Authentication
