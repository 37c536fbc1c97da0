// Writes a restored snapshot and starts the game again on it, so that everything reads the restored records.
#pragma once

#include <functional>

#include "cloud_save/snapshot/cloud_player_info.h"
#include "engine/core/per_run.h"
#include "ui/framework/panel_data.h"

namespace Brackenhold::CloudSave::CloudRestoreReload {

inline constexpr const char* IntroSceneName = "Intro";

/// Covers the screen with the splash and loads the intro scene; the start-up runs again over the persistent root.
void RestartIntoIntro(const Ui::PanelData& splashCover = {});
/// What runs once a restore is written; the shell installs the intro restart with its splash's cover.
inline PerRun<std::function<void()>> Restart{[] { return std::function<void()>([] { RestartIntoIntro(); }); }};

/// Applies all or nothing, reloads the quests when they changed, then restarts. Throws what applying throws, and
/// then has changed nothing.
void ApplyAndRestart(const CloudPlayerInfo& snapshot, RestoreMode mode = RestoreMode::Patch);

}  // namespace Brackenhold::CloudSave::CloudRestoreReload
