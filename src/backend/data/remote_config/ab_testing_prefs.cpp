/*
 * Keeps the player's cohort and the arms already offered in the preference store, under the
 * backend client's key prefix. Both setters compare with the stored value first, so an unchanged
 * one costs neither a write nor a flush.
 */
#include "backend/data/remote_config/ab_testing_prefs.h"

#include "backend/core/user/user_prefs.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Pelm::RemoteConfig::ABTestingPrefs {
namespace {

std::string LastExperimentKey() { return Core::UserPrefs::GetKeysPrefix() + "ab_testing_last_experiment"; }
std::string SeenChallengersKey() { return Core::UserPrefs::GetKeysPrefix() + "ab_testing_seen_challengers"; }

void Store(const std::string& key, std::string_view text) {
  Prefs::SetString(key, text);
  Prefs::Flush();
}

}  // namespace

std::string GetLastExperimentId() { return Prefs::GetString(LastExperimentKey(), NoCohortName); }

void SetLastExperimentId(std::string_view id) {
  if (id != GetLastExperimentId()) Store(LastExperimentKey(), id);
}

std::vector<std::string> GetSeenChallengers() {
  return Text::Split(Prefs::GetString(SeenChallengersKey()), ",", {.skipEmpty = true});
}

void SetSeenChallengers(const std::vector<std::string>& ids) {
  // The list is kept as one comma-joined text, so an id must not contain a comma. Order counts in
  // the comparison.
  if (!ids.empty() && ids != GetSeenChallengers()) Store(SeenChallengersKey(), Text::Join(ids, ","));
}

}  // namespace Brackenhold::Pelm::RemoteConfig::ABTestingPrefs
