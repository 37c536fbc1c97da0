/*
 * Sends the player's own profile to the public save and fetches those of others, with the same
 * validity check on both ways. An upload is compared with the locally kept copy first, then runs
 * on as a task that nobody waits for. A fetch reports a missing or unusable profile as an
 * exception, which its caller has to handle.
 */
#include "cloud_save/public_profile/public_profile_syncer.h"

#include "backend/core/errors/pelm_exception.h"
#include "backend/data/cloud_save/cloud_save.h"
#include "backend/data/cloud_save/cloud_save_prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::CloudSave::PublicProfile::PublicProfileSyncer {
namespace {

using Pelm::Core::PelmNotFoundException;

// Takes its arguments by value, because the task may still be running after the caller's profile
// is gone.
Task<> Publish(Json tree, std::string name, int level, int wins) {
  // The task is forgotten by its starter, so a failure has to end here in the log.
  try {
    co_await Pelm::CloudSave::SaveAsync(PlayerPublicProfileSaveDataKey, std::move(tree), true);
    MyDebug::Info("[PublicProfile] Published - name='{}', level={}, wins={}", name, level, wins);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[PublicProfile] Upload failed: {}", error.what());
  }
}

}  // namespace

void UploadPlayerProfile(const PublicProfileModel* profile) {
  if (IsInitialOrInvalidProfile(profile)) {
    MyDebug::Info("[PublicProfile] Upload rejected - initial/invalid profile data. Name: '{}', Level: {}",
                  profile ? profile->name : "", profile ? std::to_string(profile->level) : "");
    return;
  }
  Json tree = ToJson(*profile);
  std::optional<Json> cached;
  // A cache that can't be read counts as empty: the profile is then sent, at worst once more than
  // needed.
  try {
    cached = Pelm::CloudSave::CloudSavePrefs::Load(PlayerPublicProfileSaveDataKey);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[PublicProfile] Failed to load cached profile: {}", error.what());
  }
  if (cached && *cached == tree) {
    MyDebug::Verbose("[PublicProfile] Upload skipped - identical to the last confirmed profile");
    return;
  }
  MyDebug::Verbose("[PublicProfile] Uploading (cache {}): {}", cached ? "differs" : "empty", tree.Dump());
  Publish(std::move(tree), profile->name, profile->level, profile->totalWins).Forget();
}

Task<PublicProfileModel> GetAPlayerProfile(std::string playerId) {
  const Json value = (co_await Pelm::CloudSave::LoadAsync(PlayerPublicProfileSaveDataKey, playerId,
                                                          {Pelm::CloudSave::DataScopes::PelmPublicUserInfo}))
                         .value;
  // A profile kept as text is read as the JSON it holds.
  const std::string text = value.IsNull() ? "" : value.IsString() ? value.ToString() : value.Dump();
  MyDebug::Verbose("[PublicProfile] Fetched payload for '{}': {}", playerId, value.IsNull() ? "<null>" : text);
  // An empty stored text ends here too, the same as no value.
  if (text.empty()) throw PelmNotFoundException("No data found for the user");
  PublicProfileModel profile;
  try {
    profile = FromJsonText<PublicProfileModel>(text);
  } catch (const JsonError& error) {
    // Unreadable JSON is turned into the not-found failure, so that callers have one kind to
    // handle for an unusable profile.
    throw PelmNotFoundException(std::string("Failed to parse profile data: ") + error.what());
  }
  if (IsInitialOrInvalidProfile(&profile)) throw PelmNotFoundException("Invalid profile data");
  if (profile.playerId != playerId) {
    MyDebug::LogWarning("[PublicProfile] Profile for '{}' carries playerId '{}' - showing it anyway.", playerId,
                        profile.playerId);
  }
  co_return profile;
}

}  // namespace Brackenhold::CloudSave::PublicProfile::PublicProfileSyncer
