// The client of the backend's cloud saves. Every call fails with a `PelmException` only, and then caches nothing.
#pragma once

#include <set>
#include <string>

#include "backend/core/errors/pelm_exception.h"
#include "backend/data/cloud_save/save_model.h"
#include "engine/core/enum_names.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::CloudSave {

/// What a load may ask for beside the value.
enum class DataScopes { PelmPublicUserInfo };
LURBIN_ENUM_NAMES(DataScopes, PelmPublicUserInfo);

bool Ready();

/// A save that named the revision it replaces, which another write had replaced first. Nothing was stored.
class SaveChangedException : public Core::PelmException {
 public:
  explicit SaveChangedException(const std::string& message)
      : PelmException(message, Core::PelmExceptionErrorCode::Conflict) {}
};

/// Other players can read a public save. With `basedOn`, the revision of the copy that it replaces, the save fails
/// with a `SaveChangedException` when another write came since. Gives the stored value's revision, empty when the
/// backend names none.
Task<std::string> SaveAsync(std::string key, Json value, bool isPublic = false, std::string basedOn = {});
/// Reads the current player's save unless another player is given. No such save is a `PelmNotFoundException`.
Task<SaveModel> LoadAsync(std::string key, std::string otherUserID = {}, std::set<DataScopes> extraScopes = {});

}  // namespace Brackenhold::Pelm::CloudSave
