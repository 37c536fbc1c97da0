// The share sheet on the desktop: it copies the text to the clipboard, shows the text and the attached picture's path
// in a dialog with Share and Cancel, and writes the request into the journal. Without a window it answers `answer`.
#pragma once

#include "platform/share_sheet.h"

namespace Brackenhold::Platform::Desktop {

class DesktopShareSheet final : public IShareSheet {
 public:
  explicit DesktopShareSheet(bool hasWindow) : _hasWindow(hasWindow) {}

  void Share(const ShareSheetRequest& request, ShareDone done) override;

  /// What a player without a window chooses; scripts and tests change it.
  ShareResult answer = ShareResult::Shared;

 private:
  ShareResult AskPlayer(const ShareSheetRequest& request) const;

  bool _hasWindow;
};

}  // namespace Brackenhold::Platform::Desktop
