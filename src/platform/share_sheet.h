// The phone's share sheet: the player picks an app, or backs out.
#pragma once

#include <functional>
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
};

/// The app that the player picked, empty when none.
using ShareDone = std::function<void(ShareResult result, const std::string& targetApp)>;

class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  /// `done` is called once, on the main thread and never inside this call.
  virtual void Share(const ShareSheetRequest& request, ShareDone done) = 0;
};

}  // namespace Brackenhold::Platform
