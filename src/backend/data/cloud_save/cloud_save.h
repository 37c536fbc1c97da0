// The client of the backend's cloud saves. Every call fails with a `PelmException` only, and then caches nothing.
#pragma once

#include <set>
#include <string>

#include "backend/data/cloud_save/save_model.h"
#include "engine/core/enum_names.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::CloudSave {

/// What a load may ask for beside the value.
enum class DataScopes { PelmPublicUserInfo };
LURBIN_ENUM_NAMES(DataScopes, PelmPublicUserInfo);

bool Ready();

/// Other players can read a public save.
Task<> SaveAsync(std::string key, Json value, bool isPublic = false);
/// Reads the current player's save unless another player is given. No such save is a `PelmNotFoundException`.
Task<SaveModel> LoadAsync(std::string key, std::string otherUserID = {}, std::set<DataScopes> extraScopes = {});

}  // namespace Brackenhold::Pelm::CloudSave
