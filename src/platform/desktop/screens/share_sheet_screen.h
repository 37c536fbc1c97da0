// The desktop's share sheet, drawn by the game as a phone draws its own: what will be shared, with Share and Cancel.
#pragma once

#include <functional>
#include <memory>

#include "platform/share_sheet.h"

namespace Brackenhold::Platform::Desktop {

/// On a kept node in front of the game. `onAnswer` hears Shared or NotShared once, after the sheet is gone; the back
/// key cancels.
void ShowShareSheet(const ShareSheetRequest& request, std::function<void(ShareResult)> onAnswer);

/// Builds the sheet for `request` unseen, so that a `ShowShareSheet` of it soon after only has to show it: its texts
/// are shaped, laid out and set over the frames before, and a show asked sooner waits for them. Letting go of the
/// result drops the sheet unless it was shown.
std::shared_ptr<void> PrepareShareSheet(const ShareSheetRequest& request);

}  // namespace Brackenhold::Platform::Desktop
