// The phone's own screens about the game's notifications, drawn by the game as a phone draws them: the permission
// question, which phones ask from API 33 on, and the app's notification settings with their one switch.
#pragma once

#include <functional>

namespace Brackenhold::Platform::Desktop {

/// On a kept node in front of the game: Allow or Don't allow, which must be answered. `onAnswer` hears it once,
/// after the sheet is gone.
void ShowPermissionSheet(std::function<void(bool allowed)> onAnswer);

/// On a kept node in front of the game: the app's switch as it stands, and Done. `onClosed` hears the switch once,
/// after the sheet is gone; the back key is Done.
void ShowNotificationSettingsSheet(bool on, std::function<void(bool on)> onClosed);

}  // namespace Brackenhold::Platform::Desktop
