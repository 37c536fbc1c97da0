// The phone's share sheet: the player picks an app, or backs out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"

namespace Brackenhold::Platform {

/// Named so in analytics.
enum class ShareResult { Unknown, Shared, NotShared };
LURBIN_ENUM_NAMES(ShareResult, Unknown, Shared, NotShared);

struct ShareSheetRequest {
  std::string subject;
  std::string text;
  std::string url;
  /// Paths of files to attach, such as a screenshot.
  std::vector<std::string> files;

  bool operator==(const ShareSheetRequest&) const = default;
};

/// The app that the player picked, empty when none.
using ShareDone = std::function<void(ShareResult result, const std::string& targetApp)>;

class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  /// `done` is called once, on the main thread and never inside this call.
  virtual void Share(const ShareSheetRequest& request, ShareDone done) = 0;
  /// Ahead of a `Share` of `request` whose files are still being written. A sheet that the game draws itself may
  /// build itself unseen meanwhile, so that no one frame both builds and shows it. What it built goes with the
  /// returned hold, unless `Share` has shown it.
  virtual std::shared_ptr<void> Prepare(const ShareSheetRequest& /*request*/) { return nullptr; }
};

}  // namespace Brackenhold::Platform
