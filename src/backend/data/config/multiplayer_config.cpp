/*
 * Answers whether duels are on, tying the stored switch to the build for which the server last
 * answered. The build is kept in the prefs and the comparison is remembered for the run.
 */
#include "backend/data/config/multiplayer_config.h"

#include "engine/storage/prefs.h"
#include "foundation/build_data/build_data.h"
#include "platform/device.h"

namespace Brackenhold::Pelm::Config {
namespace {

constexpr std::string_view ServerAnsweredBuildKey = "Multiplayer.ServerAnsweredBuild";

PerRun<std::optional<bool>> serverAnswered;

}  // namespace

bool MultiplayerConfigPrefs::IsDuelsEnabled() { return ServerAnsweredThisBuild() && CurrentInstance().duelsEnabled; }
bool MultiplayerConfigPrefs::IsDuelBoostersEnabled() { return CurrentInstance().duelBoostersEnabled; }

std::string MultiplayerConfigPrefs::CurrentBuild() {
  return Platform::Device().appVersion + "+" + BuildDataUtils::GetUserBuildNumber();
}

bool MultiplayerConfigPrefs::ServerAnsweredThisBuild() {
  // The prefs are read once per run; an empty optional means not asked yet.
  if (!*serverAnswered) *serverAnswered = Prefs::GetString(ServerAnsweredBuildKey) == CurrentBuild();
  return *serverAnswered == true;
}

void MultiplayerConfigPrefs::NoteServerAnswered() {
  if (ServerAnsweredThisBuild()) return;
  Prefs::SetString(ServerAnsweredBuildKey, CurrentBuild());
  Prefs::Flush();
  *serverAnswered = true;
}

void MultiplayerConfigPrefs::Reset() {
  ConfigCache::Reset();
  // Forgets the remembered answer too, so the next question reads the prefs again.
  serverAnswered->reset();
}

}  // namespace Brackenhold::Pelm::Config
