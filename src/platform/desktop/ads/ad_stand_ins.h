// The desktop's ad network and consent platform: real screens over the game that a player can see and use. Settings
// of the section "vendors" make them find no ad, fail, hang or throw (assets/settings/README.md).
#pragma once

namespace Brackenhold::Platform::Desktop {

/// Call it beside `InstallStandIns`.
void InstallAdStandIns();

}  // namespace Brackenhold::Platform::Desktop
