// The desktop's share sheet, drawn by the game as a phone draws its own: what will be shared, with Share and Cancel.
#pragma once

#include <functional>

#include "platform/share_sheet.h"

namespace Brackenhold::Platform::Desktop {

/// On a kept node in front of the game. `onAnswer` hears Shared or NotShared once, after the sheet is gone; the back
/// key cancels.
void ShowShareSheet(const ShareSheetRequest& request, std::function<void(ShareResult)> onAnswer);

}  // namespace Brackenhold::Platform::Desktop
