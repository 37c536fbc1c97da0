// The signed-in player as the game sees it, and a message for that player.
#pragma once

#include <functional>
#include <string>

#include "engine/core/json.h"

namespace Brackenhold::Authentication {

/// Not the backend's player record, from which it is made.
struct UserInfo {
  std::string name;
  std::string username;
  std::string uuid;
  /// An object.
  Json custom_properties = Json::Object();

  LURBIN_JSON(name, username, uuid, custom_properties)
};

struct Notification {
  std::string Message;
  std::string CaseId;
  std::string PlayerId;
  std::string ProjectId;
  /// Decimal text of a 64-bit integer; notifications are ordered by it.
  std::string CreatedAt;
  std::string Id;
  std::function<void()> ButtonAction;
};

}  // namespace Brackenhold::Authentication
