/*
 * Holds the level being played in memory for the run and compares it with the level id stored in
 * preferences under its mode and language. Marking overwrites that id, so each key remembers one
 * level.
 */
#include "ads/level_interstitial_gate.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Ads::LevelInterstitialGate {
namespace {

struct CurrentLevel {
  std::string key;
  std::string levelId;
};
PerRun<std::optional<CurrentLevel>> current;

}  // namespace

void EnterLevel(Game::Modes mode, Game::LanguageType language, std::string levelId, bool isNew) {
  std::string key = fmt::format("{}{}_{}", PrefsPrefix, EnumName(mode), EnumName(language));
  if (isNew) Prefs::DeleteKey(key);
  *current = CurrentLevel{.key = std::move(key), .levelId = std::move(levelId)};
}

void ExitLevel() { current->reset(); }

// A record left by another level does not count, since the stored id must equal the current one.
bool IsCurrentLevelSpent() {
  return current->has_value() && Prefs::HasKey((*current)->key) &&
         Prefs::GetString((*current)->key) == (*current)->levelId;
}

void MarkCurrentLevelSpent() {
  if (current->has_value()) Prefs::SetString((*current)->key, (*current)->levelId);
}

}  // namespace Brackenhold::Ads::LevelInterstitialGate
