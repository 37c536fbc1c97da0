// The share sheet on the desktop: it copies the text to the clipboard, asks the player through `ask` when it has one,
// and writes the request with its answer into the journal. Without `ask` it answers `answer`.
#pragma once

#include <functional>

#include "platform/share_sheet.h"

namespace Brackenhold::Platform::Desktop {

/// Shows the sheet and calls back once with the player's answer.
using AskToShare = std::function<void(const ShareSheetRequest&, std::function<void(ShareResult)>)>;

class DesktopShareSheet final : public IShareSheet {
 public:
  explicit DesktopShareSheet(AskToShare ask = {}) : _ask(std::move(ask)) {}

  void Share(const ShareSheetRequest& request, ShareDone done) override;

  /// What a player without a sheet to see chooses; scripts and tests change it.
  ShareResult answer = ShareResult::Shared;

 private:
  AskToShare _ask;
};

}  // namespace Brackenhold::Platform::Desktop
