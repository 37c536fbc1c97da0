// One named value that the backend keeps for a player.
#pragma once

#include <optional>
#include <string>

#include "backend/core/user/user_info.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::CloudSave {

struct SaveModel {
  std::string key;
  Json value;
  /// The owner's public fields, when the load asked for them.
  std::optional<Core::UserInfo> publicPlayerInfo;
  /// The backend's name for this version of the value, from the answer's entity tag; never stored.
  std::string revision;

  void MapJson(JsonMapper& json) {
    json.Field("key", key, {.required = true});
    json.Fields("value, publicPlayerInfo", value, publicPlayerInfo);
  }
};

}  // namespace Brackenhold::Pelm::CloudSave
