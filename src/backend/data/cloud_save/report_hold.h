// The hold on the leaderboards' score reports while the player's account is undecided: the game's cloud save
// installs the rule and raises the release, the leaderboards ask the rule before they report and send what they held
// when it is released.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Pelm::CloudSave {

/// True while score reports must wait. Empty holds nothing.
inline PerRun<std::function<bool()>> HoldReports;
/// The held score reports may go now.
inline PerRun<Event<>> OnReportsReleased;

/// Asks the installed rule; false when none is installed.
inline bool ReportsHeldNow() { return *HoldReports && (*HoldReports)(); }

}  // namespace Brackenhold::Pelm::CloudSave
