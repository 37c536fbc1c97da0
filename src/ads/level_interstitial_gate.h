// At most one interstitial per level: the modes say which level is being played, and the ad side records the level in
// which an interstitial showed. The record survives restarts, one per mode and language.
#pragma once

#include <string>
#include <string_view>

#include "game/records/game_mode.h"
#include "game/records/language_type.h"

namespace Brackenhold::Ads::LevelInterstitialGate {

inline constexpr std::string_view PrefsPrefix = "IvShownLevel_";

/// A new level (`isNew`) forgets its mode and language's record, so that it may show an interstitial again.
void EnterLevel(Game::Modes mode, Game::LanguageType language, std::string levelId, bool isNew);
void ExitLevel();
/// False outside a level.
bool IsCurrentLevelSpent();
/// Records the current level; does nothing outside one.
void MarkCurrentLevelSpent();

}  // namespace Brackenhold::Ads::LevelInterstitialGate
