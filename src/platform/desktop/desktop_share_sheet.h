// The share sheet on the desktop: it copies the text to the clipboard, asks the player through `ask` when it has one,
// and writes the request with its answer into the journal. Without `ask` it answers `answer`. With `prepare` it builds
// the sheet while the files are written.
#pragma once

#include <functional>

#include "platform/share_sheet.h"

namespace Brackenhold::Platform::Desktop {

/// Shows the sheet and calls back once with the player's answer.
using AskToShare = std::function<void(const ShareSheetRequest&, std::function<void(ShareResult)>)>;
/// Builds the sheet unseen, for an `AskToShare` of the same request soon after; the hold drops it if none comes.
using PrepareToShare = std::function<std::shared_ptr<void>(const ShareSheetRequest&)>;

class DesktopShareSheet final : public IShareSheet {
 public:
  explicit DesktopShareSheet(AskToShare ask = {}, PrepareToShare prepare = {})
      : _ask(std::move(ask)), _prepare(std::move(prepare)) {}

  void Share(const ShareSheetRequest& request, ShareDone done) override;
  std::shared_ptr<void> Prepare(const ShareSheetRequest& request) override;

  /// What a player without a sheet to see chooses; scripts and tests change it.
  ShareResult answer = ShareResult::Shared;

 private:
  AskToShare _ask;
  PrepareToShare _prepare;
};

}  // namespace Brackenhold::Platform::Desktop
