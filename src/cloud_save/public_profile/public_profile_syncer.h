// Publishes the player's own profile as the public save "PublicProfile" when it changed, and reads other players'.
#pragma once

#include <string>

#include "cloud_save/public_profile/public_profile_model.h"
#include "engine/core/task.h"

namespace Brackenhold::CloudSave::PublicProfile::PublicProfileSyncer {

/// Sends it unless it is invalid or equals the copy that the backend last confirmed; returns at once and never
/// throws.
void UploadPlayerProfile(const PublicProfileModel* profile);

/// Fails with `PelmNotFoundException` for a missing, unreadable or invalid profile, or with the load's own failure.
Task<PublicProfileModel> GetAPlayerProfile(std::string playerId);

}  // namespace Brackenhold::CloudSave::PublicProfile::PublicProfileSyncer
