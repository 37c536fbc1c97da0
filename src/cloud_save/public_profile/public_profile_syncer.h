// Publishes the player's own profile as the public save "PublicProfile" when it changed, and reads other players'.
#pragma once

#include <string>

#include "cloud_save/public_profile/public_profile_model.h"
#include "engine/core/task.h"
#include "foundation/events/game_event.h"
#include "foundation/events/game_event_listener.h"

namespace Brackenhold::CloudSave::PublicProfile {

/// Asks for a player's profile: the player's id, what receives the profile, and what receives why there is none.
using GameEventFetchPublicProfile =
    GameEventThreeVariableGeneric<std::string, Delegate<PublicProfileModel>, Delegate<std::string>>;
using FetchPublicProfileGameEventListener =
    GameEventListenerThreeVariableGeneric<std::string, Delegate<PublicProfileModel>, Delegate<std::string>>;

}  // namespace Brackenhold::CloudSave::PublicProfile

namespace Brackenhold::CloudSave::PublicProfile::PublicProfileSyncer {

/// Sends it unless it is invalid or equals the copy that the backend last confirmed; returns at once and never
/// throws.
void UploadPlayerProfile(const PublicProfileModel* profile);

/// Fails with `PelmNotFoundException` for a missing, unreadable or invalid profile, or with the load's own failure.
Task<PublicProfileModel> GetAPlayerProfile(std::string playerId);

}  // namespace Brackenhold::CloudSave::PublicProfile::PublicProfileSyncer
