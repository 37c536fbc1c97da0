// Opens web and mail links on the desktop. Links to phone apps, such as a store, only go into the journal.
#pragma once

#include "platform/url_opener.h"

namespace Brackenhold::Platform::Desktop {

class DesktopUrlOpener final : public IUrlOpener {
 public:
  explicit DesktopUrlOpener(bool hasWindow) : _hasWindow(hasWindow) {}

  void Open(const std::string& url) override;

 private:
  bool _hasWindow;
};

}  // namespace Brackenhold::Platform::Desktop
